#!/usr/bin/env bash
# Runs a test program without root's power to ignore file permissions, so that
# the tests of refused writes and unreadable folders see what a student sees.
# A normal user, or a machine that cannot drop root, runs the program as it is.
set -euo pipefail
program=$1
shift

nobody=65534
if [ "$(id -u)" -ne 0 ] || ! setpriv --reuid=$nobody --regid=$nobody --clear-groups true 2>/dev/null; then
    exec "$program" "$@"
fi

# The build tree may sit in a folder that the unprivileged user cannot enter,
# so the program runs from a copy in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
install -m 0755 "$program" "$work/program"
mkdir -m 0700 "$work/runtime" "$work/home"
chown $nobody:$nobody "$work/runtime" "$work/home"

cd "$work/home"
status=0
env XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" TMPDIR="$work/home" \
    setpriv --reuid=$nobody --regid=$nobody --clear-groups "$work/program" "$@" || status=$?
exit $status
