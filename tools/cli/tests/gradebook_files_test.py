#!/usr/bin/env python3
"""The gradebook files of a small class, read back by Python's csv module as the course
platforms' grade imports read them: Moodle's "Import grades from CSV" (a header row, a column of
ids to map, a grade column and a feedback column) and Canvas's gradebook import (the columns
Student, ID, SIS User ID, SIS Login ID and Section first, a "Points Possible" row, one row per
student). A file name without an id is a row with the reason, never left out.

Arguments: the zanto-cli program and the examples folder."""
import csv
import io
import json
import os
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


def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    check(not raw.startswith(b"\xef\xbb\xbf"), path + ": no byte-order mark before the header")
    check(raw.endswith(b"\r\n"), path + ": every row ends in CR LF")
    return list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))


work = tempfile.mkdtemp()
try:
    klass = os.path.join(work, "class")
    os.mkdir(klass)
    # Two students' files named as a course platform's download names them, one without an id,
    # and one whose name holds a comma and a quote.
    names = {"s1234567_countdown.asm": "countdown.asm", "s7654321_add.asm": "add.asm",
             "late, \"renamed\".asm": "multiply.asm", "s1111111_multiply.hex": "multiply.hex"}
    for name, source in names.items():
        shutil.copy(os.path.join(EXAMPLES, source), os.path.join(klass, name))
    exercise = os.path.join(EXAMPLES, "countdown-exercise.json")
    moodle, canvas = os.path.join(work, "moodle.csv"), os.path.join(work, "canvas.csv")
    run = subprocess.run([CLI, "grade", exercise, klass, "--json", "--moodle", moodle,
                          "--canvas", canvas, "--id-pattern", r"^s(\d{7})_"],
                         capture_output=True, text=True, timeout=120)
    check(run.returncode == 1, "status 1 (points lost), got %d: %s" % (run.returncode, run.stderr))
    scores = {os.path.basename(r["file"]): r["score"]
              for r in map(json.loads, run.stdout.splitlines())}
    check(len(scores) == 4, "four submissions graded")

    rows = read(moodle)
    title = "Count down to 0 on the output port (COUNT at 06H, ONE at 07H)"
    check(rows[0] == ["ID number", title, "Feedback", "File"], "Moodle header: %r" % rows[0])
    check(all(len(row) == 4 for row in rows), "Moodle: four fields in every row")
    body = {os.path.basename(row[3]): row for row in rows[1:]}
    check(len(body) == 4, "Moodle: one row per submission")
    check(body["s1234567_countdown.asm"][:3] == ["1234567", "6", "full marks"],
          "Moodle: the id, grade and feedback of a full-marks file: %r" % body["s1234567_countdown.asm"])
    check(body["s7654321_add.asm"][0] == "7654321" and
          body["s7654321_add.asm"][2].startswith("failed: counts down from 5"),
          "Moodle: the failed tests as feedback")
    late = body['late, "renamed".asm']
    check(late[0] == "" and "does not match --id-pattern" in late[2],
          "Moodle: a name without an id is a row with the reason: %r" % late)
    for name, row in body.items():
        check(float(row[1]) == scores[name], "Moodle: %s's grade is its score" % name)

    rows = read(canvas)
    check(rows[0] == ["Student", "ID", "SIS User ID", "SIS Login ID", "Section", title],
          "Canvas header: %r" % rows[0])
    check(rows[1][0].strip() == "Points Possible" and rows[1][5] == "6",
          "Canvas: the points possible: %r" % rows[1])
    check(all(len(row) == 6 for row in rows), "Canvas: six fields in every row")
    by_id = {row[2]: row for row in rows[2:] if row[2]}
    check(sorted(by_id) == ["1111111", "1234567", "7654321"], "Canvas: the ids: %r" % sorted(by_id))
    check(by_id["1234567"][5] == "6" and by_id["7654321"][5] == "2", "Canvas: the scores")
    check(float(by_id["1111111"][5]) == scores["s1111111_multiply.hex"], "Canvas: a .hex file's score")
    unnamed = [row for row in rows[2:] if not row[2]]
    check(len(unnamed) == 1 and "does not match --id-pattern" in unnamed[0][0],
          "Canvas: the file without an id, with the reason in Student: %r" % unnamed)

    # A pattern that is not a regular expression stops the command before anything runs.
    bad = subprocess.run([CLI, "grade", exercise, klass, "--moodle", moodle, "--id-pattern", "s(\\d"],
                         capture_output=True, text=True, timeout=60)
    check(bad.returncode == 2 and "--id-pattern s(\\d: not a regular expression" in bad.stderr,
          "a broken --id-pattern: status 2 and a message: %d %r" % (bad.returncode, bad.stderr))
finally:
    shutil.rmtree(work)

if failures:
    sys.exit("%d checks failed" % len(failures))
print("gradebook files: all checks passed")
