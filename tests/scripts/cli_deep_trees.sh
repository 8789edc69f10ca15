#!/usr/bin/env bash
# marrowquill-cli create on a tree deeper than the longest path the system takes in one call
# (PATH_MAX), in both styles and with bit rates, and on folders its user may not read: every file
# is listed, and the folders that could not be read are counted in one line on standard error.
set -uo pipefail
# shellcheck source=lib/counted_failures.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/counted_failures.sh"

# The command as an ordinary user: as root, permission bits stop nothing.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
    else
        "$@"
    fi
}

# run PROGRAM_FOLDER ARGS...: runs the CLI as an ordinary user, keeps stdout, stderr and the status.
run() {
    local folder="$1"
    shift
    [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$work"
    (cd "$work" && as_user "$cli" --program-folder "$folder" "$@" >"$work/out" 2>"$work/err")
    status=$?
}

# style_settings single|folders RATES: one sorted list or a block a folder, path and size, bit
# rates when RATES is 1, no header or footer, the summary.
style_settings() {
    mkdir -p "$prog/Data"
    local single=True folders=False
    [ "$1" = folders ] && single=False folders=True
    printf '%s\r\n' $single $folders " 1 " " 1 " " $2 " " 0 " " 1 " mp3 " 0 " " 0 " >"$prog/Data/lists.dat"
}

# 30 levels of 180-byte names, 5,430 bytes below the tree; a song of four 128 kbit/s frames in each.
python3 - "$work/Deep" <<'PY' || fail "the deep tree could not be made"
import os, sys
os.mkdir(sys.argv[1])
at = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
frame = b"\xff\xfb\x90\x00" + bytes(413)
for level in range(30):
    os.mkdir("d" * 180, dir_fd=at)
    below = os.open("d" * 180, os.O_RDONLY | os.O_DIRECTORY, dir_fd=at)
    os.close(at)
    at = below
    song = os.open("song.mp3", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=at)
    os.write(song, frame * 4)
    os.close(song)
PY
deepest="$work/Deep"
for ((level = 0; level < 30; level++)); do deepest+="/$(printf 'd%.0s' $(seq 180))"; done
prog="$work/prog"
mkdir -p "$prog"

for style in single folders; do
    style_settings "$style" 1
    run "$prog" create Deep
    [ "$status" = 0 ] || fail "$style: status $status, $(cat "$work/err")"
    [ -s "$work/err" ] && fail "$style: printed $(cat "$work/err")"
    [ "$(tail -n 1 "$work/out")" = "Status: Total: 30 files.  0.05 MB." ] || fail "$style: $(tail -n 1 "$work/out")"
    [ "$(grep -c $'\tsong.mp3\t1668\t\\[128K\\]\t' "$work/out")" = 30 ] || fail "$style: the table's rows"
    grep -qxF "$deepest/song.mp3     1668     [128K]"$'\r' "$prog/list.txt" || fail "$style: the deepest line"
    [ "$(grep -c 'song.mp3     1668     \[128K\]' "$prog/list.txt")" = 30 ] || fail "$style: the list's lines"
done
# The probe alone, by the full path.
[ "$(as_user "$cli" --program-folder "$prog" probe "$deepest/song.mp3")" = "[128K]	$deepest/song.mp3" ] ||
    fail "probe of the deepest song"

# Two folders its user may not enter, one below another folder: counted once each, on standard error
# only; standard output is what the same tree without them gives.
tunes="$work/Tunes"
mkdir -p "$tunes/Locked/Inner" "$tunes/Sub/Locked"
printf 'a' >"$tunes/one.mp3"
printf 'b' >"$tunes/Locked/two.mp3"
printf 'c' >"$tunes/Locked/Inner/three.mp3"
printf 'd' >"$tunes/Sub/four.mp3"
printf 'e' >"$tunes/Sub/Locked/five.mp3"
chmod 000 "$tunes/Locked" "$tunes/Sub/Locked"
for style in single folders; do
    style_settings "$style" 0
    run "$prog" create Tunes
    [ "$status" = 0 ] || fail "unreadable, $style: status $status"
    [ "$(cat "$work/err")" = "marrowquill-cli: 2 folders could not be read" ] ||
        fail "unreadable, $style: stderr $(cat "$work/err")"
    cp "$work/out" "$work/out-$style"
done
chmod 700 "$tunes/Locked" "$tunes/Sub/Locked"
rm -rf "$tunes/Locked" "$tunes/Sub/Locked"
for style in single folders; do
    style_settings "$style" 0
    run "$prog" create Tunes
    [ -s "$work/err" ] && fail "readable, $style: printed $(cat "$work/err")"
    cmp -s "$work/out" "$work/out-$style" || fail "$style: stdout differs: $(diff "$work/out-$style" "$work/out")"
done
# One folder: the singular.
mkdir -p "$tunes/Locked"
chmod 000 "$tunes/Locked"
run "$prog" create Tunes
[ "$(cat "$work/err")" = "marrowquill-cli: 1 folder could not be read" ] || fail "one unreadable: $(cat "$work/err")"
chmod 700 "$tunes/Locked"

finish
