#!/usr/bin/env bash
# Encodes MP3 files with lame (constant rates of MPEG-1, 2 and 2.5, VBR, ABR, ID3v2 tags with
# pictures, mono and stereo, free format, junk in front of the audio, VBR without its header) and
# checks that `marrowquill-cli probe` names each one's rate.
# Usage: probe_real_encoder.sh BIN_DIR. Set PROBE_KEEP_DIR to keep the files there.
set -euo pipefail
cli="$(cd "$1" && pwd)/marrowquill-cli"
command -v lame >/dev/null || { echo "lame is not installed (scripts/setup installs it)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Source audio and pictures, made here: a tone over noise, and a PNG and a JPEG of noise whose
# bytes are full of chance frame syncs.
python3 - "$work" <<'PY'
import math, random, struct, sys, wave, zlib
work = sys.argv[1]
rng = random.Random(7)
for name, channels in (("mono", 1), ("stereo", 2)):
    with wave.open(f"{work}/{name}.wav", "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(44100)
        frames = bytearray()
        for i in range(44100 * 3 // 2):
            tone = 9000 * math.sin(2 * math.pi * 440 * i / 44100) * math.sin(math.pi * i / 30000)
            for c in range(channels):
                frames += struct.pack("<h", int(tone + rng.randint(-4000, 4000)))
        w.writeframes(bytes(frames))

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
side = 96
rows = b"".join(b"\0" + bytes(rng.getrandbits(8) for _ in range(side * 3)) for _ in range(side))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
open(f"{work}/picture.png", "wb").write(png)
jpeg = (b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
        + bytes(rng.getrandbits(8) for _ in range(40000)) + b"\xff\xd9")
open(f"{work}/picture.jpg", "wb").write(jpeg)
PY

expected="$work/expected.tsv"
: >"$expected"
count=0
# encode EXPECTED_TEXT SOURCE LAME_OPTION...
encode() {
    local text="$1" source="$2"
    shift 2
    count=$((count + 1))
    local out="$work/$(printf '%03d' "$count").mp3"
    lame --quiet "$@" "$work/$source.wav" "$out"
    printf '%s\t%s\n' "$text" "$out" >>"$expected"
}

for source in mono stereo; do
    for rate in 32 40 48 56 64 80 96 112 128 160 192 224 256 320; do
        encode "[${rate}K]" "$source" --resample 44.1 -b "$rate"
    done
done
for resample in 22.05 24 16; do
    for rate in 8 16 24 32 40 48 56 64 80 96 112 128 144 160; do
        encode "[${rate}K]" stereo --resample "$resample" -b "$rate"
    done
done
for resample in 11.025 12 8; do
    for rate in 8 16 24 32 40 48 56 64; do
        encode "[${rate}K]" mono --resample "$resample" -b "$rate"
    done
done
for rate in 48 128 256; do
    encode "[${rate}K]" stereo -b "$rate" --resample 48
    encode "[${rate}K]" stereo -b "$rate" --resample 32
    encode "[${rate}K]" stereo -b "$rate" -t # no LAME tag frame
    encode "[${rate}K]" stereo -b "$rate" -m s
done
for quality in 0 2 5 9; do
    encode "[VBR]" stereo -V "$quality"
    encode "[VBR]" mono -V "$quality"
    encode "[VBR]" stereo -V "$quality" --resample 22.05
    encode "[VBR]" mono -V "$quality" --resample 8
done
for rate in 64 128 192; do
    encode "[VBR]" stereo --abr "$rate"
done

# ID3v2 tags in front of the audio, with and without pictures and padding.
tag=(--tt "Chance Frames" --ta "Ünïcode Ärtist" --tl "Album" --ty 2024 --tc "comment" --tg Rock)
for picture in picture.png picture.jpg; do
    for rate in 32 64 96 128 160 192 224 256 320; do
        encode "[${rate}K]" stereo "${tag[@]}" --ti "$work/$picture" --resample 44.1 -b "$rate"
    done
    encode "[64K]" stereo "${tag[@]}" --ti "$work/$picture" --resample 22.05 -b 64
    encode "[8K]" mono "${tag[@]}" --ti "$work/$picture" --resample 8 -b 8
    for quality in 0 2 5; do
        encode "[VBR]" stereo "${tag[@]}" --ti "$work/$picture" -V "$quality"
        encode "[VBR]" mono "${tag[@]}" --ti "$work/$picture" -V "$quality"
    done
    encode "[VBR]" stereo "${tag[@]}" --ti "$work/$picture" --abr 160
done
for rate in 112 224; do
    encode "[${rate}K]" stereo "${tag[@]}" --id3v2-only -b "$rate"
    encode "[${rate}K]" stereo "${tag[@]}" --pad-id3v2-size 2000 -b "$rate"
    encode "[${rate}K]" mono "${tag[@]}" --add-id3v2 -b "$rate" -t
done

# Free format: the headers name no rate, so none is told.
encode "[unknown]" stereo --freeformat -b 400
encode "[unknown]" mono --freeformat -b 200

# Junk in front of the first frame, as some rippers and broken downloads leave it: a few KB of zeros
# or of noise full of chance syncs. The first frame is the one a frame of its stream follows.
# junk TEXT FILE KIND BYTES: FILE with BYTES of KIND (zeros or noise) in front, as a file of its own.
junk() {
    count=$((count + 1))
    local out
    out="$work/$(printf '%03d' "$count").mp3"
    python3 - "$2" "$out" "$3" "$4" <<'PY'
import random, sys
source, out, kind, size = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
rng = random.Random(size)
front = bytearray(size)
if kind == "noise":  # random bytes with a false 128 kbit/s header every 700 bytes
    front = bytearray(rng.getrandbits(8) for _ in range(size))
    for at in range(0, size - 4, 700):
        front[at:at + 4] = b"\xff\xfb\x90\x44"
open(out, "wb").write(bytes(front) + open(source, "rb").read())
PY
    printf '%s\t%s\n' "$1" "$out" >>"$expected"
}
cbr="$(sed -n 's/^\[128K\]\t//p' "$expected" | head -n 1)"
vbr="$(sed -n 's/^\[VBR\]\t//p' "$expected" | head -n 1)"
for size in 3000 5000 20000; do
    junk "[128K]" "$cbr" zeros "$size"
    junk "[128K]" "$cbr" noise "$size"
    junk "[VBR]" "$vbr" zeros "$size"
done

# Variable rates without a VBR header (lame -t): the average of the frames, which the same encode
# with its Xing header gives peers (mutagen reads it) within a few per cent. approx.tsv: KBPS, FILE.
approx="$work/approx.tsv"
: >"$approx"
for quality in 0 2 5 9; do
    for options in "stereo" "mono" "stereo --resample 22.05"; do
        read -r source rest <<<"$options"
        count=$((count + 1))
        headed="$work/$(printf '%03d' "$count")-xing.mp3"
        bare="$work/$(printf '%03d' "$count").mp3"
        # shellcheck disable=SC2086
        lame --quiet -V "$quality" $rest "$work/$source.wav" "$headed"
        # shellcheck disable=SC2086
        lame --quiet -V "$quality" $rest -t "$work/$source.wav" "$bare"
        kbps="$(/usr/bin/python3 -c 'import sys, mutagen.mp3; print(round(mutagen.mp3.MP3(sys.argv[1]).info.bitrate / 1000))' "$headed")"
        printf '%s\t%s\n' "$kbps" "$bare" >>"$approx"
    done
done
mapfile -t bare_files < <(cut -f2 "$approx")
"$cli" --program-folder "$work/program" probe "${bare_files[@]}" >"$work/approx-got.tsv"
paste "$approx" "$work/approx-got.tsv" | awk -F'\t' '
    { got = $3; gsub(/[^0-9]/, "", got)
      if ($2 != $4 || got == "" || (got - $1) * 100 > 3 * $1 || ($1 - got) * 100 > 3 * $1) {
          printf "wrong average: %s expected about [%dK], got %s\n", $2, $1, $3; bad++ } }
    END { printf "probe: %d of %d VBR files without a header within 3 %% of their average\n", NR - bad, NR
          exit bad > 0 }'

mapfile -t files < <(cut -f2 "$expected")
got="$work/got.tsv"
status=0
"$cli" --program-folder "$work/program" probe "${files[@]}" >"$got" || status=$?
if [ "$status" -ne 0 ]; then
    echo "marrowquill-cli probe ended with status $status"
    exit 1
fi

if [ -n "${PROBE_KEEP_DIR:-}" ]; then
    mkdir -p "$PROBE_KEEP_DIR"
    cp "$work"/*.mp3 "$expected" "$PROBE_KEEP_DIR"/
fi

# Line n of the output belongs to file n.
paste "$expected" "$got" | awk -F'\t' '
    $2 != $4 { printf "wrong: %s expected %s, got %s\n", $2, $1, $3 }
    $1 == $3 && $2 == $4 { hits++ }
    END {
        printf "probe: %d of %d real encoder files right (%.1f %%)\n", hits, NR, 100 * hits / NR
        if (NR == 0 || hits * 100 < NR * 98) exit 1
    }' || { paste "$expected" "$got" | awk -F'\t' '$1 != $3 { print "miss: " $2 ": expected " $1 ", got " $3 }'; exit 1; }
paste "$expected" "$got" | awk -F'\t' '$1 != $3 { print "miss: " $2 ": expected " $1 ", got " $3 }'
