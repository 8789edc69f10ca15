#!/usr/bin/env bash
# tag-read, tag-write and tag-remove as a script sees them: output, messages and exit status.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
locked=""
cleanup() {
    [ -z "$locked" ] || chattr -i "$locked" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/program"
tag() { "$cli" --program-folder "$work/program" "$@"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
status() { # expected-status description command...
    local expected="$1" description="$2" actual=0
    shift 2
    "$@" >"$work/out" 2>"$work/err" || actual=$?
    [ "$actual" == "$expected" ] || fail "$description: exit status $actual, expected $expected ($(cat "$work/err"))"
}

mp3="$work/song.mp3"
head -c 1000 /dev/zero >"$mp3"

status 0 "reading a file without tag" tag tag-read "$mp3"
[ "$(cat "$work/out")" == "no tag" ] || fail "a file without tag prints: $(cat "$work/out")"

status 0 "writing" tag tag-write "$mp3" --artist "A" --genre "Blues"
status 0 "reading" tag tag-read "$mp3"
[ "$(sed -n 2p "$work/out")" == "Artist: A$(printf '%29s')" ] || fail "artist line: $(sed -n 2p "$work/out")"
[ "$(sed -n 1p "$work/out")" == "Title: $(printf '%30s')" ] || fail "a field not given is empty"
[ "$(sed -n 6p "$work/out")" == "Genre: Blues" ] || fail "genre line: $(sed -n 6p "$work/out")"

status 2 "an unknown option" tag tag-write "$mp3" --track 5
status 2 "an option without value" tag tag-write "$mp3" --title
status 2 "tag-read without file" tag tag-read
status 2 "tag-remove with two files" tag tag-remove "$mp3" "$mp3"

status 1 "writing a missing file" tag tag-write "$work/missing.mp3" --title x
[ ! -e "$work/missing.mp3" ] || fail "writing a missing file created it"
status 0 "removing from a missing file" tag tag-remove "$work/missing.mp3"

status 0 "removing" tag tag-remove "$mp3"
status 0 "reading a removed tag" tag tag-read "$mp3"
[ "$(cat "$work/out")" == "no tag" ] || fail "a removed tag prints: $(cat "$work/out")"
[ "$(stat -c %s "$mp3")" == 1000 ] || fail "removing left the tag's 128 bytes: $(stat -c %s "$mp3")"

# A file even root cannot write: the access failure is the window's message and status 1.
if chattr +i "$mp3" 2>/dev/null; then
    locked="$mp3"
    status 1 "writing an immutable file" tag tag-write "$mp3" --title x
    [ "$(cat "$work/err")" == "ID3 Tag Editor: File access error." ] || fail "message: $(cat "$work/err")"
    chattr -i "$mp3"
    locked=""
else
    echo "chattr +i is not possible here; the access failure is shown by test_id3"
fi
echo ok
