#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into OUT/<target>/, one file per seed.

The seeds are made here rather than kept as binary files, so each shows the bytes it stands for:
well-formed inputs of each reader and a few that are damaged in the ways that matter.
"""
import os
import struct
import sys


def record(bit_rate, label, directory, name, size):
    out = b""
    for text in (bit_rate, label, directory, name):
        data = text.encode("utf-8")
        out += struct.pack("<H", len(data)) + data
    if 0 <= size <= 0x7FFFFFFF:
        return out + struct.pack("<I", size)
    return out + struct.pack("<IQ", 0xFFFFFFFF, size)


def data_file():
    a = record("[128K]", "", "/music/Rock/", "Song one.mp3", 4_000_000)
    b = record("", "CD 12", "/media/cd/", "Café – Über.mp3", 3_500)
    c = record("[VBR]", "Drive", "/big/", "Live set.mp3", 5 * 2**30)
    return {
        "one_record": a,
        "three_records": a + b + c,
        "cut_inside_a_text": a + b[:9],
        "cut_inside_a_large_size": a + c[:-3],
        "empty": b"",
        "byte_order_mark_names": record("", "", "/m/", "\ufeffsong.mp3", 1) + record("", "\ufeff", "/\ufeff/", "x", 2),
    }


def settings_file():
    lines = ["True", "False", " 1 ", " 1 ", " 0 ", " 1 ", " 1 ", "mp3", " 0 ", " 0 "]
    crlf = "\r\n".join(lines) + "\r\n"
    return {
        "default": crlf.encode(),
        "line_feeds_only": ("\n".join(lines) + "\n").encode(),
        "spelled_and_decimal": "true\r\n0\r\n1.4\r\n-1\r\n 0 \r\n1\r\n1\r\nwav\r\n1\r\n1\r\n".encode(),
        "short": b"True\r\nFalse\r\n 1 \r\n",
        "unconvertible": b"Yes\r\nFalse\r\n",
        "extra_lines": (crlf + "more\r\n").encode(),
    }


def list_text():
    return {
        "list": "Header\r\n/music/Rock/Song one.mp3   3.81 MB  [128K]\r\n"
        "/media/cd/Café.mp3   0.00 MB  [unknown]  CD 12\r\n\r\nTotal: 2 files.  3.82 MB.\r\n".encode(),
        "line_feeds_and_no_last_end": b"one\ntwo\r\nthree",
        "lone_carriage_returns": b"a\rb\r\r\nc\r",
        "empty_lines": b"\r\n\r\n\n",
        "stray_bytes": b"caf\xe9\r\n\xff\xfe\r\n",
        "byte_order_marks": b"\xef\xbb\xbfHeader\r\n\xef\xbb\xbfsong.mp3\r\n\xe9\xef\xbb\xbf\r\n",
    }


def tag(title=b"", artist=b"", album=b"", year=b"", comment=b"", genre=255, pad=b" ", track=None, marker=b"TAG"):
    def field(text, width):
        return text[:width] + pad * (width - len(text[:width]))

    block = marker + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + field(comment, 30)
    block += bytes([genre])
    if track is not None:
        block = block[:125] + b"\0" + bytes([track]) + block[127:]
    return block


AUDIO = bytes(range(1, 251)) * 2  # nothing a tag reader takes for a tag


def tag_read():
    return {
        "tagged": AUDIO + tag(b"Song", b"Band", b"Disc", b"1999", b"Nice", 17),
        "zero_padded": AUDIO + tag(b"Song", year=b"99", genre=0, pad=b"\0"),
        "track_number": AUDIO + tag(comment=b"Remastered", genre=8, pad=b"\0", track=7),
        "removed": AUDIO + tag(b"Old", marker=b"000"),
        "latin1": tag(b"Caf\xe9 \xdcber", genre=1),
        "short": tag(b"x")[:100],
        "untagged": AUDIO,
    }


def tag_write():
    def fields(title, artist, album, year, comment, genre, audio):
        return b"\0".join(x.encode("utf-8") for x in (title, artist, album, year, comment)) + b"\0" + genre + audio

    return {
        "append": fields("Song", "Band", "Disc", "1999", "Nice", bytes([17]), AUDIO),
        "overwrite": fields("New", "", "", "", "", bytes([8]), AUDIO + tag(b"Old", genre=3)),
        "keeps_track": fields("A", "B", "C", "2001", "short", bytes([1]), AUDIO + tag(comment=b"c", pad=b"\0", track=9)),
        "long_texts": fields("T" * 40, "Ärtist ☃ " * 5, "Album", "19999", "C" * 40, bytes([250]) + b"Not a genre\0", b""),
        "combining_accent": fields("Cafe\u0301", "", "", "", "", bytes([200]) + b"Rock\0", b"x" * 10),
    }


def frame(header, length, fill=b"\0", at=None, tag=b""):
    body = bytearray(fill * (length - 4))
    if at is not None:
        body[at - 4 : at - 4 + len(tag)] = tag
    return header + bytes(body)


MPEG1_L3_128 = b"\xff\xfb\x90\x64"  # 128 kbit/s, 44.1 kHz: 417 bytes a frame
MPEG2_L3_64 = b"\xff\xf3\x80\xc4"  # 64 kbit/s, 22.05 kHz, mono: 208 bytes a frame


def id3v2(size, footer=False):
    syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
    return b"ID3\x03\x00" + (b"\x10" if footer else b"\x00") + syncsafe + b"\0" * size + (b"3DI" + b"\0" * 7 if footer else b"")


def bit_rate():
    cbr = frame(MPEG1_L3_128, 417) * 3
    return {
        "constant_rate": cbr,
        "after_an_id3v2_tag": id3v2(600) + cbr,
        "tag_with_footer": id3v2(40, footer=True) + cbr,
        "xing": frame(MPEG1_L3_128, 417, at=36, tag=b"Xing") + cbr,
        "vbri": frame(MPEG1_L3_128, 417, at=36, tag=b"VBRI") + cbr,
        "mpeg2": frame(MPEG2_L3_64, 208) * 3,
        "junk_before_the_audio": b"\xff\xe0junk" * 50 + cbr,
        "no_audio": AUDIO * 8,
    }


def audio_tags():
    """The first byte picks the name (0 .mp3, 1 .flac, ..., 9 none), the rest is the file."""
    def text_frame(frame_id, text):
        body = b"\x03" + text.encode("utf-8")
        return frame_id + len(body).to_bytes(4, "big") + b"\0\0" + body

    def id3v24(*frames):
        body = b"".join(frames)
        size = len(body)
        syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
        return b"ID3\x04\x00\x00" + syncsafe + body

    cbr = frame(MPEG1_L3_128, 417) * 8
    tags = id3v24(text_frame(b"TIT2", "Ça plane"), text_frame(b"TPE1", "Ärtist"), text_frame(b"TRCK", "3/12"),
                  text_frame(b"TDRC", "1977-05-01"))
    # STREAMINFO: 4096-sample blocks, 44.1 kHz, 2 channels, 16 bits, 441000 samples; then a comment.
    info = (4096).to_bytes(2, "big") * 2 + b"\0\0\0" * 2
    info += ((44100 << 44) | (1 << 41) | (15 << 36) | 441000).to_bytes(8, "big") + b"\0" * 16
    comment = (5).to_bytes(4, "little") + b"fuzz!" + (1).to_bytes(4, "little")
    entry = "TITLE=Ελληνικά".encode("utf-8")
    comment += len(entry).to_bytes(4, "little") + entry
    flac = (b"fLaC" + b"\x00" + len(info).to_bytes(3, "big") + info + b"\x84" + len(comment).to_bytes(3, "big")
            + comment + b"\xff\xf8\x69\x08" + b"\0" * 64)
    return {
        "mp3_id3v24": b"\x00" + tags + cbr,
        "mp3_no_tag": b"\x00" + cbr,
        "flac_with_comment": b"\x01" + flac,
        "flac_named_mp3": b"\x00" + flac,
        "mp3_without_name": b"\x09" + tags + cbr,
        "noise_as_m4a": b"\x04" + AUDIO * 8,
    }


def name_transformations():
    def pieces(*texts, position=0):
        return b"\0".join(t.encode("utf-8") for t in texts) + b"\0" + bytes([position])

    return {
        "artist_title": pieces("Band - Song", " - ", "_", position=4),
        "astral": pieces("𝄞 Clef – ☃ snow 🎵", "🎵", "x", position=2),
        "combining": pieces("Cafe\u0301 (live) [remix]", "e", "é", position=5),
        "digits_and_marks": pieces("01_track%20name__{demo}.", "_", "  ", position=30),
        "spaces": pieces("   lots   of   spaces   ", "  ", " ", position=1),
        "stray_bytes": b"caf\xe9 \xff- l\xe0\0\xc3\0x\0\x03",
    }


def tag_folder_blob():
    def varint(n):
        out = b""
        while n >= 0x80:
            out += bytes([(n & 0x7F) | 0x80])
            n >>= 7
        return out + bytes([n])

    def text(b):
        return varint(len(b)) + b

    def entry(name, size, title, artist, year):
        numbers = [3, 12, 1, 2, year, 245, 320, 44100, 2]
        return (text(name) + varint(size * 2) + varint(2 * 1700000000000) + varint(1) + text(title) + text(artist) +
                text(b"Album") + text(b"") + text(b"Rock") + text(b"MP3") + b"".join(varint(n) for n in numbers))

    return {
        "one": b"\x01" + entry(b"01 Song.mp3", 4000000, "Ελληνικά".encode(), b"Nana", 1979),
        "two": b"\x01" + entry(b"a.mp3", 1, b"A", b"X", 1970) + entry(b"caf\xe9.mp3", 2, b"B", b"", 0),
        "empty": b"\x01",
    }


TARGETS = {
    "data_file_fuzz": data_file,
    "settings_file_fuzz": settings_file,
    "list_text_fuzz": list_text,
    "tag_read_fuzz": tag_read,
    "tag_write_fuzz": tag_write,
    "bit_rate_fuzz": bit_rate,
    "audio_tags_fuzz": audio_tags,
    "name_transformations_fuzz": name_transformations,
    "tag_folder_blob_fuzz": tag_folder_blob,
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py OUT")
    for target, seeds in TARGETS.items():
        folder = os.path.join(sys.argv[1], target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds().items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
