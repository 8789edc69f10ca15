#!/usr/bin/env bash
# The ID3v1 block against taggers and players written elsewhere: Python's mutagen and eyeD3, the
# id3v2 tool, mediainfo and ffmpeg's ffprobe. A tag they write reads right here, a tag written here
# reads right there, "no genre" is no genre to all of them, and a removed tag leaves a file that
# ffmpeg decodes without an error.
set -euo pipefail
cli="$1/marrowquill-cli"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
for tool in lame id3v2 mediainfo ffprobe ffmpeg; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup installs it)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program"

tag() { "$cli" --program-folder "$work/program" "$@"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
same() { # description expected actual
    [ "$2" == "$3" ] || fail "$1"$'\n--- expected\n'"$2"$'\n--- got\n'"$3"
}

# A real MP3 from a real encoder: one second of silence.
song() {
    head -c 88200 /dev/zero | lame -r -s 44.1 --bitwidth 16 -m m --silent - "$work/$1" 2>/dev/null
    echo "$work/$1"
}

# mutagen's own ID3v1 parser on the last 128 bytes; it strips trailing spaces and reads byte 126
# as a track number.
mutagen_read() {
    "$py" - "$1" <<'EOF'
import sys
import mutagen.id3 as id3
with open(sys.argv[1], "rb") as f:
    frames = id3.ParseID3v1(f.read()[-128:])
if frames is None:
    print("no tag")
    sys.exit()
for key in ("TIT2", "TPE1", "TALB", "TDRC", "COMM", "TRCK"):
    print(key + "=" + (str(frames[key]) if key in frames else ""))
# The genre by name, as mutagen's own table names the number.
print("TCON=" + (frames["TCON"].genres[0] if "TCON" in frames else ""))
EOF
}

# Every other reader's fields as "field=text", trailing blanks dropped, or "no tag".
eyed3_fields() {
    "$py" - "$1" <<'EOF'
import logging, sys
import eyed3.id3
logging.disable(logging.CRITICAL)
tag = eyed3.id3.Tag()
if not tag.parse(sys.argv[1], eyed3.id3.ID3_V1):
    print("no tag")
    sys.exit()
date = tag.getBestDate()
for key, value in (("title", tag.title), ("artist", tag.artist), ("album", tag.album),
                   ("year", str(date) if date else ""),
                   ("comment", tag.comments[0].text if len(tag.comments) else ""),
                   ("genre", tag.genre.name if tag.genre and tag.genre.name else "")):
    print(key + "=" + (value or "").rstrip(" "))
EOF
}
mutagen_fields() {
    mutagen_read "$1" | grep -v '^TRCK=' | sed -e 's/^TIT2=/title=/; s/^TPE1=/artist=/; s/^TALB=/album=/' \
        -e 's/^TDRC=/year=/; s/^COMM=/comment=/; s/^TCON=/genre=/'
}
mediainfo_fields() {
    mediainfo --Inform="General;title=%Title%\nartist=%Performer%\nalbum=%Album%\nyear=%Recorded_Date%\ncomment=%Comment%\ngenre=%Genre%" "$1" |
        sed 's/ *$//'
}
# ffmpeg reads the block's bytes as UTF-8, so it agrees on ASCII texts only.
ffprobe_fields() {
    local tags key
    tags="$(ffprobe -v error -show_entries format_tags=title,artist,album,date,comment,genre -of default=nw=1 "$1")"
    for key in title artist album date comment genre; do
        printf '%s=%s\n' "${key/date/year}" "$(sed -n "s/^TAG:$key=//p" <<<"$tags" | sed 's/ *$//')"
    done
}
# peers_agree DESCRIPTION FILE EXPECTED: every reader of the fields shows EXPECTED.
peers_agree() {
    local peer
    for peer in mutagen eyed3 mediainfo ffprobe; do
        same "$1, $peer" "$3" "$("${peer}_fields" "$2")"
    done
}

# mutagen's ID3v1 writer, appending its block: zero padding, a track number, genre by number.
mutagen_write() {
    "$py" - "$1" <<'EOF'
import sys
import mutagen.id3 as id3
frames = {
    "TIT2": id3.TIT2(encoding=3, text="Café del Mar"),
    "TPE1": id3.TPE1(encoding=3, text="Energy 52"),
    "TALB": id3.TALB(encoding=3, text="Ibiza"),
    "TDRC": id3.TDRC(encoding=3, text="1998"),
    "COMM": id3.COMM(encoding=3, lang="eng", desc="", text="From mutagen"),
    "TCON": id3.TCON(encoding=3, text="Trance"),
    "TRCK": id3.TRCK(encoding=3, text="3"),
}
with open(sys.argv[1], "ab") as f:
    f.write(id3.MakeID3v1(frames))
EOF
}

# 1. mutagen writes, we read; a save with a short comment keeps mutagen's track number.
mp3="$(song mutagen.mp3)"
mutagen_write "$mp3"
same "mutagen's tag read here" "Title: Café del Mar
Artist: Energy 52
Album: Ibiza
Year: 1998
Comment: From mutagen
Genre: Trance" "$(tag tag-read "$mp3")"
size="$(stat -c %s "$mp3")"
tag tag-write "$mp3" --title "Café del Mar" --artist "Energy 52" --comment "Saved here" --genre "Trance"
same "saving overwrites in place" "$size" "$(stat -c %s "$mp3")"
same "our save read by mutagen" "TIT2=Café del Mar
TPE1=Energy 52
TALB=
TDRC=
COMM=Saved here
TRCK=3
TCON=Trance" "$(mutagen_read "$mp3")"

# 2. We write a file without a tag; mutagen reads every field, the table's numbering and the
#    ISO-8859-1 letters, and no track (the comment's spaces fill bytes 125 and 126).
mp3="$(song ours.mp3)"
size="$(stat -c %s "$mp3")"
tag tag-write "$mp3" --title "Ünïcode Ωmega" --artist "Björk" --album "Début" --year 1993 \
    --comment "Human Behaviour" --genre "Ethic"
same "a new tag appends 128 bytes" "$((size + 128))" "$(stat -c %s "$mp3")"
same "our tag read by mutagen" "TIT2=Ünïcode ?mega
TPE1=Björk
TALB=Début
TDRC=1993
COMM=Human Behaviour
TRCK=
TCON=Ethnic" "$(mutagen_read "$mp3")"
same "our tag read here keeps its spaces" "Title: Ünïcode ?mega$(printf '%17s')
Artist: Björk$(printf '%25s')
Album: Début$(printf '%25s')
Year: 1993
Comment: Human Behaviour$(printf '%15s')
Genre: Ethic" "$(tag tag-read "$mp3")"
for peer in eyed3 mediainfo; do
    same "our tag read by $peer" "title=Ünïcode ?mega
artist=Björk
album=Début
year=1993
comment=Human Behaviour
genre=Ethnic" "$("${peer}_fields" "$mp3")"
done

# 2b. An ASCII tag written here, and then one without a genre: the five agree on every field.
mp3="$(song five.mp3)"
tag tag-write "$mp3" --title "Hounds of Love" --artist "Kate Bush" --album "Hounds of Love" --year 1985 \
    --comment "EMI" --genre "Pop"
peers_agree "an ASCII tag" "$mp3" "title=Hounds of Love
artist=Kate Bush
album=Hounds of Love
year=1985
comment=EMI
genre=Pop"
listing="$(id3v2 -l "$mp3")"
for expected in "Title  : Hounds of Love" "Artist: Kate Bush" "Year: 1985, Genre: Pop (13)" "Comment: EMI"; do
    grep -qF "$expected" <<<"$listing" || fail "id3v2 does not show '$expected' in:"$'\n'"$listing"
done
tag tag-write "$mp3" --title "Untitled" --genre ""
same "no genre's byte" "255" "$(tail -c 1 "$mp3" | od -An -tu1 | tr -d ' ')"
peers_agree "no genre" "$mp3" "title=Untitled
artist=
album=
year=
comment=
genre="
id3v2 -l "$mp3" | grep -qF "Genre: Unknown (255)" || fail "id3v2 gives no genre a name: $(id3v2 -l "$mp3")"
same "no genre, here" "Genre: " "$(tag tag-read "$mp3" | tail -n 1)"

# 3. A removed tag leaves the file: 128 bytes shorter, no tag to any side, and audio that ffmpeg
#    decodes without an error (the block left in place decodes as junk after the audio).
mp3="$work/ours.mp3"
audio="$(head -c "$size" "$mp3" | md5sum)"
tag tag-remove "$mp3"
same "removing takes 128 bytes off" "$size" "$(stat -c %s "$mp3")"
same "removing leaves the audio" "$audio" "$(md5sum <"$mp3")"
same "removed tag, mutagen" "no tag" "$(mutagen_read "$mp3")"
same "removed tag, eyeD3" "no tag" "$(eyed3_fields "$mp3")"
same "removed tag, here" "no tag" "$(tag tag-read "$mp3")"
! id3v2 -l "$mp3" | grep -q "id3v1 tag info" || fail "id3v2 still sees a tag after removing"
same "decoding after removing" "" "$(ffmpeg -nostdin -v error -i "$mp3" -f null - 2>&1)"
# A block an older version marked removed ("000" over "TAG"): no tag here, and gone after a Remove.
tag tag-write "$mp3" --title "Old removal" --artist "Still readable"
printf '000' | dd of="$mp3" bs=1 seek="$size" conv=notrunc status=none
same "a block marked removed, here" "no tag" "$(tag tag-read "$mp3")"
same "a block marked removed, mutagen" "no tag" "$(mutagen_read "$mp3")"
tag tag-remove "$mp3"
same "the marked block is taken off" "$size" "$(stat -c %s "$mp3")"
same "decoding after taking the marked block off" "" "$(ffmpeg -nostdin -v error -i "$mp3" -f null - 2>&1)"

# 4. id3v2 writes an ID3v1.1 tag; we read it and save over it; id3v2 reads our save.
mp3="$(song id3v2.mp3)"
id3v2 -1 -t "Peer Title" -a "Peer Artist" -A "Peer Album" -y 2001 -c "Peer comment" -g 17 -T 5 "$mp3"
same "id3v2's tag read here" "Title: Peer Title
Artist: Peer Artist
Album: Peer Album
Year: 2001
Comment: Peer comment
Genre: Rock" "$(tag tag-read "$mp3")"
tag tag-write "$mp3" --title "New Title" --artist "Peer Artist" --year 2002 --comment "Edited" --genre "Hard Rock"
listing="$(id3v2 -l "$mp3")"
for expected in "Title  : New Title" "Artist: Peer Artist" "Year: 2002, Genre: Hard Rock (79)" \
    "Comment: Edited" "Track: 5"; do
    grep -qF "$expected" <<<"$listing" || fail "id3v2 does not show '$expected' in:"$'\n'"$listing"
done

# 5. A genre typed in another case matches no name: it is stored as 255, no genre to every tagger
#    (148, written by earlier versions, is "Abstract" to most of them), and reads back empty here.
tag tag-write "$mp3" --title "x" --genre "rock"
same "an unknown genre, here" "Genre: " "$(tag tag-read "$mp3" | tail -n 1)"
same "an unknown genre's byte" "255" "$(tail -c 1 "$mp3" | od -An -tu1 | tr -d ' ')"
peers_agree "an unknown genre" "$mp3" "title=x
artist=
album=
year=
comment=
genre="
# An earlier version's 148 still reads as no genre here.
printf '\224' | dd of="$mp3" bs=1 seek="$(($(stat -c %s "$mp3") - 1))" conv=notrunc status=none
same "148, here" "Genre: " "$(tag tag-read "$mp3" | tail -n 1)"
echo "ok"
