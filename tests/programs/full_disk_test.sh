#!/usr/bin/env bash
# zanto-cli asm writing onto a file system that is really full (ENOSPC, not a file-size limit):
# a small tmpfs, mounted in a mount namespace of this test's own so that no privilege is needed
# where the kernel allows user namespaces, and filled to the last block. The old log and
# machine-code file must stay as they were, nothing half-written may be left, and both lines of
# the report must say that the disk is full.
#   full_disk_test.sh <zanto-cli>
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
    cli=$(realpath "$1")
    for how in "unshare --user --map-root-user --mount" "unshare --mount"; do
        # shellcheck disable=SC2086 # the words of $how are the command
        if $how true 2>/dev/null; then
            exec $how "$0" --inside "$cli"
        fi
    done
    echo "SKIP: no mount namespace can be made here (neither a user namespace nor root)"
    exit 77
fi
cli=$2

disk=$(mktemp -d)
report=$(mktemp) # beside the full disk, not on it
trap 'cd /; umount "$disk" || true; rmdir "$disk" || true; rm -f "$report"' EXIT
mount -t tmpfs -o size=256k tmpfs "$disk"
cd "$disk"
printf ';full\r\nLD 30\r\nST 31\r\nHALT\r\n' > FULL.asm
printf 'old log\r\n' > FULL.log
printf 'old\r\n1\r\n' > FULL.hex
# Fill every block that is left.
dd if=/dev/zero of=filler bs=4096 2>/dev/null || true
before=$(ls -A | sort)

status=0
"$cli" asm FULL.asm > /dev/null 2> "$report" || status=$?

fail() { echo "FAIL: $*"; echo "--- report:"; cat "$report"; exit 1; }
[ "$status" -eq 4 ] || fail "status $status, expected 4 (an output file could not be written)"
grep -q "zanto-cli asm: cannot write .*: no space left on the device" "$report" ||
    fail "the English line does not name the full disk"
grep -q "ディスクの空きが足りないため，最後まで書き込めませんでした．" "$report" ||
    fail "the Japanese line does not name the full disk"
[ "$(cat FULL.log)" = "$(printf 'old log\r\n')" ] || fail "the old log was changed"
[ "$(cat FULL.hex)" = "$(printf 'old\r\n1\r\n')" ] || fail "the old machine-code file was changed"
[ "$(ls -A | sort)" = "$before" ] || fail "files were left behind: $(ls -A)"
echo "full disk: status 4, old files intact, the disk named as the cause"
