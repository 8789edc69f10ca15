#!/usr/bin/env bash
# Tags on the command line: a folder of real MP3, FLAC, Ogg, Opus and M4A files catalogued with
# --tags, shown with tag columns, searched by field, paired by song, counted and exported as CSV,
# every value checked against what mutagen reads from the same files.
set -euo pipefail
cli="$1/marrowquill-cli"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
music="$work/music"
mkdir -p "$prog/Data" "$music"
cp "$1/Header.txt" "$1/Footer.txt" "$prog/"
printf 'True\r\nFalse\r\n 1 \r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\nmp3;flac;ogg;opus;m4a\r\n 0 \r\n 0 \r\n' >"$prog/Data/lists.dat"
/usr/bin/python3 "$here/../tags/make_audio.py" "$music" >"$work/mutagen.json"

# shellcheck source=lib/cli_run.sh
source "$here/lib/cli_run.sh"
columns=name,title,artist,album,albumartist,track,disc,year,genre,length,audiobitrate,samplerate,channels,format,bitrate

run create "$music" --tags
[ "$status" -eq 0 ] || fail "create --tags exits $status: $err"
[ -z "$err" ] || fail "create --tags wrote to stderr: $err"
[ "$(printf '%s\n' "$out" | grep -c mp3)" -eq 6 ] || fail "create catalogued: $out"

run open "$prog/list.txt" --columns "$columns"
[ "$status" -eq 0 ] || fail "open --columns exits $status: $err"
printf '%s\n' "$out" >"$work/columns.txt"
/usr/bin/python3 - "$work/mutagen.json" "$work/columns.txt" <<'PY' || fail "the columns disagree with mutagen"
import json, sys
want = json.load(open(sys.argv[1]))
lines = open(sys.argv[2], encoding="utf-8").read().splitlines()
assert lines[-1].startswith("Status: Total: 12 files."), lines[-1]
bad = []
for line in lines[:-1]:
    (name, title, artist, album, albumartist, track, disc, year, genre, length, abr, rate, channels,
     fmt, bitrate) = line.split("\t")
    w = want[name]
    if not w["readable"]:
        if any((title, artist, album, track, year, length, abr, fmt)):
            bad.append(f"{name}: an unreadable file shows {line!r}")
        continue
    def part(n, t):
        return "" if not n and not t else (f"{n}/{t}" if t else str(n))
    expect = {"title": w["title"], "artist": w["artist"], "album": w["album"],
              "albumartist": w["albumartist"], "genre": w["genre"], "format": w["format"],
              "track": part(w["track"], w["tracktotal"]), "disc": part(w["disc"], w["disctotal"]),
              "year": str(w["year"]) if w["year"] else "", "samplerate": str(w["samplerate"]),
              "channels": str(w["channels"])}
    got = {"title": title, "artist": artist, "album": album, "albumartist": albumartist, "genre": genre,
           "format": fmt, "track": track, "disc": disc, "year": year, "samplerate": rate,
           "channels": channels}
    for key in expect:
        if expect[key] != got[key]:
            bad.append(f"{name}: {key} is {got[key]!r}, mutagen reads {expect[key]!r}")
    if abs(int(length) - w["length"]) > 1:
        bad.append(f"{name}: length {length} against {w['length']}")
    # A file of another format than MP3 takes its Bit Rate cell from the audio.
    if fmt != "MP3" and bitrate != f"[{abr}K]":
        bad.append(f"{name}: Bit Rate {bitrate!r} with an audio bit rate of {abr}")
if bad:
    print("\n".join(bad), file=sys.stderr)
    sys.exit(1)
PY

# Field terms: a phrase, a range, a bare AND; and a plain term searches the names.
run query "$prog/list.txt" 'artist:"plastic bertrand"' AND year:1970..1979
[ "$status" -eq 0 ] || fail "query exits $status: $err"
[ "$(printf '%s\n' "$out" | cut -f2)" = "id3v23.mp3
id3v24.mp3
Status: Total 2 matched file(s) found" ] || fail "query printed: $out"
run query "$prog/list.txt" format:OPUS length:\<4
[ "$(printf '%s\n' "$out" | cut -f2)" = "song.opus
Status: Total 1 matched file(s) found" ] || fail "query format/length printed: $out"
run query "$prog/list.txt" year:\>1976 ID3
[ "$(printf '%s\n' "$out" | cut -f2)" = "id3v23.mp3
Status: Total 1 matched file(s) found" ] || fail "query with a name term printed: $out"
for term in 'year:abc..' 'length:>ten' 'artst:abba' 'title:>3'; do
    run query "$prog/list.txt" "$term"
    [ "$status" -eq 1 ] || fail "query $term exits $status"
    case "$err" in *"'$term'"*) ;; *) fail "query $term told: $err" ;; esac
done

# Same Song: the Ogg, Opus and FLAC files hold one song; the two MP3 files of one title another.
run duplicates "$prog/list.txt" 4
[ "$status" -eq 0 ] || fail "duplicates 4 exits $status: $err"
pairs="$(printf '%s\n' "$out" | cut -f2 | paste -sd' ')"
for pair in "song.flac song.ogg" "song.flac song.opus" "song.ogg song.opus" "id3v23.mp3 id3v24.mp3"; do
    a="${pair% *}"; b="${pair#* }"
    printf '%s\n' "$out" | cut -f2 | paste -d' ' - - - | grep -qx "$a $b \|$b $a " ||
        fail "duplicates 4 lacks the pair $pair: $pairs"
done
[ "$(printf '%s\n' "$out" | tail -1)" = "Status: Found 4 possible duplicate(s)." ] || fail "duplicates 4: $out"

run stats "$prog/list.txt"
[ "$status" -eq 0 ] || fail "stats exits $status: $err"
printf '%s\n' "$out" | grep -qx "\[formats\]" || fail "stats printed: $out"
printf '%s\n' "$out" | grep -qx "MP3${tab}5${tab}[0-9]*" || fail "stats counts the MP3 files wrong: $out"
printf '%s\n' "$out" | grep -qx "unknown${tab}3${tab}20060" || fail "stats counts the unreadable files wrong: $out"
printf '%s\n' "$out" | grep -qx "1979${tab}3${tab}[0-9]*" || fail "stats counts 1979 wrong: $out"

# The CSV holds what open --columns shows, parsed by Python's csv.
run export-csv "$prog/list.txt" "$work/list.csv" --columns "$columns"
[ "$status" -eq 0 ] || fail "export-csv exits $status: $err"
head -c 3 "$work/list.csv" | grep -q $'^\xef\xbb\xbf' && fail "the CSV starts with a byte order mark"
/usr/bin/python3 - "$work/list.csv" "$work/columns.txt" "$columns" <<'PY' || fail "the CSV is not the table"
import csv, sys
raw = open(sys.argv[1], "rb").read()
assert raw.count(b"\r\n") == raw.count(b"\n"), "rows end in CR LF"
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
assert rows[0] == sys.argv[3].split(","), rows[0]
shown = [line.split("\t") for line in open(sys.argv[2], encoding="utf-8").read().splitlines()[:-1]]
assert rows[1:] == shown, (rows[1:], shown)
PY

# A tag changed in place is read again by the next Update; the others come from the cache.
/usr/bin/python3 -c "
import sys; from mutagen.flac import FLAC
f = FLAC(sys.argv[1]); f['title'] = 'New, \"quoted\" title'; f.save()" "$music/song.flac"
printf '%s\tfixed\n' "$music" >"$work/volumes"
set +e
"$cli" --program-folder "$prog" --volumes "$work/volumes" update "$prog/list.txt" --tags >/dev/null 2>"$work/err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "update --tags exits $status: $(cat "$work/err")"
run open "$prog/list.txt" --columns name,title
printf '%s\n' "$out" | grep -qx "song.flac${tab}New, \"quoted\" title" || fail "update did not read the new tag: $out"
run export-csv "$prog/list.txt" "$work/two.csv" --columns name,title
grep -q '^song.flac,"New, ""quoted"" title"'$'\r''$' "$work/two.csv" || fail "the CSV quotes: $(cat "$work/two.csv")"

# A name that is not UTF-8 (a Latin-1 disk) keeps its tags: the cache holds the name's own bytes.
cp "$music/song.ogg" "$music/caf"$'\xe9'".ogg"
set +e
"$cli" --program-folder "$prog" --volumes "$work/volumes" update "$prog/list.txt" --tags >/dev/null 2>"$work/err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "update --tags with a Latin-1 name exits $status: $(cat "$work/err")"
run open "$prog/list.txt" --columns name,format,year
printf '%s\n' "$out" | grep -qax "caf"$'\xe9'".ogg${tab}Vorbis${tab}1979" || fail "the Latin-1 name lost its tags: $out"

# A file renamed through the list keeps its tags without another pass, the Latin-1 name too.
run rename-file "$prog/list.txt" "$music/" "caf"$'\xe9'".ogg" "renamed caf"$'\xe9'".ogg" --yes
[ "$status" -eq 0 ] || fail "rename-file exits $status: $err"
run open "$prog/list.txt" --columns name,format,year
printf '%s\n' "$out" | grep -qax "renamed caf"$'\xe9'".ogg${tab}Vorbis${tab}1979" || fail "the renamed file lost its tags: $out"

# A database of a newer program is refused by every command that shows tags, read ahead or not.
db="$prog/Data/list.sqlite"
cp "$db" "$work/kept.sqlite"
/usr/bin/python3 -c "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute('PRAGMA user_version = 99'); c.commit()" "$db"
for command in "open $prog/list.txt --columns name,title" "query $prog/list.txt artist:abba" \
    "duplicates $prog/list.txt 4" "stats $prog/list.txt" "export-csv $prog/list.txt $work/x.csv --columns title"; do
    # shellcheck disable=SC2086
    run $command
    [ "$status" -eq 1 ] || fail "$command over a newer database exits $status"
    printf '%s\n' "$out$err" | grep -q "newer version" || fail "$command over a newer database says: $out$err"
done
cp "$work/kept.sqlite" "$db"

# --tags belongs to the commands that scan; a bad column is a usage error.
run open "$prog/list.txt" --tags
[ "$status" -eq 2 ] || fail "open --tags exits $status"
run open "$prog/list.txt" --columns name,artists
[ "$status" -eq 2 ] || fail "open with an unknown column exits $status"
echo "PASS"
