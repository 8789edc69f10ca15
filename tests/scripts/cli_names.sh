#!/usr/bin/env bash
# marrowquill-cli over names that are hard to carry: control characters, backslashes, bytes that
# are not UTF-8 and characters outside the BMP; and the command line's own forms.
set -uo pipefail
# shellcheck source=lib/counted_failures.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/counted_failures.sh"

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

# The list text file has one line per file: a control character is written as "?".
tail -n +2 "$prog/list.txt" | head -n 3 | tr -d '\r' >"$work/lines"
diff -u <(printf '%s\n' "$tree/back\\slash/tab?in.mp3     1" "$tree/cr?here.mp3     3" "$tree/line?feed.mp3     2") \
    "$work/lines" || fail "list lines"
[ "$(grep -c '^Total: ' "$prog/list.txt")" = 1 ] || fail "one summary line"

# Names that are not UTF-8 (an old Latin-1 disk), a folder of such a name, a character outside the
# BMP: catalogued under their own bytes, in the data file and the list, opened again, searched and
# found as duplicates. The header is copied byte for byte.
old="$work/Old"
mkdir -p "$old/Caf$(printf '\351')" "$old/Two"
printf 'a' >"$old/Caf$(printf '\351')/d$(printf '\351')j$(printf '\340') vu.mp3"
printf 'bb' >"$old/Two/d$(printf '\351')j$(printf '\340') vu.mp3"
printf 'ccc' >"$old/Two/clef 𝄞.mp3"
printf 'Caf\351 list\r\n' >"$prog/Header.txt"
run --program-folder "$prog" create Old
[ "$status" = 0 ] || fail "create old: status $status, $(cat "$work/err")"
cmp -s <(printf 'Caf\351 list\r\n') <(head -n 1 "$prog/list.txt") || fail "header bytes: $(head -n 1 "$prog/list.txt" | od -c)"
grep -aq "^$old/Caf$(printf '\351')/d$(printf '\351')j$(printf '\340') vu.mp3     1"$'\r'"\$" "$prog/list.txt" ||
    fail "Latin-1 line: $(od -c "$prog/list.txt" | head)"
grep -aq "Caf$(printf '\351')/" "$prog/Data/listl.dat" || fail "data file bytes"
expected_table="$(printf '%s\t%s\t%s\t\t\n' \
    "$old/Two/" "clef 𝄞.mp3" 3 \
    "$old/Caf$(printf '\351')/" "d$(printf '\351')j$(printf '\340') vu.mp3" 1 \
    "$old/Two/" "d$(printf '\351')j$(printf '\340') vu.mp3" 2)"
cmp -s <(printf '%s\n' "$expected_table" | LC_ALL=C sort) <(head -n 3 "$work/out" | LC_ALL=C sort) ||
    fail "table bytes: $(od -c "$work/out" | head -20)"
run --program-folder "$prog" open "$prog/list.txt"
cmp -s <(printf '%s\n' "$expected_table" | LC_ALL=C sort) <(head -n 3 "$work/out" | LC_ALL=C sort) ||
    fail "open: $(cat "$work/out" "$work/err")"
run --program-folder "$prog" search-name "$prog/list.txt" "j$(printf '\340') vu"
[ "$(grep -c "j$(printf '\340') vu" "$work/out")" = 2 ] || fail "search: $(cat "$work/out" "$work/err")"
run --program-folder "$prog" duplicates "$prog/list.txt" 1
[ "$(head -n 1 "$work/out" | cut -f 2)" = "d$(printf '\351')j$(printf '\340') vu.mp3" ] || fail "duplicates: $(cat "$work/out")"
[ "$(tail -n 1 "$work/out")" = "Status: Found 1 possible duplicate(s)." ] || fail "duplicates: $(tail -n 1 "$work/out")"

# Rename Selected Item and Delete Selected Item reach such names, and edit the line written for them.
run --program-folder "$prog" rename-file "$prog/list.txt" "$old/Caf$(printf '\351')/" "d$(printf '\351')j$(printf '\340') vu.mp3" "d$(printf '\351')j$(printf '\340') vu 2.mp3" --yes
[ "$status" = 0 ] || fail "rename-file: status $status, $(cat "$work/err")"
[ -e "$old/Caf$(printf '\351')/d$(printf '\351')j$(printf '\340') vu 2.mp3" ] || fail "rename-file did not rename: $(ls "$old/Caf$(printf '\351')")"
# Messages are printed in the system codec too: the question names the file by its bytes.
grep -aqF "Rename File: Are you sure to rename \"$old/Caf$(printf '\351')/d$(printf '\351')j$(printf '\340') vu.mp3\" ?" "$work/err" ||
    fail "question bytes: $(od -c "$work/err" | head)"
grep -aq "^$old/Caf$(printf '\351')/d$(printf '\351')j$(printf '\340') vu 2.mp3     1"$'\r'"\$" "$prog/list.txt" || fail "renamed line"
run --program-folder "$prog" delete-file "$prog/list.txt" "$old/Two/" "d$(printf '\351')j$(printf '\340') vu.mp3" --yes
[ "$status" = 0 ] || fail "delete-file: status $status, $(cat "$work/err")"
[ -e "$old/Two/d$(printf '\351')j$(printf '\340') vu.mp3" ] && fail "delete-file did not delete"
grep -aq "^$old/Two/d" "$prog/list.txt" && fail "deleted line kept"
# A name with a line feed: the edits find the line written with "?" and leave every other line.
lf="$work/Lf"
mkdir -p "$lf"
printf 'a' >"$lf/one
two.mp3"
printf 'b' >"$lf/one.mp3"
printf 'c' >"$lf/two.mp3"
run --program-folder "$prog" create Lf
run --program-folder "$prog" delete-file "$prog/list.txt" "$lf/" "one
two.mp3" --yes
[ "$status" = 0 ] || fail "delete-file of a name with a line feed: status $status, $(cat "$work/err")"
tail -n +2 "$prog/list.txt" | head -n 2 | tr -d '\r' >"$work/lines"
diff -u <(printf '%s\n' "$lf/one.mp3     1" "$lf/two.mp3     1") "$work/lines" || fail "line edit of a name with a line feed"

# The options before the command come in any order.
printf '%s\t%s\n' "$old/Two" fixed >"$work/volumes.txt"
run --program-folder "$prog" --volumes "$work/volumes.txt" open "$prog/list.txt"
cp "$work/out" "$work/in order"
run --volumes "$work/volumes.txt" --program-folder "$prog" open "$prog/list.txt"
[ "$status" = 0 ] || fail "options in another order: status $status, $(cat "$work/err")"
cmp -s "$work/out" "$work/in order" || fail "options in another order: $(cat "$work/out")"

finish
