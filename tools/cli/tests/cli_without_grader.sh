#!/usr/bin/env bash
# zanto-cli alone in a folder, without zanto-grader beside it: run and asm work as ever; grade
# and exercise say what is missing and end with status 2, never as a grade.
# Arguments: the zanto-cli program, the examples folder.
set -u
cli=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$cli" "$work/zanto-cli"
cp "$examples/countdown.hex" "$examples/countdown.asm" "$examples/countdown-exercise.json" "$work/"
failed=0

"$work/zanto-cli" run "$work/countdown.hex" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || { echo "FAIL: run alone ended with $status"; failed=1; }
"$work/zanto-cli" asm "$work/countdown.asm" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || { echo "FAIL: asm alone ended with $status"; failed=1; }

for command in "grade $work/countdown-exercise.json $work/countdown.asm" \
               "exercise student-copy $work/countdown-exercise.json -o $work/copy.json"; do
    # shellcheck disable=SC2086
    message=$("$work/zanto-cli" $command 2>&1 >/dev/null)
    status=$?
    name=${command%% *}
    [ $status -eq 2 ] || { echo "FAIL: $name without the grader ended with $status"; failed=1; }
    expected="zanto-cli $name: cannot start $work/zanto-grader: No such file or directory"
    if [[ "$message" != "$expected"* ]]; then
        echo "FAIL: $name without the grader said: $message"; failed=1
    fi
done
[ -e "$work/copy.json" ] && { echo "FAIL: a student copy was written"; failed=1; }
[ $failed -eq 0 ] && echo "without zanto-grader, run and asm work and grade and exercise say why not"
exit $failed
