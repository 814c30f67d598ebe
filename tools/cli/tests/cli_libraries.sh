#!/usr/bin/env bash
# The libraries zanto-cli loads, as the dynamic loader reports them: run and asm load no Qt at all
# (neither QtCore with ICU, glib and pcre2, nor QtGui with X, GL and fontconfig); grade runs in
# zanto-grader beside it, with QtCore, and --plot loads QtGui from zanto-plot.so and draws.
# Arguments: the zanto-cli program, the examples folder.
set -u
cli=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples/countdown.hex" "$examples/countdown.asm" "$examples/oil_control.asm" \
    "$examples/oil_control-exercise.json" "$work/"
failed=0

loaded() { # command...: the file names of the shared objects it loads
    LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*\[0\];  needed by.*/\1/p;s/.*file=\([^ ]*\) .*\[0\];  dynamically loaded by.*/\1/p' | sort -u
}

without_qt() { # zanto-cli's arguments
    local libraries qt
    libraries=$(loaded "$cli" "$@")
    if ! grep -q 'libc\.so' <<<"$libraries"; then
        echo "FAIL: zanto-cli $*: the loader listed no libc:" "${libraries//$'\n'/ }"; failed=1
    fi
    qt=$(grep -E 'libQt6|libicu|libglib|libpcre2|libGL|libX11|libxcb|libfontconfig|libfreetype|zanto-plot' <<<"$libraries")
    if [ -n "$qt" ]; then
        echo "FAIL: zanto-cli $* loads what only grading needs:" "${qt//$'\n'/ }"; failed=1
    fi
}
without_qt run "$work/countdown.hex"
without_qt run "$work/countdown.hex" --json --stats --trace
without_qt asm "$work/countdown.asm"
without_qt asm --json "$work/countdown.asm"
without_qt asm "$work/missing.asm"

libraries=$(loaded "$cli" grade "$work/oil_control-exercise.json" "$work/oil_control.asm")
if ! grep -q libQt6Core <<<"$libraries" || grep -q libQt6Gui <<<"$libraries"; then
    echo "FAIL: grade without --plot loads no QtCore, or QtGui:" "${libraries//$'\n'/ }"; failed=1
fi

libraries=$(loaded "$cli" grade "$work/oil_control-exercise.json" "$work/oil_control.asm" \
    --plot "$work/plots")
if ! grep -q 'zanto-plot.so' <<<"$libraries" || ! grep -q libQt6Gui <<<"$libraries"; then
    echo "FAIL: grade --plot does not load zanto-plot.so and QtGui:" "${libraries//$'\n'/ }"; failed=1
fi
pngs=$(find "$work/plots" -name '*.png' -size +1k 2>/dev/null | wc -l)
if [ "$pngs" -lt 1 ]; then
    echo "FAIL: grade --plot drew no plot"; failed=1
fi
[ $failed -eq 0 ] && echo "zanto-cli loads QtCore only to grade and QtGui only to draw a plot"
exit $failed
