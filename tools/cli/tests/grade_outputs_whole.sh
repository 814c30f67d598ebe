#!/usr/bin/env bash
# zanto-cli grade writing where the bytes do not fit: standard output on a full device, plots and
# reports over the file-size limit. Each must end in status 2 with the reason, and leave every
# file either whole or as it was. Arguments: the zanto-cli program and the examples folder.
set -u
cli=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_status() { # expected actual what
    [ "$1" -eq "$2" ] || fail "$3: status $2, expected $1: $(cat "$work/err")"
}

countdown=("$examples/countdown-exercise.json" "$examples/countdown.hex")
oil=("$examples/oil_control-exercise.json" "$examples/oil_control.asm")

# Standard output on /dev/full, in every format: the write fails when it is flushed.
for format in --json --gradescope ""; do
    "$cli" grade "${countdown[@]}" $format >/dev/full 2>"$work/err"
    expect_status 2 $? "grade $format >/dev/full"
    grep -q "cannot write the standard output: No space left on device" "$work/err" ||
        fail "grade $format >/dev/full says: $(cat "$work/err")"
done

# zanto-cli grade under a file-size limit of $1 KiB. Its messages pass through a pipe, which the
# limit does not cut, into $work/err.
limited() {
    local blocks=$1
    shift
    local status
    (
        ulimit -f "$blocks"
        exec "$cli" grade "$@" 2>&1 >/dev/null
    ) | cat >"$work/err"
    status=${PIPESTATUS[0]}
    return "$status"
}

# A PNG ends with its IEND chunk; a cut one does not.
whole_png() {
    [ "$(tail -c 8 "$1" | head -c 4)" = IEND ]
}

# Plots first drawn without a limit, then again over a limit of 8 KiB: the old plots stay whole.
"$cli" grade "${oil[@]}" --plot "$work/plots" >/dev/null 2>"$work/err"
expect_status 0 $? "grade --plot"
sums_before=$(cd "$work/plots" && md5sum ./*.png)
[ -n "$sums_before" ] || fail "no plots drawn"
limited 8 "${oil[@]}" --plot "$work/plots"
expect_status 2 $? "grade --plot over ulimit -f 8"
grep -q "cannot write the plot .*file-size limit" "$work/err" ||
    fail "grade --plot over the limit says: $(cat "$work/err")"
[ "$(cd "$work/plots" && md5sum ./*.png)" = "$sums_before" ] || fail "plots changed over the limit"
for png in "$work"/plots/*; do
    whole_png "$png" || fail "$png is not a whole PNG"
done
# New plots over the limit: none is left cut short, and no temporary file is left behind.
limited 8 "${oil[@]}" --plot "$work/new-plots"
expect_status 2 $? "grade --plot into a new folder over ulimit -f 8"
for png in "$work"/new-plots/*; do
    [ -e "$png" ] || continue
    whole_png "$png" || fail "$png is not a whole PNG"
done

# Reports over the limit: status 2 naming the file, the old report as it was.
for option in --html --csv --junit; do
    report="$work/report$option"
    echo old >"$report"
    limited 0 "${oil[@]}" "$option" "$report"
    expect_status 2 $? "grade $option over ulimit -f 0"
    grep -q "cannot write $report: the file would exceed the file-size limit" "$work/err" ||
        fail "grade $option over the limit says: $(cat "$work/err")"
    [ "$(cat "$report")" = old ] || fail "$option: the old report was changed"
done
leftovers=$(find "$work" -name '*.tmp' -o -name '.*~*' | head -3)
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "outputs written whole or not at all"
