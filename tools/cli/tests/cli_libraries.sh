#!/usr/bin/env bash
# The libraries zanto-cli loads, as the dynamic loader reports them: run and asm load no QtGui
# (nor what it brings: X, GL, fontconfig); grade --plot loads it from zanto-plot.so beside the
# program and draws. Arguments: the zanto-cli program, the examples folder.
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

without_gui() { # zanto-cli's arguments
    local libraries gui
    libraries=$(loaded "$cli" "$@")
    if [ -z "$libraries" ]; then
        echo "FAIL: zanto-cli $*: the loader listed no library"; failed=1
    fi
    gui=$(grep -E 'libQt6Gui|libGL|libX11|libxcb|libfontconfig|libfreetype|zanto-plot' <<<"$libraries")
    if [ -n "$gui" ]; then
        echo "FAIL: zanto-cli $* loads what only a plot needs:" "${gui//$'\n'/ }"; failed=1
    fi
}
without_gui run "$work/countdown.hex"
without_gui asm "$work/countdown.asm"

libraries=$(loaded "$cli" grade "$work/oil_control-exercise.json" "$work/oil_control.asm" \
    --plot "$work/plots")
if ! grep -q 'zanto-plot.so' <<<"$libraries" || ! grep -q libQt6Gui <<<"$libraries"; then
    echo "FAIL: grade --plot does not load zanto-plot.so and QtGui:" "${libraries//$'\n'/ }"; failed=1
fi
pngs=$(find "$work/plots" -name '*.png' -size +1k 2>/dev/null | wc -l)
if [ "$pngs" -lt 1 ]; then
    echo "FAIL: grade --plot drew no plot"; failed=1
fi
[ $failed -eq 0 ] && echo "zanto-cli loads QtGui only to draw a plot"
exit $failed
