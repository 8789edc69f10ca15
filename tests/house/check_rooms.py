#!/usr/bin/env python3
"""Checks the includes of src/ against rooms.txt: every file includes only its own room and the
rooms below it, no source file lies outside a room, and no two files include each other, however
long the way round. Prints each fault and exits 1 when there is one."""
import pathlib
import re
import sys

here = pathlib.Path(__file__).resolve().parent
src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else here.parent.parent / "src")

below = {}
for line in (here / "rooms.txt").read_text().splitlines():
    line = line.split("#", 1)[0].split()
    if line:
        below[line[0]] = set(line[1:])
for room, direct in below.items():
    unknown = direct - below.keys()
    if unknown:
        sys.exit(f"rooms.txt: {room} names unknown rooms {sorted(unknown)}")


def reachable(room, seen=()):
    out = set()
    for r in below[room]:
        if r in seen:
            sys.exit(f"rooms.txt: the rooms {room} and {r} lie below each other")
        out |= {r} | reachable(r, seen + (room,))
    return out


allowed = {room: reachable(room) | {room} for room in below}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
faults = []
graph = {}
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    name = path.relative_to(src).as_posix()
    room = name.rsplit("/", 1)[0] if "/" in name else ""
    if room not in below:
        faults.append(f"{name}: lies in no room of rooms.txt")
        continue
    graph[name] = []
    for target in include.findall(path.read_text(errors="replace")):
        target_room = target.rsplit("/", 1)[0] if "/" in target else ""
        if target_room not in below:
            faults.append(f"{name}: includes {target}, which lies in no room (tests' code stays in tests/)")
        elif target_room not in allowed[room]:
            faults.append(f"{name}: includes {target}, but {room} lies below {target_room}")
        graph[name].append(target)

# Include circles between files, also within one room.
state = {}
def visit(node, trail):
    state[node] = 1
    for nxt in graph.get(node, ()):
        if nxt not in graph:
            continue
        if state.get(nxt) == 1:
            circle = trail[trail.index(nxt):] + [nxt]
            faults.append("include circle: " + " -> ".join(circle))
        elif nxt not in state:
            visit(nxt, trail + [nxt])
    state[node] = 2

# A file and its header are one unit: the .cpp including its .h is no circle.
for name in list(graph):
    if name.endswith(".cpp"):
        header = name[:-4] + ".h"
        if header in graph:
            graph[header] = graph[header] + [t for t in graph[name] if t != header]
            graph[name] = [header]
for name in sorted(graph):
    if name not in state:
        visit(name, [name])

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
