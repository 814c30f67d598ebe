#!/usr/bin/env python3
"""The page's side of the catalogue translations/zanto_en.ts.

  catalogue.py json TS OUT.json     the catalogue as data for the page, {context: {Japanese: English}}
  catalogue.py page TS HTML JS...   puts the page's own texts into TS under the context "Page":
                                    the Japanese text of the HTML (text and aria-label) and each
                                    T('...') of the scripts, keeping the English already written
"""
import html.parser
import json
import re
import sys
import xml.etree.ElementTree as ET

JAPANESE = re.compile('[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]')


def read_ts(path):
    tree = ET.parse(path)
    return tree, tree.getroot()


def catalogue_json(ts, out):
    _, root = read_ts(ts)
    data = {}
    for context in root.findall('context'):
        name = context.findtext('name')
        for message in context.findall('message'):
            english = message.findtext('translation') or ''
            if english and message.find('translation').get('type') is None:
                data.setdefault(name, {})[message.findtext('source')] = english
    text = json.dumps(data, ensure_ascii=False, sort_keys=True)
    # The data stands inside a script element of the page, which must not end early.
    text = text.replace('</', '<\\/')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


class HtmlTexts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.texts = []
        self.in_script = False

    def handle_starttag(self, tag, attrs):
        self.in_script = tag in ('script', 'style')
        for key, value in attrs:
            if key == 'aria-label' and value and JAPANESE.search(value):
                self.texts.append(value.strip())

    def handle_endtag(self, tag):
        self.in_script = False

    def handle_data(self, data):
        if not self.in_script and JAPANESE.search(data):
            self.texts.append(data.strip())


SCRIPT_TEXT = re.compile(r"\bT\('((?:[^'\\]|\\.)*)'")


def script_texts(source):
    unescape = {'n': '\n', 't': '\t', "'": "'", '\\': '\\', '"': '"'}
    texts = []
    for match in SCRIPT_TEXT.finditer(source):
        texts.append(re.sub(r'\\(.)', lambda m: unescape.get(m.group(1), m.group(1)), match.group(1)))
    return texts


def merge_page(ts, page_files):
    tree, root = read_ts(ts)
    texts = []
    for path in page_files:
        with open(path, encoding='utf-8') as f:
            source = f.read()
        if path.endswith('.html'):
            parser = HtmlTexts()
            parser.feed(source)
            texts += parser.texts
        else:
            texts += script_texts(source)
    known = {}
    for context in root.findall('context'):
        if context.findtext('name') == 'Page':
            for message in context.findall('message'):
                known[message.findtext('source')] = message.find('translation')
            root.remove(context)
    context = ET.SubElement(root, 'context')
    ET.SubElement(context, 'name').text = 'Page'
    seen = set()
    for text in texts:
        if text in seen:
            continue
        seen.add(text)
        message = ET.SubElement(context, 'message')
        ET.SubElement(message, 'source').text = text
        old = known.get(text)
        translation = ET.SubElement(message, 'translation')
        if old is not None and old.text:
            translation.text = old.text
            if old.get('type'):
                translation.set('type', old.get('type'))
        else:
            translation.set('type', 'unfinished')
    ET.indent(tree)
    with open(ts, 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        f.write(ET.tostring(root, encoding='unicode'))
        f.write('\n')


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'json':
        catalogue_json(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 4 and sys.argv[1] == 'page':
        merge_page(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)
