#!/usr/bin/env python3
"""Writes a deterministic music-collection tree for the benchmarks.

    make_tree.py DIR FILES [--seed N] [--tags]

Artist / album / track folders with about 60 % MP3 files (some named .MP3 or .Mp3), covers, playlists,
notes and other audio types beside them, hidden files and folders, non-ASCII names, a few deeper
"Singles" folders and folders named like the file type. Every MP3 is a little over 3000 bytes of
real MPEG audio frames (CBR at several rates, MPEG-2, Xing VBR, some behind an ID3v2 tag), so
that the bit-rate probe does the work it does on a real collection. The same arguments always give
the same tree. With --tags every MP3 carries a whole ID3v2.3 tag (title, artist, album, year, track
in UTF-16 text frames) before its audio, as a tagged collection has, for the tag pass's benchmarks.
"""

import argparse
import os
import random
import struct
import sys

ARTISTS = [
    "Björk", "Sigur Rós", "Motörhead", "Mumiy Troll", "Мумий Тролль", "坂本龍一", "Ólafur Arnalds", "Café Tacvba",
    "Die Ärzte", "Røyksopp", "Beyoncé", "Mötley Crüe", "Zoë Keating", "The Beatles", "Miles Davis", "Nina Simone",
    "Radiohead", "Daft Punk", "Fela Kuti", "Ali Farka Touré", "Ίων", "אביב גפן", "Cesária Évora", "Jean-Michel Jarre",
]
WORDS = [
    "Love", "Night", "River", "Blue", "Song", "Dance", "Fire", "Rain", "Heart", "Light", "Dream", "Road", "Sun",
    "Moon", "Ghost", "Echo", "Summer", "Winter", "Océan", "Straße", "Fenêtre", "Lágrimas", "Sehnsucht", "夜",
]
OTHER_TYPES = [".flac", ".ogg", ".m4a", ".wav", ".cue", ".log", ".nfo", ".txt", ".m3u", ".pdf"]

# MPEG audio frames: (header bytes, frame length). Version, layer, rate and sample rate as named.
FRAMES = [
    (b"\xff\xfb\x90\x00", 417),  # MPEG-1 Layer III, 128 kbit/s, 44.1 kHz
    (b"\xff\xfb\xb0\x00", 626),  # MPEG-1 Layer III, 192 kbit/s, 44.1 kHz
    (b"\xff\xfb\xe4\x00", 960),  # MPEG-1 Layer III, 320 kbit/s, 48 kHz
    (b"\xff\xfb\x14\x00", 96),   # MPEG-1 Layer III, 32 kbit/s, 48 kHz
    (b"\xff\xf3\x80\x00", 208),  # MPEG-2 Layer III, 64 kbit/s, 22.05 kHz
]


def frames(rng):
    header, length = FRAMES[rng.randrange(len(FRAMES))]
    frame = bytearray(header + bytes(length - 4))
    if rng.random() < 0.1 and header[1] == 0xFB:
        frame[36:40] = b"Xing"  # a VBR file: the first frame carries the Xing header after the side info
    # Whole frames past the probe's 3000-byte window, as in a real file, and still within one 4 KiB block.
    return bytes(frame) * -(-3100 // length)


def mp3(rng):
    body = frames(rng)
    if rng.random() < 0.3:
        tag = b"TIT2" + struct.pack(">I", 11) + b"\x00\x00\x00" + b"Some title" + bytes(rng.randrange(0, 64))
        size = len(tag)
        syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
        body = b"ID3\x03\x00\x00" + syncsafe + tag + body
    return body


def id3v23(fields):
    """An ID3v2.3 tag of UTF-16 text frames, e.g. {"TIT2": "Song", "TPE1": "Artist"}."""
    body = b""
    for frame_id, text in fields.items():
        data = b"\x01" + ("\ufeff" + text).encode("utf-16-le")
        body += frame_id.encode("ascii") + struct.pack(">I", len(data)) + b"\x00\x00" + data
    body += bytes(256)  # padding, as taggers leave room to grow
    size = len(body)
    syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
    return b"ID3\x03\x00\x00" + syncsafe + body


def title(rng):
    return " ".join(rng.choice(WORDS) for _ in range(rng.randrange(1, 4)))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


class Tree:
    def __init__(self, root, total, rng, tags=False):
        self.root, self.total, self.rng, self.written, self.mp3s = root, total, rng, 0, 0
        self.tags = tags

    def full(self):
        return self.written >= self.total

    def file(self, folder, name, data=b""):
        if self.full():
            return False
        path = os.path.join(folder, name)
        stem, extension = os.path.splitext(path)
        copy = 1
        while os.path.lexists(path):  # two random titles may meet
            copy += 1
            path = "%s (%d)%s" % (stem, copy, extension)
        write(path, data)
        self.written += 1
        return True

    def track(self, folder, number):
        rng = self.rng
        extension = rng.choices([".mp3", ".MP3", ".Mp3"], [90, 8, 2])[0]
        name = title(rng)
        data = mp3(rng)
        if self.tags:
            album = os.path.basename(folder)
            year, _, album_title = album.partition(" - ")
            tag = {"TIT2": name, "TPE1": os.path.basename(os.path.dirname(folder)), "TALB": album_title or album,
                   "TRCK": str(number)}
            if year.isdigit():
                tag["TYER"] = year
            data = id3v23(tag) + (data[data.index(b"\xff"):] if data.startswith(b"ID3") else data)
        if self.file(folder, "%02d - %s%s" % (number, name, extension), data):
            self.mp3s += 1

    def album(self, folder):
        rng = self.rng
        os.makedirs(folder, exist_ok=True)
        for number in range(1, rng.randrange(6, 16)):
            self.track(folder, number)
        self.file(folder, "cover.jpg", b"\xff\xd8\xff\xe0" + bytes(rng.randrange(100, 400)))
        for _ in range(rng.randrange(2, 7)):
            self.file(folder, title(rng) + rng.choice(OTHER_TYPES), bytes(rng.randrange(0, 200)))
        if rng.random() < 0.3:
            self.file(folder, ".DS_Store", bytes(64))
            self.file(folder, "._01 - hidden twin.mp3", mp3(rng))
        if rng.random() < 0.1:
            hidden = os.path.join(folder, ".thumbnails")
            os.makedirs(hidden, exist_ok=True)
            for number in range(1, 4):
                self.file(hidden, "%d.mp3" % number, mp3(rng))
        if rng.random() < 0.05:
            inner = os.path.join(folder, "Bonus.mp3")  # a folder named like the file type
            os.makedirs(inner, exist_ok=True)
            self.track(inner, 1)

    def build(self):
        rng = self.rng
        artist_number = 0
        while not self.full():
            artist_number += 1
            artist = os.path.join(self.root, "%s %d" % (rng.choice(ARTISTS), artist_number))
            os.makedirs(artist, exist_ok=True)
            for album_number in range(rng.randrange(2, 8)):
                if self.full():
                    break
                self.album(os.path.join(artist, "%d - %s" % (1970 + rng.randrange(50), title(rng))))
            if rng.random() < 0.2:
                deep = os.path.join(artist, "Singles", "Remixes", "Rare")
                self.album(deep)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dir")
    parser.add_argument("files", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tags", action="store_true")
    args = parser.parse_args()
    if os.path.exists(args.dir) and os.listdir(args.dir):
        sys.exit("%s is not empty" % args.dir)
    os.makedirs(args.dir, exist_ok=True)
    tree = Tree(args.dir, args.files, random.Random(args.seed), args.tags)
    tree.build()
    print("%d files, %d visible MP3 files" % (tree.written, tree.mp3s))


if __name__ == "__main__":
    main()
