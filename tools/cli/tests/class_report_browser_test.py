#!/usr/bin/env python3
"""The class report and the CSV of a small class, read as a teacher would: the page in a real
browser (headless Chromium: its DOM after the page's script ran, a probe that sorts, filters and
unfolds through the page's own handlers, and a screenshot), the CSV by Python's csv module.

Arguments: the zanto-cli program and the examples folder."""
import csv
import html.parser
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

CLI, EXAMPLES = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


WRONG = (";count down, forgets the 0\r\n        LD    COUNT\r\nLOOP:   ST    &H1F\r\n"
         "        SUB   ONE\r\n        JPNZ  LOOP\r\n        HALT\r\n        DB    0\r\n"
         "COUNT:  DB    5\r\nONE:    DB    1\r\n")
XSS = "<img src=x onerror=alert(1)>.asm"


def chromium(*args):
    command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + tempfile.mkdtemp(dir=work)]
    if os.geteuid() == 0:  # Chromium's sandbox refuses root
        command.append("--no-sandbox")
    result = subprocess.run(command + list(args), capture_output=True, timeout=120)
    if result.returncode != 0:
        print(result.stderr.decode(errors="replace")[-2000:])
    return result


def dom_without_scripting(path):
    """The page as Chromium builds it with scripting off, through its DevTools protocol on a
    pipe (--dump-dom needs scripting to read the page)."""
    to_chrome_r, to_chrome_w = os.pipe()
    from_chrome_r, from_chrome_w = os.pipe()
    command = ["chromium", "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--user-data-dir=" + tempfile.mkdtemp(dir=work), "--remote-debugging-pipe",
               "about:blank"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    # Chromium reads the protocol from descriptor 3 and writes it to 4.
    browser = subprocess.Popen(
        ["bash", "-c", 'exec "$@" 3<&%d 4>&%d' % (to_chrome_r, from_chrome_w), "bash"] + command,
        pass_fds=(to_chrome_r, from_chrome_w), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(to_chrome_r)
    os.close(from_chrome_w)
    to_chrome, from_chrome = os.fdopen(to_chrome_w, "wb"), os.fdopen(from_chrome_r, "rb")
    pending, sent = [b""], [0]

    def send(method, params=None, session=None):
        sent[0] += 1
        message = {"id": sent[0], "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        to_chrome.write(json.dumps(message).encode() + b"\0")
        to_chrome.flush()
        return sent[0]

    def receive(wanted):
        while True:
            while b"\0" not in pending[0]:
                chunk = from_chrome.read1(1 << 20)
                if not chunk:
                    raise RuntimeError("Chromium closed its protocol pipe")
                pending[0] += chunk
            raw, pending[0] = pending[0].split(b"\0", 1)
            message = json.loads(raw)
            if wanted(message):
                return message

    def call(method, params=None, session=None):
        number = send(method, params, session)
        return receive(lambda m: m.get("id") == number).get("result", {})

    try:
        target = call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        call("Emulation.setScriptExecutionDisabled", {"value": True}, session)
        call("Page.enable", None, session)
        send("Page.navigate", {"url": "file://" + path}, session)
        receive(lambda m: m.get("method") == "Page.loadEventFired")
        root = call("DOM.getDocument", {"depth": 0}, session)["root"]["nodeId"]
        page = call("DOM.getOuterHTML", {"nodeId": root}, session)["outerHTML"]
        send("Browser.close")
        browser.wait(timeout=60)
    finally:
        if browser.poll() is None:
            browser.kill()
            browser.wait()
    dom = Dom(scripted=False)
    dom.feed(page)
    return dom


class Dom(html.parser.HTMLParser):
    """The elements of a dumped page: tag, attributes and text, in order. With scripting on a
    browser reads what stands in noscript as text, and so does this (scripted=True)."""

    def __init__(self, scripted=True):
        super().__init__(convert_charrefs=True)
        self.elements = []
        self.stack = []
        self.scripted = scripted
        self.in_noscript = 0

    def handle_starttag(self, tag, attrs):
        if tag == "noscript" and self.scripted:
            self.in_noscript += 1
        if self.in_noscript:
            return
        element = {"tag": tag, "attrs": dict(attrs), "text": ""}
        self.elements.append(element)
        if tag not in ("img", "input", "meta", "rect", "line", "br"):
            self.stack.append(element)

    def handle_startendtag(self, tag, attrs):
        if not self.in_noscript:
            self.elements.append({"tag": tag, "attrs": dict(attrs), "text": ""})

    def handle_endtag(self, tag):
        if self.in_noscript:
            self.in_noscript -= tag == "noscript"
            return
        while self.stack:
            if self.stack.pop()["tag"] == tag:
                break

    def handle_data(self, data):
        if self.in_noscript:
            return
        for element in self.stack:
            element["text"] += data

    def find(self, tag, cls=None):
        return [e for e in self.elements if e["tag"] == tag and
                (cls is None or cls in e["attrs"].get("class", "").split())]


def visible(name):
    """A name as the page shows it: control characters written out."""
    out = ""
    for c in name:
        if c == "\n":
            out += "\\n"
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out += "\\x%02x" % ord(c)
        else:
            out += c
    return out


work = tempfile.mkdtemp(prefix="zanto-report-")
try:
    klass = os.path.join(work, "class")
    os.makedirs(klass)
    shutil.copy(os.path.join(EXAMPLES, "countdown.asm"), klass)
    shutil.copy(os.path.join(EXAMPLES, "countdown.hex"), klass)
    sources = {
        "wrong.asm": WRONG,
        "broken.asm": ";broken\r\n  LD 6\r\n  FOO 3\r\n  HALT\r\n",
        XSS: WRONG,
        "課題 提出.asm": ";halt\r\nHALT\r\n",
        "two\nlines, \"quoted\" & 'more'.asm": WRONG,
        "=HYPERLINK(1).asm": WRONG,
        "n" * 240 + ".asm": WRONG,
    }
    for name, text in sources.items():
        with open(os.path.join(klass, name), "w", newline="") as f:
            f.write(text)
    with open(os.path.join(klass.encode(), b"\xff\xfe-shift.asm"), "wb") as f:
        f.write(WRONG.encode())
    names = len(os.listdir(klass.encode()))

    report, sheet = os.path.join(work, "report.html"), os.path.join(work, "report.csv")
    exercise = os.path.join(EXAMPLES, "countdown-exercise.json")
    run = subprocess.run([CLI, "grade", exercise, klass, "--json", "--html", report, "--csv", sheet],
                         capture_output=True, timeout=120)
    check(run.returncode == 1, "grade exits 1 (points lost), not %d: %s" % (run.returncode, run.stderr))
    lines = [json.loads(line) for line in run.stdout.decode().splitlines()]
    check(len(lines) == names, "one JSON line per submission: %d" % len(lines))
    with open(exercise, encoding="utf-8") as f:
        tests = [t["name"] for t in json.load(f)["tests"]]

    # The CSV, read back by the csv module, holds what the JSON lines hold.
    with open(sheet, "rb") as f:
        raw = f.read()
    check(raw.startswith(b"\xef\xbb\xbf"), "the CSV starts with a byte-order mark")
    check(raw.endswith(b"\r\n"), "rows end in CR LF")
    rows = list(csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline="")))
    check(rows[0] == ["file", "score", "max"] + tests + ["error"], "header: %r" % rows[0])
    check(len(rows) == 1 + len(lines), "one row per submission: %d" % (len(rows) - 1))
    for row, line in zip(rows[1:], lines):
        file = line["file"]
        expected_file = "'" + file if file[:1] in "=+-@" else file
        check(row[0] == expected_file, "CSV file %r is the JSON's %r" % (row[0], file))
        check(float(row[1]) == line["score"] and float(row[2]) == line["max"],
              "CSV score of %r" % file)
        check([float(p) for p in row[3:-1]] == [t["points"] for t in line["tests"]],
              "CSV points of %r: %r" % (file, row[3:-1]))
        check(row[-1] == line.get("error", ""), "CSV error of %r: %r" % (file, row[-1]))

    # Probe: the page's own handlers, driven as clicks and typing would drive them.
    with open(report, encoding="utf-8") as f:
        page = f.read()
    probe = """<script>
    (function () {
      var table = document.getElementById("submissions");
      var mains = function () { return Array.prototype.slice.call(table.querySelectorAll("tr.r")); };
      var order = function () {
        return mains().map(function (r) { return parseFloat(r.cells[1].dataset.v); });
      };
      var result = {};
      table.tHead.rows[0].cells[1].click();
      result.ascending = order();
      table.tHead.rows[0].cells[1].click();
      result.descending = order();
      var filter = document.getElementById("filter");
      filter.value = "WRONG";
      filter.dispatchEvent(new Event("input"));
      result.shown = mains().filter(function (r) { return !r.hidden; }).length;
      result.shownText = document.getElementById("shown").textContent;
      filter.value = "";
      filter.dispatchEvent(new Event("input"));
      var all = mains(), last = all[all.length - 1]; // the lowest score: a broken one
      last.click();
      var detail = last.nextElementSibling;
      result.opened = last.classList.contains("open") && detail.classList.contains("d") &&
                      getComputedStyle(detail).display !== "none";
      result.file = last.cells[0].textContent;
      result.tests = Array.prototype.filter.call(detail.querySelectorAll("table.t tbody tr"),
        function (tr) { return tr.cells.length === 4; }).map(function (tr) {
          return [tr.cells[0].textContent, tr.cells[2].textContent, tr.cells[3].textContent]; });
      result.error = (detail.querySelector("pre.err") || {}).textContent || "";
      result.othersFolded = table.querySelectorAll("tr.d").length === 1;
      last.click();
      result.foldedAgain = !last.classList.contains("open") &&
                           getComputedStyle(detail).display === "none";
      // Sorted again, an unfolded row keeps its place under its submission.
      last.click();
      table.tHead.rows[0].cells[0].click();
      result.stillUnder = last.nextElementSibling === detail;
      // Two rows unfolded, then filtered so that one of them is out: its details go with it, and
      // every details row shown stands under its own submission's row, also after a sort.
      var wrong = mains().filter(function (r) {
        return /\\/wrong\\.asm$/.test(r.cells[0].textContent); })[0];
      if (wrong) wrong.click();
      var underTheirRows = function () {
        return Array.prototype.every.call(table.querySelectorAll("tr.d"), function (d) {
          if (getComputedStyle(d).display === "none") return true;
          var main = d.previousElementSibling;
          return !!main && main.classList.contains("open") && getComputedStyle(main).display !== "none";
        });
      };
      filter.value = "WRONG";
      filter.dispatchEvent(new Event("input"));
      result.twoUnfolded = !!wrong && wrong.classList.contains("open") && last.classList.contains("open");
      result.outOfFilter = last.hidden &&
          (!detail.isConnected || getComputedStyle(detail).display === "none");
      result.underWhenFiltered = underTheirRows();
      table.tHead.rows[0].cells[1].click();
      result.underWhenSorted = underTheirRows();
      filter.value = "";
      filter.dispatchEvent(new Event("input"));
      result.backWhenCleared = getComputedStyle(detail).display !== "none" && underTheirRows();
      var p = document.createElement("pre");
      p.id = "probe";
      p.textContent = JSON.stringify(result);
      document.body.appendChild(p);
    })();
    </script></body>"""
    probed = os.path.join(work, "probed.html")
    with open(probed, "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", probe))

    dumped = chromium("--dump-dom", "file://" + report)
    check(dumped.returncode == 0, "chromium --dump-dom")
    dom = Dom()
    dom.feed(dumped.stdout.decode("utf-8"))

    root = dom.find("html")[0]
    check("js" in root["attrs"].get("class", ""), "the page's script ran")
    mains = dom.find("tr", "r")
    check(len(mains) == names, "one row per submission: %d" % len(mains))
    cells = [e["text"] for e in dom.find("td", "f")]
    for line in lines:
        check(any(c.startswith(visible(line["file"])) for c in cells),
              "a row shows %r as text" % visible(line["file"]))
    # The bars: one per test, each with the share of the JSON lines that passed it.
    bars = dom.find("li", "test-bar")
    check(len(bars) == len(tests), "one bar per test: %d" % len(bars))
    fills = dom.find("rect", "fill")
    for i, (bar, fill) in enumerate(zip(bars, fills)):
        passed = sum(1 for line in lines if line["tests"][i]["passed"])
        check(int(bar["attrs"]["data-passed"]) == passed and
              int(bar["attrs"]["data-total"]) == names, "bar %d counts %d of %d" % (i, passed, names))
        check(abs(float(fill["attrs"]["width"]) - 200 * passed / names) < 0.01,
              "bar %d is %.1f long" % (i, float(fill["attrs"]["width"])))
    bins = dom.find("g", "bin")
    check(sum(int(b["attrs"]["data-count"]) for b in bins) == names, "the histogram counts all")
    # The name made to run a script is text, and nothing ran: no picture, no handler.
    check(any(c.startswith(XSS) or XSS in c for c in cells), "the XSS name shows as text")
    check(not dom.find("img"), "no picture in a class without plant tests")
    check(not any(k.startswith("on") for e in dom.elements for k in e["attrs"]),
          "no element carries an event handler attribute")
    check(dom.find("title")[0]["text"].startswith("Count down to 0"), "the title is the exercise's")

    probed_dom = Dom()
    probed_run = chromium("--dump-dom", "file://" + probed)
    probed_dom.feed(probed_run.stdout.decode("utf-8"))
    found = probed_dom.find("pre")
    probe_result = json.loads([e for e in found if e["attrs"].get("id") == "probe"][0]["text"])
    scores = [line["score"] for line in lines]
    check(probe_result["ascending"] == sorted(scores), "sorted up by score: %r" % probe_result)
    check(probe_result["descending"] == sorted(scores, reverse=True), "and down")
    wrong_rows = sum(1 for line in lines if "wrong" in visible(line["file"]).lower())
    check(probe_result["shown"] == wrong_rows, "the filter keeps %d rows: %r" % (wrong_rows, probe_result))
    check(probe_result["shownText"] == "%d of %d shown" % (wrong_rows, names), "filter count")
    check(probe_result["opened"], "a click unfolds a row")
    check(probe_result["othersFolded"], "other rows stay folded")
    check(probe_result["foldedAgain"], "a second click folds it again")
    check(probe_result["stillUnder"], "a sort keeps an unfolded row under its submission")
    check(probe_result["twoUnfolded"], "two rows unfolded: %r" % probe_result)
    check(probe_result["outOfFilter"], "the details of a row the filter hides are hidden with it")
    check(probe_result["underWhenFiltered"], "filtered, each details row shown is under its own row")
    check(probe_result["underWhenSorted"], "filtered and sorted, the same")
    check(probe_result["backWhenCleared"], "the filter cleared, the details are back under their row")
    # The unfolded row holds each test's expected and found text, as the JSON line has them.
    line = [l for l in lines if visible(l["file"]) == probe_result["file"]]
    check(len(line) == 1, "the unfolded row is one submission: %r" % probe_result["file"])
    if line:
        wanted = [[t["name"], t["expected"], "not run: " + t["error"] if "error" in t else t["found"]]
                  for t in line[0]["tests"]]
        check(probe_result["tests"] == wanted, "unfolded: %r, JSON: %r" % (probe_result["tests"], wanted))
        check(probe_result["error"] == line[0].get("error", ""), "the unfolded error")

    # With scripting off the table is whole, as plain rows.
    plain_dom = dom_without_scripting(report)
    check("js" not in plain_dom.find("html")[0]["attrs"].get("class", ""), "no script ran")
    plain_cells = [e["text"] for e in plain_dom.find("td", "f")]
    check(len(plain_dom.find("tr", "r")) == names and len(plain_cells) == names,
          "without scripting every row is there: %d" % len(plain_cells))
    for line in lines:
        check(any(c.startswith(visible(line["file"])) for c in plain_cells),
              "without scripting a row shows %r" % visible(line["file"]))

    # A class larger than a page of plain rows: the rows come as data and only those in view
    # are laid out, sorting and filtering take every submission, printing lays out all of them.
    big = os.path.join(work, "big")
    os.makedirs(big)
    big_count = 10001
    programs = [example_bytes for example_bytes in (
        open(os.path.join(EXAMPLES, "countdown.asm"), "rb").read(), WRONG.encode(),
        open(os.path.join(EXAMPLES, "add.asm"), "rb").read())]
    for i in range(big_count):
        with open(os.path.join(big, "s%05d.asm" % i), "wb") as f:
            f.write(programs[i % 3])
    big_report = os.path.join(work, "big.html")
    run = subprocess.run([CLI, "grade", exercise, big, "--html", big_report],
                         capture_output=True, timeout=300)
    check(run.returncode == 1, "the big class is graded: %d %s" % (run.returncode, run.stderr))
    with open(big_report, encoding="utf-8") as f:
        big_page = f.read()
    big_probe = """<script>
    (function () {
      var table = document.getElementById("submissions");
      var mains = function () { return Array.prototype.slice.call(table.querySelectorAll("tr.r")); };
      var filter = document.getElementById("filter");
      var result = {atOpen: mains().length, firstAtOpen: mains()[0].cells[0].textContent};
      filter.value = "s09876.";
      filter.dispatchEvent(new Event("input"));
      result.filtered = mains().filter(function (r) { return !r.hidden; }).map(function (r) {
        return r.cells[0].textContent; });
      result.filteredText = document.getElementById("shown").textContent;
      filter.value = "";
      filter.dispatchEvent(new Event("input"));
      table.tHead.rows[0].cells[0].click();
      table.tHead.rows[0].cells[0].click(); // by file, down: s10000.asm first
      result.firstDown = mains()[0].cells[0].textContent;
      mains()[0].click();
      result.unfolded = mains()[0].nextElementSibling.classList.contains("d");
      window.dispatchEvent(new Event("beforeprint"));
      result.printed = mains().length;
      window.dispatchEvent(new Event("afterprint"));
      result.afterPrint = mains().length;
      window.scrollTo(0, document.documentElement.scrollHeight);
      setTimeout(function () {
        var rows = mains();
        result.atBottom = rows.length;
        result.lastAtBottom = rows[rows.length - 1].cells[0].textContent;
        var box = rows[rows.length - 1].getBoundingClientRect();
        result.lastInView = box.top < window.innerHeight && box.bottom > 0;
        var p = document.createElement("pre");
        p.id = "probe";
        p.textContent = JSON.stringify(result);
        document.body.appendChild(p);
      }, 500);
    })();
    </script></body>"""
    big_probed = os.path.join(work, "big-probed.html")
    with open(big_probed, "w", encoding="utf-8") as f:
        f.write(big_page.replace("</body>", big_probe))
    big_run = chromium("--virtual-time-budget=20000", "--dump-dom", "file://" + big_probed)
    big_dom = Dom()
    big_dom.feed(big_run.stdout.decode("utf-8"))
    probes = [e for e in big_dom.find("pre") if e["attrs"].get("id") == "probe"]
    check(len(probes) == 1, "the probe of the big class ran")
    if probes:
        big_result = json.loads(probes[0]["text"])
        check(0 < big_result["atOpen"] <= 300, "at open only the rows in view are laid out: %r"
              % big_result)
        check(big_result["firstAtOpen"].endswith("s00000.asm"), "in the order found")
        check(len(big_result["filtered"]) == 1 and big_result["filtered"][0].endswith("s09876.asm")
              and big_result["filteredText"] == "1 of %d shown" % big_count,
              "the filter searches every submission: %r" % big_result)
        check(big_result["firstDown"].endswith("s10000.asm"), "a sort takes every submission")
        check(big_result["unfolded"], "a row unfolds under itself")
        check(big_result["printed"] == big_count, "to print, every row is laid out: %r"
              % big_result["printed"])
        check(big_result["afterPrint"] <= 300, "and after it only those in view again")
        check(big_result["atBottom"] <= 300 and big_result["lastAtBottom"].endswith("s00000.asm")
              and big_result["lastInView"],
              "scrolled to the end, the last rows are laid out there: %r" % big_result)
    # Printed for real, the page lays out every row first: an A4 page holds some thirty rows,
    # so the rows in view alone would make a dozen pages.
    pdf = os.path.join(work, "big.pdf")
    chromium("--print-to-pdf=" + pdf, "file://" + big_report)
    with open(pdf, "rb") as f:
        pages = len(re.findall(rb"/Type\s*/Page[^s]", f.read()))
    check(pages >= big_count // 45, "printed, all %d rows are there: %d pages" % (big_count, pages))
    big_plain_dom = dom_without_scripting(big_report)
    check(not big_plain_dom.find("tr", "r") and any(
        "needs scripting" in e["text"] for e in big_plain_dom.find("p", "note")),
          "without scripting the big class says that its table needs it")

    # A screenshot that is not blank: the charts and the table have many colours.
    shot = os.path.join(work, "shot.png")
    chromium("--window-size=1200,1000", "--screenshot=" + shot, "file://" + report)
    check(os.path.exists(shot) and os.path.getsize(shot) > 10000, "a screenshot was taken")
    colours = subprocess.run(["identify", "-format", "%k", shot], capture_output=True, text=True)
    check(colours.returncode == 0 and int(colours.stdout or 0) > 50,
          "the screenshot is not blank: %s colours" % colours.stdout)
    keep = os.environ.get("ZANTO_REPORT_SCREENSHOT")
    if keep:
        shutil.copy(shot, keep)
finally:
    shutil.rmtree(work, ignore_errors=True)

if failures:
    print("%d failed" % len(failures))
    sys.exit(1)
print("class report and CSV read back as expected")
