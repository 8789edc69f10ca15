#!/usr/bin/env python3
"""Writes a list of generated records straight into a program folder, without scanning a tree.

    make_list.py PROGRAM_FOLDER RECORDS [--seed N] [--root FOLDER]

The list is list.txt with its Data/listl.dat and Data/lists.dat, as Create List leaves them: the
records in folder order (folders of 50 tracks under 20,000 artist and album folders, one record in
ten on one of 500 labelled disks, one name in fifty copied from an earlier record and one in fifty
sharing an earlier name's tail under another artist), and the list text with path, size and bit
rate, sorted with letter case ignored and closed by the summary block. The same arguments always
give the same list. The folders lie under /music, or under --root (for commands that need the
files of some records on the disk).
"""

import argparse
import os
import random
import struct

RATES = ["[128K]", "[192K]", "[256K]", "[320K]", "[VBR]", "[unknown]"]


def text_field(text):
    data = text.encode("utf-8")
    return struct.pack("<H", len(data)) + data


def make_records(count, seed, root):
    rng = random.Random(seed)
    folders = ["%s/Artist %d/Album %d/" % (root, f // 8, f % 8) for f in range(20000)]
    names = []
    for i in range(count):
        directory = folders[(i // 50) % len(folders)]
        label = "CD%d" % rng.randrange(500) if rng.randrange(10) == 0 else ""
        kind = rng.randrange(50)
        if i > 0 and kind == 0:
            name = names[rng.randrange(i)]
        elif i > 0 and kind == 1:
            earlier = names[rng.randrange(i)]
            name = "Other Band - " + earlier[earlier.find("Track"):]
        else:
            name = "Artist %d - Track %07d.mp3" % (i // 100, i)
        names.append(name)
        yield rng.choice(RATES), label, directory, name, 3000000 + rng.randrange(5000000)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("records", type=int)
    parser.add_argument("--seed", type=int, default=42)
    parser.add_argument("--root", default="/music")
    args = parser.parse_args()

    data = os.path.join(args.folder, "Data")
    os.makedirs(data, exist_ok=True)
    lines = []
    total = 0
    with open(os.path.join(data, "listl.dat"), "wb") as out:
        for rate, label, directory, name, size in make_records(args.records, args.seed, args.root.rstrip("/")):
            out.write(text_field(rate) + text_field(label) + text_field(directory) + text_field(name))
            out.write(struct.pack("<I", size))
            lines.append("%s%s     %d     %s" % (directory, name, size, rate))
            total += size
    lines.sort(key=str.casefold)
    lines += ["", "=" * 73,
              "Total: %d files, %s MB.  List created on 22/12/2026 12:00:00" % (len(lines), format(total / 1048576, ",.2f"))]
    with open(os.path.join(args.folder, "list.txt"), "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("utf-8"))
    with open(os.path.join(data, "lists.dat"), "wb") as out:
        out.write(b"True\r\nFalse\r\n 1 \r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\nmp3\r\n 0 \r\n 0 \r\n")


if __name__ == "__main__":
    main()
