#!/usr/bin/env python3
"""How fast a class report opens in a browser: headless Chromium loads the page (with a probe
added that reads the browser's own timings) and prints the first contentful paint and the end of
the load event, median of 3. Prints figures; not a test.

    ZANTO_BENCH_KEEP_REPORT=/tmp/class.html build/bench/grade_bench
    bench/class_report_open_bench.py /tmp/class.html"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

PROBE = """<script>window.addEventListener("load", function () { setTimeout(function () {
  var paint = performance.getEntriesByName("first-contentful-paint")[0];
  var load = performance.getEntriesByType("navigation")[0].loadEventEnd;
  document.title = "timings " + Math.round(paint ? paint.startTime : -1) + " " + Math.round(load);
}, 200); });</script></body>"""

page = sys.argv[1]
work = tempfile.mkdtemp(prefix="zanto-open-bench-")
try:
    with open(page, encoding="utf-8") as f:
        probed = f.read().replace("</body>", PROBE)
    path = os.path.join(work, "page.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write(probed)
    paints, loads = [], []
    for _ in range(3):
        command = ["chromium", "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--virtual-time-budget=30000", "--user-data-dir=" + tempfile.mkdtemp(dir=work),
                   "--dump-dom", "file://" + path]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        dom = subprocess.run(command, capture_output=True, text=True, timeout=300).stdout
        match = re.search(r"<title>timings (-?\d+) (\d+)</title>", dom)
        if not match:
            sys.exit("no timings in the page: the probe did not run")
        paints.append(int(match.group(1)))
        loads.append(int(match.group(2)))
    size = os.path.getsize(page) / 1e6
    paint = statistics.median(paints)
    print("%s (%.1f MB): first contentful paint %s, load complete %d ms (median of 3)"
          % (os.path.basename(page), size, "%d ms" % paint if paint >= 0 else "after the load",
             statistics.median(loads)))
finally:
    shutil.rmtree(work, ignore_errors=True)
