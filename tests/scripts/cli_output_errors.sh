#!/usr/bin/env bash
# Output a script never gets is a failure: a command whose standard output cannot be written exits
# 1 with the system's reason on standard error.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog" "$work/music"
printf 'a' >"$work/music/a.mp3"
printf 'Header\r\n' >"$prog/Header.txt"
printf 'Footer\r\n' >"$prog/Footer.txt"
"$cli" --program-folder "$prog" create "$work/music" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -w /dev/full ] || { echo "no /dev/full: skipped"; exit 0; }
for command in "open $prog/list.txt" "search-name $prog/list.txt a" "transform lower -- ABC"; do
    set +e
    # shellcheck disable=SC2086
    err="$("$cli" --program-folder "$prog" $command 2>&1 >/dev/full)"
    status=$?
    set -e
    [ "$status" -eq 1 ] || fail "$command into a full disk exits $status"
    [ "$err" = "marrowquill-cli: the output could not be written: No space left on device" ] ||
        fail "$command into a full disk said: $err"
done
# The same commands with room for their output exit 0.
"$cli" --program-folder "$prog" open "$prog/list.txt" >/dev/null || fail "open exits $?"
echo "cli output errors: ok"
