// The page in English with lang=en in the link, alone or beside a program, kept in the browser
// across a reload and changed back by the Option menu; in either language every text fits its
// element (its scroll width and height against its box), and the English page shows no Japanese.
import assert from 'node:assert/strict';
import { click, closeMessage, env, messageText, open, pageUrl, path, pick } from '../harness.mjs';

const kJapanese = /[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]/;

// Every window of the page on the screen: the memory map, load/save, the source editor with
// marks, the pad, the plant, the exercise window with a grading, and the counter after a few
// phases.
async function openEveryWindow(page) {
  await pick(page, path.join(env.examples, 'add.hex'));
  const input = await page.$('#ExercisePicker');
  await input.uploadFile(path.join(env.examples, 'countdown-exercise.json'));
  await page.waitForFunction(() => !document.getElementById('Form8').hidden);
  await click(page, 'Form8.Command1');
  await page.waitForFunction(() => /\d\/\d/.test(document.getElementById('Form8.Caption').textContent));
  await page.evaluate(() => document.getElementById('O_0').click());
  for (let i = 0; i < 3; i++) {
    const before = await page.$eval('[id="RunCounts"]', (n) => n.textContent);
    await page.evaluate(() => document.getElementById('R_fe').click());
    await page.waitForFunction((text) => document.getElementById('RunCounts').textContent !== text,
      {}, before);
  }
  for (const id of ['H_open', 'A_asm', 'P_pad', 'P_plant'])
    await page.evaluate((item) => document.getElementById(item).click(), id);
  // The editor with a source that has an error, both traps of labels and comments, and more
  // words than memory holds: its list, counts, marks and hover texts all show.
  const source = [';TITLE', 'LOOP: LD 1EH', 'MOV 3', 'JPC LOOP ; back', 'ADD 1 ; a: b',
    ...Array(30).fill('ADD 0')].join('\n');
  await page.$eval('#EditorText', (node, text) => {
    node.value = text;
    node.dispatchEvent(new Event('input'));
  }, source);
  await page.waitForFunction(() => !window.zantoPage.editor.pending);
  assert.equal(await page.$$eval('#EditorErrors li', (items) => items.length), 6);
}

// Texts that do not fit: each element holding text of its own, shown, whose content is wider or
// taller than its box.
const overflows = (page) => page.evaluate(() => {
  const found = [];
  for (const node of document.querySelectorAll('body *')) {
    if (['SCRIPT', 'STYLE', 'TEXTAREA', 'INPUT', 'TABLE', 'TBODY', 'THEAD', 'TR', 'DIALOG'].includes(node.tagName))
      continue;
    const ownText = [...node.childNodes].some((c) => c.nodeType === Node.TEXT_NODE && c.nodeValue.trim());
    if (!ownText || !node.getClientRects().length || getComputedStyle(node).display === 'inline')
      continue;
    if (node.scrollWidth > node.clientWidth + 1 || node.scrollHeight > node.clientHeight + 1)
      found.push(`${node.id || node.tagName} "${node.textContent.trim()}": ${node.scrollWidth}x${node.scrollHeight} in ${node.clientWidth}x${node.clientHeight}`);
  }
  return found;
});

// Every text the page holds for the user to read, shown now or in a menu: text, labels, values,
// titles and the editor's hover texts; the Option menu's other language is named in itself.
const japaneseTexts = (page, pattern) => page.evaluate((source) => {
  const japanese = new RegExp(source);
  const found = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const owner = node.parentNode;
    if (owner.tagName === 'SCRIPT' || owner.id === 'O_lang') continue;
    if (japanese.test(node.nodeValue)) found.push(`${owner.id || owner.tagName}: ${node.nodeValue.trim()}`);
  }
  for (const node of document.querySelectorAll('[aria-label], [title], [data-tip], input, button, textarea'))
    for (const text of [node.getAttribute('aria-label'), node.getAttribute('title'), node.dataset.tip, node.value])
      if (text && node.id !== 'O_lang' && japanese.test(text)) found.push(`${node.id}: ${text}`);
  return found;
}, pattern.source);

// The six trainers of "パーツ", by program and menu item.
const kTrainers = [['ALU', 'P_alu'], ['REG', 'P_reg'], ['TRAVI', 'P_pc'], ['MEMORY', 'P_mem'],
  ['CONTROL', 'P_con'], ['GELBO', 'P_port']];

export const cases = {
  async japaneseWithNoChoice(browser) {
    const page = await open(browser);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.$eval('[id="H_open"]', (n) => n.textContent), '機械語の読込・保存');
    assert.equal(await page.$eval('[id="O_lang"]', (n) => n.textContent), 'English');
    await openEveryWindow(page);
    assert.match(await page.$eval('[id="Form8.Caption"]', (n) => n.textContent),
      /^課題 — countdown-exercise\.json — 2\/6$/);
  assert.match(await page.$eval('[id="RunCounts"]', (n) => n.textContent), /^フェーズ 3　命令 \d+$/);
    assert.deepEqual(await overflows(page), []);
    await page.close();
  },

  async englishFromTheLinkAloneKeptOverAReload(browser) {
    const page = await open(browser, `${pageUrl()}#lang=en`);
    assert.equal(await messageText(page), null); // an empty machine, not a malformed link
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.$eval('[id="H_open"]', (n) => n.textContent), 'Load/save machine code');
    await openEveryWindow(page);
    assert.equal(await page.$eval('[id="Form8.Caption"]', (n) => n.textContent),
      'Exercise — countdown-exercise.json — 2/6');
  assert.match(await page.$eval('[id="RunCounts"]', (n) => n.textContent), /^Phase 3  Instr\. \d+$/);
    assert.deepEqual(await japaneseTexts(page, kJapanese), []);
    assert.deepEqual(await overflows(page), []);
    assert.deepEqual(page.problems, []);

    // The choice is the browser's now: the page without lang= is English again.
    await page.goto(pageUrl());
    await page.evaluate(() => window.zantoPage.ready);
    assert.equal(await page.$eval('[id="O_lang"]', (n) => n.textContent), '日本語');
    assert.equal(await page.$eval('[id="Command6"]', (n) => n.textContent), 'Step');
    await page.close();
  },

  async langBesideAProgramAndTheMenuItemBack(browser) {
    const program = '86BF2D96EF0001FF' + '00'.repeat(22);
    const page = await open(browser, `${pageUrl()}#p=${program}&c=x&clock=2&lang=en`);
    assert.equal(await page.$eval('[id="Text1_0"]', (n) => n.value), '86');
    assert.equal(await page.$eval('[id="Form2.Text2"]', (n) => n.value), 'x');
    // A malformed link says why in English.
    const bad = await open(browser, `${pageUrl()}#p=86BF&lang=en`);
    assert.match(await messageText(bad), /^The program of this link cannot be read\. The program \(p=\) has 60 hexadecimal digits, but there are 4\.$/);
    await closeMessage(bad);
    await bad.close();

    // "日本語" opens the page again in Japanese with the same program.
    await page.evaluate(() => document.getElementById('O_lang').click());
    await page.waitForNavigation();
    await page.evaluate(() => window.zantoPage.ready);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.$eval('[id="Command6"]', (n) => n.textContent), 'ステップ実行');
    assert.equal(await page.$eval('[id="Text1_0"]', (n) => n.value), '86');
    await page.close();
  },

  // The windows the whole workbench added: the trainers with their messages and refusals, the
  // help window, the examples menu and the compact window.
  async englishTrainersHelpExamplesAndCompact(browser) {
    const page = await open(browser, `${pageUrl()}#lang=en`);
    for (const [program, item] of kTrainers) {
      // By the item itself: the windows already open may stand over the menu bar.
      await page.evaluate((id) => document.getElementById(id).click(), item);
      await page.waitForFunction((p) => document.getElementById(p), {}, program);
    }
    assert.equal(await page.$eval('[id="CONTROL"] > .caption', (n) => n.textContent), 'Controller');
    // The register trainer's bus conflict and the port trainer's byte above FF, in English.
    await click(page, 'REG.Check4');
    await click(page, 'REG.Check1');
    await page.waitForFunction(() => document.getElementById('MessageBox').open);
    const conflict = await messageText(page);
    assert.ok(conflict && !kJapanese.test(conflict), conflict);
    await closeMessage(page);
    await click(page, 'GELBO.Option3');
    await page.click('[id="GELBO.Text4"]', { clickCount: 3 });
    await page.keyboard.type('100');
    await click(page, 'GELBO.Command6');
    assert.match(await page.$eval('[id="GELBO.Text4"]', (n) => n.title), /^The value is above FF/);
    assert.deepEqual(await japaneseTexts(page, kJapanese), []);
    assert.deepEqual(await overflows(page), []);

    await page.evaluate(() => document.getElementById('Help_open').click());
    await page.waitForFunction(() => !document.getElementById('Help').hidden);
    assert.equal(await page.$eval('[id="Help.Instructions"] tbody td:nth-child(3)', (n) => n.textContent),
      'ACC + M(adr) → ACC (sets CARRY, Z)');
    await page.click('#M_examples .menu-title');
    assert.ok(await page.$$eval('#ExampleItems button', (items) => items.length) > 0);
    assert.deepEqual(await japaneseTexts(page, kJapanese), []);
    assert.deepEqual(await overflows(page), []);
    await page.click('#M_examples .menu-title');

    await page.keyboard.press('F5');
    await page.waitForFunction(() => !document.getElementById('Form7').hidden);
    assert.equal(await page.$eval('[id="Form7.Command6"]', (n) => n.textContent), 'Step');
    assert.deepEqual(await japaneseTexts(page, kJapanese), []);
    assert.deepEqual(await overflows(page), []);
    assert.deepEqual(page.problems, []);
    await page.close();
  },
};
