#!/usr/bin/env bash
# The ID3v1 block against taggers written elsewhere: Python's mutagen and the id3v2 tool. A tag
# either of them writes reads right here, and a tag written here reads right there.
set -euo pipefail
cli="$1/marrowquill-cli"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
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

# 3. A removed tag is no tag to either side, and the file keeps its length.
tag tag-remove "$mp3"
same "removed tag, mutagen" "no tag" "$(mutagen_read "$mp3")"
same "removed tag, here" "no tag" "$(tag tag-read "$mp3")"
same "removing keeps the length" "$((size + 128))" "$(stat -c %s "$mp3")"
! id3v2 -l "$mp3" | grep -q "id3v1 tag info" || fail "id3v2 still sees a tag after removing"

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

# 5. A genre typed in another case matches no name: it is stored as 148, which reads back empty
#    here (taggers with a longer table than ours give 148 a name of their own).
tag tag-write "$mp3" --title "x" --genre "rock"
same "an unknown genre, here" "Genre: " "$(tag tag-read "$mp3" | tail -n 1)"
same "an unknown genre's byte" "148" "$(tail -c 1 "$mp3" | od -An -tu1 | tr -d ' ')"
echo "ok"
