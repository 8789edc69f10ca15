#!/usr/bin/env bash
# The command-line front's open, search-name, search-disk and duplicates, run as a script would.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog/Data" "$work/lists"

# A list saved outside the program folder: its text file there, its companions in Data.
python3 - "$prog/Data/jazzl.dat" "$prog/Data/jazzs.dat" "$work/lists/jazz.txt" <<'PY'
import struct, sys
def text(s):
    b = s.encode("utf-8")
    return struct.pack("<H", len(b)) + b
def record(bitrate, label, folder, name, size):
    return text(bitrate) + text(label) + text(folder) + text(name) + struct.pack("<i", size)
records = [
    ("[128K]", "", "/music/a/", "Blue Train.mp3", 1048576),
    ("", "CD1", "/media/cd/", "blue in green.mp3", 524288),
    ("", "cd1", "/media/cd/", "So What.mp3", 100),
    ("", "CD10", "/media/cd10/", "Blue Train.mp3", 200),
    ("", "Rock ", "/media/rock/", "Naima.mp3", 300),
]
open(sys.argv[1], "wb").write(b"".join(record(*r) for r in records))
open(sys.argv[2], "wb").write(b"True\r\nFalse\r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\nmp3\r\n 0 \r\n 0 \r\n")
open(sys.argv[3], "wb").write(b"line one\r\nline two\r\n")
PY

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/cli_run.sh"

run open "$work/lists/jazz.txt"
[ "$status" -eq 0 ] || fail "open exits $status: $err"
expected="/media/cd/${tab}blue in green.mp3${tab}524288${tab}${tab}CD1
/music/a/${tab}Blue Train.mp3${tab}1048576${tab}[128K]${tab}
/media/cd10/${tab}Blue Train.mp3${tab}200${tab}${tab}CD10
/media/rock/${tab}Naima.mp3${tab}300${tab}${tab}Rock 
/media/cd/${tab}So What.mp3${tab}100${tab}${tab}cd1
Status: Total: 5 files.  1.50 MB."
[ "$out" = "$expected" ] || fail "open printed:
$out"
[ -z "$err" ] || fail "open wrote to stderr: $err"

run search-name "$work/lists/jazz.txt" "BLUE "
[ "$status" -eq 0 ] || fail "search-name exits $status"
[ "$(printf '%s\n' "$out" | cut -f2)" = "blue in green.mp3
Blue Train.mp3
Blue Train.mp3
Status: Total 3 matched file(s) found" ] || fail "search-name printed:
$out"

run search-name "$work/lists/jazz.txt" "media"
[ "$status" -eq 0 ] || fail "search-name without matches exits $status"
[ "$out" = "Status: Total 0 matched file(s) found" ] || fail "search-name without matches printed: $out"

run search-disk "$work/lists/jazz.txt" "cd1"
[ "$status" -eq 0 ] || fail "search-disk exits $status"
[ "$(printf '%s\n' "$out" | cut -f2,5)" = "blue in green.mp3${tab}CD1
So What.mp3${tab}cd1
Status: Done! Total: 2 files. Refresh to reload list." ] || fail "search-disk printed:
$out"

run search-disk "$work/lists/jazz.txt" "rock"
[ "$out" = "Status: Done! Total: 0 files. Refresh to reload list." ] || fail "search-disk rock printed: $out"

# An empty text or label is a cancelled input box: the opened list stays as Open shows it.
for command in search-name search-disk; do
    run "$command" "$work/lists/jazz.txt" ""
    [ "$status" -eq 0 ] || fail "$command with an empty answer exits $status"
    [ "$out" = "$expected" ] || fail "$command with an empty answer printed:
$out"
done

run duplicates "$work/lists/jazz.txt" 1
[ "$status" -eq 0 ] || fail "duplicates exits $status"
[ "$out" = "/music/a/${tab}Blue Train.mp3${tab}1048576${tab}[128K]${tab}
/media/cd10/${tab}Blue Train.mp3${tab}200${tab}${tab}CD10

Status: Found 1 possible duplicate(s)." ] || fail "duplicates 1 printed:
$out"

run duplicates "$work/lists/jazz.txt" 3
[ "$(printf '%s\n' "$out" | tail -n 1)" = "Status: Found 1 possible duplicate(s)." ] || fail "duplicates 3: $out"

# A text file without a data file: the message on stderr, status 1, no table.
printf 'x\r\n' >"$work/lists/notes.txt"
run search-name "$work/lists/notes.txt" "blue"
[ "$status" -eq 1 ] || fail "a missing data file exits $status"
[ "$err" = "Open A List: Data file not found. Can not open list." ] || fail "missing data file said: $err"
[ -z "$out" ] || fail "a failed open printed a table: $out"

# A missing settings file ends Open without a message box, but not with success.
mv "$prog/Data/jazzs.dat" "$work/jazzs.dat"
run open "$work/lists/jazz.txt"
[ "$status" -eq 1 ] || fail "an unreadable settings file exits $status"
[ -n "$err" ] || fail "an unreadable settings file said nothing"
mv "$work/jazzs.dat" "$prog/Data/jazzs.dat"

# A data file cut inside a record: every whole record, a warning, status 1.
cp "$prog/Data/jazzl.dat" "$work/whole.dat"
printf '\x06\x00[12' >>"$prog/Data/jazzl.dat"
run open "$work/lists/jazz.txt"
[ "$status" -eq 1 ] || fail "a damaged data file exits $status"
[[ "$err" == "Open A List: "*damaged* ]] || fail "a damaged data file said: $err"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "Status: Total: 5 files.  1.50 MB." ] || fail "damaged open printed: $out"
cp "$work/whole.dat" "$prog/Data/jazzl.dat"

# Usage errors.
for args in "open" "search-name $work/lists/jazz.txt" "duplicates $work/lists/jazz.txt 5" "search-disk a b c"; do
    run $args
    [ "$status" -eq 2 ] || fail "'$args' exits $status"
done
echo "ok"
