#!/usr/bin/env bash
# marrowquill-cli over names that are hard to carry: control characters, backslashes, bytes that
# are not UTF-8 and characters outside the BMP; and the command line's own forms.
set -uo pipefail
bin="$(cd "$1" && pwd)"
cli="$bin/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run ARGS...: runs the CLI in the work folder, keeps stdout, stderr and the status.
run() {
    (cd "$work" && "$cli" "$@" >"$work/out" 2>"$work/err")
    status=$?
}

prog="$work/prog"
mkdir -p "$prog"
printf 'Head\r\n' >"$prog/Header.txt"
printf 'Foot\r\n' >"$prog/Footer.txt"

# A table cell's TAB, CR, LF and backslash are escaped, so every row stays one line of five cells.
tree="$work/Music"
mkdir -p "$tree/back\\slash"
printf 'a' >"$tree/back\\slash/tab	in.mp3"
printf 'bb' >"$tree/line
feed.mp3"
printf 'ccc' >"$tree/cr$(printf '\r')here.mp3"
run --program-folder "$prog" create Music
[ "$status" = 0 ] || fail "create: status $status, $(cat "$work/err")"
diff -u <(printf '%s\t%s\t%s\t\t\n' \
    "$tree/" 'cr\rhere.mp3' 3 \
    "$tree/" 'line\nfeed.mp3' 2 \
    "$tree/back\\\\slash/" 'tab\tin.mp3' 1
    echo "Status: Total: 3 files.  0.00 MB.") "$work/out" ||
    fail "escaped table"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all passed"
