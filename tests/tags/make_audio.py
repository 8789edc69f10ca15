#!/usr/bin/python3
"""Makes audio files with real encoders (ffmpeg, lame), tags them with mutagen, and prints as JSON
what mutagen reads back from each: the oracle the tag reader's test compares with.

usage: make_audio.py FOLDER
"""
import json
import os
import subprocess
import sys

import mutagen
from mutagen.apev2 import APEv2
from mutagen.asf import ASF
from mutagen.flac import FLAC
from mutagen.id3 import ID3, TALB, TCON, TDRC, TIT2, TPE1, TPE2, TPOS, TRCK, ParseID3v1
from mutagen.mp3 import MP3
from mutagen.mp4 import MP4
from mutagen.oggopus import OggOpus
from mutagen.oggvorbis import OggVorbis

folder = sys.argv[1]


def path(name):
    return os.path.join(folder, name)


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def encode(name, *codec, seconds=3):
    run("ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i", f"sine=frequency=440:duration={seconds}",
        "-ac", "2", *codec, path(name))


def lame(name, *options):
    wav = path(name + ".wav")
    run("ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i", "sine=frequency=523:duration=4", "-ac", "2", wav)
    run("lame", "--quiet", "--noreplaygain", "--id3v2-only", *options, wav, path(name))
    os.remove(wav)
    ID3().delete(path(name))  # lame's own tags gone: each case writes what it tests


def id3(name, version, date, genre):
    tags = ID3()
    tags.add(TIT2(encoding=1, text="Ça plane pour moi"))
    tags.add(TPE1(encoding=1, text="Plastic Bertrand"))
    tags.add(TALB(encoding=1, text="Ünïcødé 東京 ✓"))
    tags.add(TPE2(encoding=1, text="Various Ärtists"))
    tags.add(TRCK(encoding=1, text="3/12"))
    tags.add(TPOS(encoding=1, text="1/2"))
    tags.add(TDRC(encoding=1, text=date))
    tags.add(TCON(encoding=1, text=genre))
    tags.save(path(name), v2_version=version, v1=0)


def id3v1_only(name):
    def field(text, size):
        return text.encode("latin-1").ljust(size, b"\0")
    block = (b"TAG" + field("Fernando", 30) + field("ABBA", 30) + field("Arrival ÅÄÖ", 30) +
             b"1976" + field("a comment", 28) + b"\0" + bytes([7]) + bytes([13]))
    with open(path(name), "ab") as f:
        f.write(block)


def tagged(tags, fields, *save):
    """Writes each field of `fields` into `tags` (a mutagen tag of any kind) and saves it."""
    for key, value in fields.items():
        tags[key] = value
    tags.save(*save)


def ape(name):
    tagged(APEv2(), {"Title": "Über den Wolken", "Artist": "Reinhard Mey", "Album": "Mein Achtel Lorbeerblatt",
                     "Year": "1974", "Track": "5/9", "Genre": "Chanson"}, path(name))


def comments(cls, name):
    tagged(cls(path(name)), {"title": "Ελληνικά τραγούδια", "artist": ["Nana Mouskouri", "Harry Belafonte"],
                             "album": "An Evening With", "albumartist": "Nana Mouskouri",
                             "date": "1979-10-01", "tracknumber": "7", "tracktotal": "11", "discnumber": "2",
                             "genre": "Folk"})


def mp4(name):
    tagged(MP4(path(name)), {"\xa9nam": "Pokarekare Ana — 日本", "\xa9ART": "Kiri Te Kanawa",
                             "\xa9alb": "Maori Songs", "aART": "Kiri", "trkn": [(4, 10)], "disk": [(1, 3)],
                             "\xa9day": "1999-04-04T00:00:00Z", "\xa9gen": "Classical"})


def asf(name):
    tagged(ASF(path(name)), {"Title": "Sång för Québec", "Author": "Cornelis Vreeswijk",
                             "WM/AlbumTitle": "Visor 東京", "WM/AlbumArtist": "Cornelis", "WM/Genre": "Visa",
                             "WM/Year": "1968", "WM/TrackNumber": "6", "WM/PartOfSet": "1/2"})


lame("id3v23.mp3", "-b", "128")
id3("id3v23.mp3", 3, "1977-05-01", "Rock")
lame("id3v24.mp3", "-V", "4")
id3("id3v24.mp3", 4, "1975", "(13)")
lame("id3v1.mp3", "-b", "192")
id3v1_only("id3v1.mp3")
lame("ape.mp3", "-b", "96")
ape("ape.mp3")
lame("notag.mp3", "-b", "160")
encode("song.flac", "-c:a", "flac")
comments(FLAC, "song.flac")
encode("song.ogg", "-c:a", "libvorbis", "-q:a", "4")
comments(OggVorbis, "song.ogg")
encode("song.opus", "-c:a", "libopus", "-b:a", "96k")
comments(OggOpus, "song.opus")
encode("song.m4a", "-c:a", "aac", "-b:a", "128k", seconds=5)
mp4("song.m4a")
encode("song.wma", "-c:a", "wmav2", "-b:a", "128k")
asf("song.wma")
# Damaged files: the first bytes of a FLAC file, noise with an MP3's name, an empty file.
with open(path("song.flac"), "rb") as f, open(path("cut.flac"), "wb") as cut:
    cut.write(f.read(60))
with open(path("noise.mp3"), "wb") as f:
    f.write(bytes((i * 7919 + 13) % 251 for i in range(20000)))
open(path("empty.ogg"), "wb").close()


def first(tags, key):
    values = tags.get(key) if tags is not None else None
    if not values:
        return ""
    return "; ".join(str(v).strip() for v in values)


def part(text):
    number, _, total = text.partition("/")
    return (int(number) if number.strip().isdigit() else 0, int(total) if total.strip().isdigit() else 0)


def year(text):
    return int(text[:4]) if len(text) >= 4 and text[:4].isdigit() else 0


def ogg_audio_bytes(p):
    """The bytes of an Ogg file's audio pages: every page past those of the headers (granule 0)."""
    with open(p, "rb") as f:
        data = f.read()
    total, at = 0, 0
    while data.startswith(b"OggS", at):
        granule = int.from_bytes(data[at + 6:at + 14], "little", signed=True)
        segments = data[at + 26]
        size = 27 + segments + sum(data[at + 27:at + 27 + segments])
        if granule > 0:
            total += size
        at += size
    return total


def read(name):
    p = path(name)
    try:
        audio = mutagen.File(p)
    except Exception:
        audio = None
    if audio is None:
        return {"readable": False}
    info = audio.info
    out = {"readable": True, "length": info.length, "samplerate": getattr(info, "sample_rate", 48000),
           "channels": info.channels, "bitrate": getattr(info, "bitrate", 0) / 1000,
           "size": os.path.getsize(p)}
    tags = audio.tags
    if isinstance(audio, MP3):
        out["format"] = "MP3"
        if tags is None or len(tags) == 0:
            try:
                tags = APEv2(p)
                text = {k.lower(): [str(v)] for k, v in tags.items()}
                out.update(title=first(text, "title"), artist=first(text, "artist"),
                           album=first(text, "album"), albumartist=first(text, "album artist"),
                           genre=first(text, "genre"), year=year(first(text, "year")))
                out["track"], out["tracktotal"] = part(first(text, "track"))
                out["disc"], out["disctotal"] = (0, 0)
                return out
            except Exception:
                tags = None
        if tags is None:
            with open(p, "rb") as f:
                f.seek(-128, 2)
                v1 = ParseID3v1(f.read(128))
            tags = v1
        def frame(key):
            found = tags.get(key) if tags else None
            return "; ".join(str(t).strip() for t in found.text) if found else ""
        out.update(title=frame("TIT2"), artist=frame("TPE1"), album=frame("TALB"),
                   albumartist=frame("TPE2"), year=year(frame("TDRC")))
        genres = tags.get("TCON").genres if tags and tags.get("TCON") else []
        out["genre"] = "; ".join(genres)
        out["track"], out["tracktotal"] = part(frame("TRCK"))
        out["disc"], out["disctotal"] = part(frame("TPOS"))
        return out
    if isinstance(audio, MP4):
        out["format"] = "AAC"
        out.update(title=first(tags, "\xa9nam"), artist=first(tags, "\xa9ART"), album=first(tags, "\xa9alb"),
                   albumartist=first(tags, "aART"), genre=first(tags, "\xa9gen"),
                   year=year(first(tags, "\xa9day")))
        out["track"], out["tracktotal"] = tags["trkn"][0] if "trkn" in tags else (0, 0)
        out["disc"], out["disctotal"] = tags["disk"][0] if "disk" in tags else (0, 0)
        return out
    if isinstance(audio, ASF):
        text = {k: [str(v) for v in values] for k, values in tags.items()}
        out["format"] = "WMA"
        out.update(title=first(text, "Title"), artist=first(text, "Author"), album=first(text, "WM/AlbumTitle"),
                   albumartist=first(text, "WM/AlbumArtist"), genre=first(text, "WM/Genre"),
                   year=year(first(text, "WM/Year")))
        out["track"], out["tracktotal"] = part(first(text, "WM/TrackNumber"))
        out["disc"], out["disctotal"] = part(first(text, "WM/PartOfSet"))
        return out
    out["format"] = {FLAC: "FLAC", OggVorbis: "Vorbis", OggOpus: "Opus"}[type(audio)]
    if out["format"] != "FLAC":
        out["audiobytes"] = ogg_audio_bytes(p)
    out.update(title=first(tags, "title"), artist=first(tags, "artist"), album=first(tags, "album"),
               albumartist=first(tags, "albumartist"), genre=first(tags, "genre"),
               year=year(first(tags, "date")))
    out["track"], out["tracktotal"] = part(first(tags, "tracknumber"))
    out["tracktotal"] = out["tracktotal"] or part(first(tags, "tracktotal"))[0]
    out["disc"], out["disctotal"] = part(first(tags, "discnumber"))
    return out


names = ["id3v23.mp3", "id3v24.mp3", "id3v1.mp3", "ape.mp3", "notag.mp3", "song.flac", "song.ogg",
         "song.opus", "song.m4a", "song.wma", "cut.flac", "noise.mp3", "empty.ogg"]
json.dump({name: read(name) for name in names}, sys.stdout, ensure_ascii=False, indent=1)
