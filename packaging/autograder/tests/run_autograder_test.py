#!/usr/bin/env python3
"""run_autograder in a scratch root, as the course platform runs it in its container: each upload
gets a results file that the platform's schema accepts, with the score the grader gives, or a
score of 0 and the reason when it cannot be graded.

Arguments: the folder holding zanto-cli, the examples folder."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import jsonschema

BIN, EXAMPLES = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(HERE), "run_autograder")
with open(os.path.join(HERE, "results.schema.json")) as f:
    SCHEMA = json.load(f)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def example(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        return f.read()


def grade(uploads, exercises=("countdown-exercise.json",), path=None):
    """Lays out a root, runs run_autograder in it, returns the results object."""
    root = tempfile.mkdtemp(prefix="zanto-autograder-")
    try:
        os.makedirs(os.path.join(root, "source"))
        os.makedirs(os.path.join(root, "submission"))
        for name in exercises:
            shutil.copy(os.path.join(EXAMPLES, name), os.path.join(root, "source"))
        for name, data in uploads.items():
            with open(os.path.join(root, "submission", name), "wb") as f:
                f.write(data)
        env = dict(os.environ, ZANTO_AUTOGRADER_ROOT=root,
                   PATH=path if path is not None else BIN + os.pathsep + os.environ["PATH"])
        run = subprocess.run([shutil.which("bash"), SCRIPT], env=env, capture_output=True,
                             timeout=120)
        check(run.returncode == 0, "run_autograder exits 0: %d %s" % (run.returncode, run.stderr))
        names = sorted(os.listdir(os.path.join(root, "results")))
        check(names == ["results.json"], "the results folder holds results.json alone: %r" % names)
        with open(os.path.join(root, "results", "results.json"), encoding="utf-8") as f:
            results = json.load(f)
        try:
            jsonschema.validate(results, SCHEMA)
        except jsonschema.ValidationError as error:
            check(False, "the schema refuses %r: %s" % (results, error.message))
        return results
    finally:
        shutil.rmtree(root, ignore_errors=True)


countdown = example("countdown.asm")

# A PATH with the shell's tools and no zanto-cli, even where the workbench is installed.
tools = tempfile.mkdtemp(prefix="zanto-tools-")
for tool in ("mkdir", "mktemp", "tr", "chmod", "mv", "rm", "sed", "find", "cat"):
    os.symlink(shutil.which(tool), os.path.join(tools, tool))

full = grade({"PROG.asm": countdown})
check(full["score"] == 6, "the countdown scores 6: %r" % full)
check([t["name"] for t in full["tests"]][0] == "counts down from 5", "tests by name")
check(sum(t["max_score"] for t in full["tests"]) == 6, "max scores add up to 6")

both = grade({"PROG.asm": countdown, "PROG.hex": example("countdown.hex")})
check(both["score"] == 6, "source and its machine code score 6: %r" % both)
check("graded" in both.get("output", "") and "PROG.asm" in both["output"], "output says so")

wrong = grade({"PROG.hex": example("add.hex")})
check(wrong["score"] == 2 and len(wrong["tests"]) == 5, "add.hex loses points: %r" % wrong)
check(any(t["score"] == 0 and "expected" in t["output"] for t in wrong["tests"]),
      "a failed test says what was expected")

for what, uploads, exercises, path, words in [
    ("nothing uploaded", {}, ("countdown-exercise.json",), None, "Nothing was uploaded"),
    ("no program", {"notes.txt": b"hello"}, ("countdown-exercise.json",), None, "no .asm or .hex"),
    ("two programs", {"PROG.asm": countdown, "PROG.hex": example("add.hex")},
     ("countdown-exercise.json",), None, "are different programs"),
    ("two exercises", {"PROG.asm": countdown},
     ("countdown-exercise.json", "oil_control-exercise.json"), None, "holds 2 exercise files"),
    ("no zanto-cli", {"PROG.asm": countdown}, ("countdown-exercise.json",), tools,
     "zanto-cli is not installed"),
]:
    results = grade(uploads, exercises, path)
    check(results["score"] == 0 and results["tests"] == [], "%s scores 0: %r" % (what, results))
    check(words in results.get("output", ""), "%s: the output says %r: %r" % (what, words, results))

shutil.rmtree(tools)
if failures:
    print("%d failed" % len(failures))
    sys.exit(1)
print("run_autograder wrote results the platform accepts")
