#!/usr/bin/env bash
# marrowquill-cli delete-file, rename-file and save-copy, run as a script would: what they print,
# their exit status, and the files they leave.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
music="$work/music/"
mkdir -p "$prog/Data" "$music"
printf 'xx' >"$music/banana.mp3"
printf 'yyy' >"$music/a.mp3"
printf 'zzzz' >"$music/c.mp3"
# Program settings: one sorted list without header, footer or bit rates.
printf 'True\r\nFalse\r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\nmp3\r\n 0 \r\n 0 \r\n' >"$prog/Data/lists.dat"

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/cli_run.sh"
list="$prog/list.txt"

run create "$music"
[ "$status" -eq 0 ] || fail "create exits $status: $err"

# Without --yes the question is answered Cancel: nothing changes.
before="$(cat "$list")"
run delete-file "$list" "$music" a.mp3
[ "$status" -eq 0 ] || fail "delete-file without --yes exits $status"
[ "$err" = "Delete File: Are you sure to delete \"${music}a.mp3\" from disk and list?" ] || fail "delete-file asked: $err"
[ -f "$music/a.mp3" ] || fail "delete-file without --yes deleted the file"
[ "$(cat "$list")" = "$before" ] || fail "delete-file without --yes changed the list"

run delete-file "$list" "$music" a.mp3 --yes
[ "$status" -eq 0 ] || fail "delete-file exits $status: $err"
[ ! -e "$music/a.mp3" ] || fail "delete-file left the file"
[ "$out" = "${music}${tab}banana.mp3${tab}2${tab}${tab}
${music}${tab}c.mp3${tab}4${tab}${tab}
Status: File has been deleted. List updated. Hit Refresh to reload." ] || fail "delete-file printed:
$out"
grep -q "^${music}a.mp3" "$list" && fail "the list still names a.mp3"
grep -q "^Total: 2 files, 0.00 MB\. List updated on " "$list" || fail "no new summary line: $(cat "$list")"

# A row the list does not have.
run delete-file "$list" "$music" a.mp3 --yes
[ "$status" -eq 1 ] || fail "delete-file of a missing row exits $status"
[ -n "$err" ] || fail "delete-file of a missing row said nothing"

# Onto an existing name: refused without --replace, done with it.
run rename-file "$list" "$music" banana.mp3 c.mp3 --yes
[ "$status" -eq 0 ] || fail "rename-file without --replace exits $status"
[ "$(cat "$music/c.mp3")" = zzzz ] || fail "rename-file replaced c.mp3 unasked"
[ -f "$music/banana.mp3" ] || fail "rename-file without --replace renamed"

run rename-file "$list" "$music" banana.mp3 'b|c.mp3' --yes
[ "$status" -eq 1 ] || fail "an illegal name exits $status"
[ "$(tail -n1 "$work/err")" = "Rename File: File name can not contain illegal characters." ] || fail "illegal name: $err"

run rename-file "$list" "$music" banana.mp3 ../b.mp3 --yes
[ "$status" -eq 1 ] || fail "a name out of the folder exits $status"
[ -f "$music/banana.mp3" ] || fail "a name out of the folder moved the file"

run rename-file "$list" "${music%/}" banana.mp3 Banana.mp3 --yes
[ "$status" -eq 0 ] || fail "rename-file exits $status: $err"
[ -f "$music/Banana.mp3" ] && [ ! -e "$music/banana.mp3" ] || fail "rename-file did not rename"
grep -q "^${music}Banana.mp3     2"$'\r'"\$" "$list" || fail "the list has no Banana.mp3 line: $(cat "$list")"
[ "$(printf '%s\n' "$out" | tail -n1)" = "Status: File on disk has been renamed, list updated." ] || fail "rename-file printed:
$out"

# Save a copy: the three files, once; a second time the name is taken.
run save-copy "$list" "$work/keep"
[ "$status" -eq 0 ] || fail "save-copy exits $status: $err"
cmp -s "$list" "$work/keep.txt" || fail "the copied list differs"
cmp -s "$prog/Data/listl.dat" "$prog/Data/keepl.dat" || fail "the copied data file differs"
cmp -s "$prog/Data/lists.dat" "$prog/Data/keeps.dat" || fail "the copied settings file differs"
printf 'mine' >"$prog/Data/otherl.dat"
run save-copy "$list" "$work/other.txt"
[ "$status" -eq 1 ] || fail "save-copy over another list's data file exits $status"
[ "$err" = "Save A Copy As: File name already exist, please choose another name." ] || fail "save-copy said: $err"
[ ! -e "$work/other.txt" ] || fail "save-copy made a list over another one"
[ "$(cat "$prog/Data/otherl.dat")" = mine ] || fail "save-copy wrote over another list's data file"

# Later edits change the copy only.
original="$(cat "$list")"
run delete-file "$work/keep.txt" "$music" c.mp3 --yes
[ "$status" -eq 0 ] || fail "delete-file on the copy exits $status: $err"
[ "$(cat "$list")" = "$original" ] || fail "an edit of the copy changed the original list"
grep -q "c.mp3" "$work/keep.txt" && fail "the copy still names c.mp3"
echo "cli single edits: ok"
