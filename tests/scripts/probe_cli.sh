#!/usr/bin/env bash
# `marrowquill-cli probe`: one line per file, the text, a TAB and the path as given; a file that
# cannot be read gets a "Probe: " line on standard error, the rest are still probed, exit status 1.
set -euo pipefail
cli="$(cd "$1" && pwd)/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}
frame() { # HEADER_OCTAL LENGTH: one MPEG frame, zeros after its 4 header bytes
    printf "$1"
    head -c "$(($2 - 4))" /dev/zero
}

{ frame '\377\373\220\000' 417; frame '\377\373\220\000' 417; } >"first one.mp3"
{ frame '\377\373\300\000' 731; frame '\377\373\300\000' 731; } >second.MP3
printf 'no audio here' >third.mp3
mkdir folder.mp3
mkfifo pipe.mp3

status=0
"$cli" --program-folder "$work/program" probe "first one.mp3" missing.mp3 second.MP3 folder.mp3 third.mp3 \
    >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
printf '[128K]\tfirst one.mp3\n[224K]\tsecond.MP3\n[unknown]\tthird.mp3\n' >want.txt
diff want.txt out.txt || fail "standard output differs"
[ "$(wc -l <err.txt)" -eq 2 ] || fail "expected two error lines: $(cat err.txt)"
grep -q '^Probe: .*missing\.mp3' err.txt || fail "no line for the missing file: $(cat err.txt)"
grep -q '^Probe: .*folder\.mp3' err.txt || fail "no line for the folder: $(cat err.txt)"

# A named pipe with no writer must not stop the probe.
status=0
timeout 20 "$cli" --program-folder "$work/program" probe pipe.mp3 third.mp3 >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "named pipe: exit status $status, expected 1"
grep -q '^Probe: .*pipe\.mp3' err.txt || fail "no line for the named pipe: $(cat err.txt)"
grep -q 'third\.mp3' out.txt || fail "the file after the named pipe was not probed"

status=0
"$cli" --program-folder "$work/program" probe "first one.mp3" >out.txt || status=$?
[ "$status" -eq 0 ] || fail "exit status $status for a readable file"

status=0
"$cli" --program-folder "$work/program" probe >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "no file: exit status $status, expected 2"
echo "probe command: ok"
