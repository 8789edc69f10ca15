#!/usr/bin/env bash
# marrowquill-cli create, end to end: the files it leaves in the program folder, what it prints
# and its exit status.
set -uo pipefail
# shellcheck source=lib/counted_failures.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/counted_failures.sh"

# expect_file FILE LINE...: the file holds exactly these lines, each ended by CR LF.
expect_file() {
    local file="$1"
    shift
    local expected="$work/expected"
    : >"$expected"
    local line
    for line in "$@"; do
        printf '%s\r\n' "$line" >>"$expected"
    done
    cmp -s "$expected" "$file" || fail "$file differs: $(diff <(cat -A "$expected") <(cat -A "$file") | head -20)"
}

# run PROGRAM_FOLDER ARGS...: runs the CLI, keeps stdout, stderr and the status.
run() {
    local folder="$1"
    shift
    (cd "$work" && "$cli" --program-folder "$folder" "$@" >"$work/out" 2>"$work/err")
    status=$?
}

settings() { # settings FOLDER LINE...: the program settings file
    mkdir -p "$1/Data"
    local folder="$1"
    shift
    printf '%s\r\n' "$@" >"$folder/Data/lists.dat"
}

sep="$(printf '=%.0s' $(seq 73))"
tree="$work/Music"
mkdir -p "$tree/Rock/Queen" "$tree/Jazz" "$tree/.hidden" "$tree/Rock/album.mp3"
printf 'aaaa' >"$tree/Rock/Queen/Bohemian.MP3"
printf 'bb' >"$tree/Rock/a.mp3"
printf 'c' >"$tree/Rock/.secret.mp3"
printf 'dddddd' >"$tree/Jazz/Café – Ñu.Mp3"
printf 'e' >"$tree/Jazz/readme.txt"
printf 'f' >"$tree/.hidden/hidden.mp3"
printf 'g' >"$tree/Rock/album.mp3/inside.mp3"

# A fresh program folder: start-up makes Data and the default settings.
prog="$work/prog"
mkdir -p "$prog"
printf 'My Music\r\n\r\nAll of it\r\n' >"$prog/Header.txt"
printf '\r\nThe end\r\n' >"$prog/Footer.txt"
run "$prog" create Music
[ "$status" = 0 ] || fail "create: status $status, $(cat "$work/err")"
expect_file "$prog/Data/lists.dat" True False " 1 " " 1 " " 0 " " 1 " " 1 " mp3 " 0 " " 0 "
[ -s "$work/err" ] && fail "create printed messages: $(cat "$work/err")"
head -n 9 "$prog/list.txt" | tr -d '\r' >"$work/list"
diff -u <(printf '%s\n' "My Music" "" "All of it" "$tree/Jazz/Café – Ñu.Mp3     6" \
    "$tree/Rock/a.mp3     2" "$tree/Rock/album.mp3/inside.mp3     1" "$tree/Rock/Queen/Bohemian.MP3     4" \
    "" "$sep") "$work/list" || fail "single list"
tail -n 3 "$prog/list.txt" | head -n 1 | grep -Eq $'^Total: 4 files, 0\\.00 MB\\.  List created on .+\r$' ||
    fail "summary line: $(tail -n 3 "$prog/list.txt" | head -n 1)"
[ "$(tail -n 2 "$prog/list.txt")" = $'\r\nThe end\r' ] || fail "footer"
diff -u <(printf '%s\t%s\t%s\t\t\n' "$tree/Rock/" a.mp3 2 "$tree/Rock/Queen/" Bohemian.MP3 4 \
    "$tree/Jazz/" "Café – Ñu.Mp3" 6 "$tree/Rock/album.mp3/" inside.mp3 1
    echo "Status: Total: 4 files.  0.00 MB.") "$work/out" || fail "table"
[ -e "$prog/list.html" ] || [ -e "$prog/Playlist.m3u" ] && fail "html or playlist written unasked"
data_size=$(stat -c %s "$prog/Data/listl.dat")
# Twelve bytes a record plus its texts: the directories, names and nothing else.
expected_size=$((4 * 12 + ${#tree} * 4 + $(printf '%s' "/Rock//Rock/Queen//Jazz//Rock/album.mp3/a.mp3Bohemian.MP3Café – Ñu.Mp3inside.mp3" | wc -c)))
[ "$data_size" = "$expected_size" ] || fail "data file size $data_size, expected $expected_size"

# By folders, two roots with and without their separator and the same root twice, which adds
# nothing; path off.
settings "$prog" False True " 0 " " 1 " " 0 " " 1 " " 0 " mp3 " 1 " " 0 "
run "$prog" create Music/Jazz/ "$tree/Rock" Music/Jazz
[ "$status" = 0 ] || fail "by folders: status $status"
expect_file "$prog/list.txt" "My Music" "All of it" "$tree/Jazz/" "$sep" "Café – Ñu.Mp3     6" \
    "" "$tree/Rock/" "$sep" "a.mp3     2" "" "$tree/Rock/album.mp3/" "$sep" "inside.mp3     1" \
    "" "$tree/Rock/Queen/" "$sep" "Bohemian.MP3     4" "" "The end"
[ "$(tail -n 1 "$work/out")" = "Status: Total: 4 files.  0.00 MB." ] || fail "by folders status: $(tail -n 1 "$work/out")"
# The page shows the same lines, escaped.
[ "$(sed -n 8p "$prog/list.html")" = $'<br>My Music\r' ] || fail "html line 8"
[ "$(wc -l <"$prog/list.html")" = $((7 + 19)) ] || fail "html lines: $(wc -l <"$prog/list.html")"
# A standards parser takes the page's charset from its head, guessing nothing: the accented name
# reads as itself (without the declaration it would read the bytes as windows-1252: "CafÃ©").
python3 - "$prog/list.html" <<'PY' || fail "the page does not read as UTF-8 by its own declaration"
import html.parser, sys
raw = open(sys.argv[1], "rb").read()
class Head(html.parser.HTMLParser):
    charset = None
    def handle_starttag(self, tag, attrs):
        if tag == "meta" and self.charset is None:
            self.charset = dict(attrs).get("charset")
head = Head()
head.feed(raw.decode("ascii", "replace"))
assert head.charset == "utf-8", head.charset
assert "Café – Ñu.Mp3" in raw.decode(head.charset), "name not found"
PY

# Playlist: paths only, a byte copy of the list. The footer check comes before the playlist shape.
settings "$prog" True False " 1 " " 1 " " 0 " " 1 " " 1 " mp3 " 0 " " 1 "
mv "$prog/Footer.txt" "$prog/Footer.away"
cp "$prog/list.txt" "$work/before.txt"
run "$prog" create Music
[ "$status" = 1 ] || fail "footer missing: status $status"
[ "$(cat "$work/err")" = "Create List: Footer Text not found." ] || fail "footer message: $(cat "$work/err")"
cmp -s "$work/before.txt" "$prog/list.txt" || fail "footer missing changed list.txt"
mv "$prog/Footer.away" "$prog/Footer.txt"
run "$prog" create Music
[ "$status" = 0 ] || fail "playlist: status $status"
expect_file "$prog/Playlist.m3u" "$tree/Jazz/Café – Ñu.Mp3" "$tree/Rock/a.mp3" "$tree/Rock/album.mp3/inside.mp3" \
    "$tree/Rock/Queen/Bohemian.MP3"
cmp -s "$prog/Playlist.m3u" "$prog/list.txt" || fail "playlist is not a copy of list.txt"

# A folder that does not exist: the recovery message, the old files whole.
cp "$prog/list.txt" "$work/before.txt"
cp "$prog/Data/listl.dat" "$work/before.dat"
run "$prog" create Music/none
[ "$status" = 1 ] || fail "missing folder: status $status"
[ "$(cat "$work/err")" = "Create List: Bad file name error. Please make sure disk is in the drive(s) selected." ] ||
    fail "missing folder message: $(cat "$work/err")"
cmp -s "$work/before.txt" "$prog/list.txt" && cmp -s "$work/before.dat" "$prog/Data/listl.dat" ||
    fail "a failed create changed the old list"

run "$prog" create ""
[ "$status" = 1 ] || fail "empty path: status $status"
[ "$(cat "$work/err")" = "Create List: No path selected. Click on Add button to select drive or folder." ] ||
    fail "empty path message: $(cat "$work/err")"
# No path at all is the same empty batch, not a usage error.
run "$prog" create
[ "$status" = 1 ] || fail "no path: status $status"
[ "$(cat "$work/err")" = "Create List: No path selected. Click on Add button to select drive or folder." ] ||
    fail "no path message: $(cat "$work/err")"

finish
