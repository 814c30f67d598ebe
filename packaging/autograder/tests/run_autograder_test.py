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
            if isinstance(name, tuple):  # (name, bytes): an exercise of the test's own
                with open(os.path.join(root, "source", name[0]), "wb") as f:
                    f.write(name[1])
            else:
                shutil.copy(os.path.join(EXAMPLES, name), os.path.join(root, "source"))
        for name, data in uploads.items():
            upload = os.path.join(root, "submission", name)
            os.makedirs(os.path.dirname(upload), exist_ok=True)
            with open(upload, "wb") as f:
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
        check(root not in json.dumps(results), "no path of the container in %r" % results)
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

# A zip made on some systems: the program, and the companions its zip program added.
zipped = grade({"COUNTDOWN.ASM": countdown, "countdown.hex": example("countdown.hex"),
                "__MACOSX/._COUNTDOWN.ASM": b"\x00\x05\x16\x07", "._countdown.hex": b"\x00"})
check(zipped["score"] == 6, "a zip's companions are set aside: %r" % zipped)
check(zipped.get("output") == "graded COUNTDOWN.ASM; countdown.hex beside it holds the same "
      "program, as the assembler wrote it\nset aside ._countdown.hex and __MACOSX/._COUNTDOWN.ASM: "
      "files that the zip program added, not programs", "and the output says so: %r" % zipped)

teacher = "Please tell your teacher."
broken = ("countdown-exercise.json", b'{"tests": [{"name": "x", "expect": {"outputs": [300]}}]}')
for what, uploads, exercises, path, words in [
    ("nothing uploaded", {}, ("countdown-exercise.json",), None, "Nothing was uploaded."),
    ("no program", {"notes.txt": b"hello"}, ("countdown-exercise.json",), None,
     "Your upload could not be graded: the upload holds no program: no file whose name ends in "
     ".asm or .hex"),
    ("two different programs", {"PROG.asm": countdown, "PROG.hex": example("add.hex")},
     ("countdown-exercise.json",), None, "PROG.asm and PROG.hex are different programs"),
    ("two programs", {"countdown.asm": countdown, "add.asm": example("add.asm")},
     ("countdown-exercise.json",), None,
     "Your upload could not be graded: the upload holds 2 programs, add.asm and countdown.asm, "
     "and the autograder grades one program"),
    ("two exercises", {"PROG.asm": countdown},
     ("countdown-exercise.json", "oil_control-exercise.json"), None, "holds 2 exercise files"),
    ("no zanto-cli", {"PROG.asm": countdown}, ("countdown-exercise.json",), tools,
     "zanto-cli is not installed"),
    ("a broken exercise", {"PROG.asm": countdown}, (broken,), None,
     "The autograder is set up wrong: the exercise countdown-exercise.json cannot be used: "
     "test \"x\": key expect.outputs[0]: must be a whole number from 0 to 255. "
     "Please tell your teacher."),
    ("a broken exercise and nothing in the upload that is a program", {"notes.txt": b"hi"},
     (broken,), None, "The autograder is set up wrong: the exercise"),
]:
    results = grade(uploads, exercises, path)
    output = results.get("output", "")
    check(results["score"] == 0 and results["tests"] == [], "%s scores 0: %r" % (what, results))
    check(words in output, "%s: the output says %r: %r" % (what, words, output))
    # One message, said once: not a line per layer that noticed the same thing.
    check("\n" not in output, "%s: one message: %r" % (what, output))
    check(output.startswith("The autograder is set up wrong") == output.endswith(teacher),
          "%s: the teacher is asked for where the autograder is wrong: %r" % (what, output))
check(grade({}, ("countdown-exercise.json",))["output"] == "Nothing was uploaded.",
      "an empty upload is said once")

shutil.rmtree(tools)
if failures:
    print("%d failed" % len(failures))
    sys.exit(1)
print("run_autograder wrote results the platform accepts")
