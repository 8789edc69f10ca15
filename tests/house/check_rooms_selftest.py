#!/usr/bin/env python3
"""The rooms check itself: it passes a clean tree and names each kind of fault in a planted one."""
import pathlib
import subprocess
import sys
import tempfile

check = pathlib.Path(__file__).resolve().parent / "check_rooms.py"
cases = [  # (files of the tree, the fault the check must print; None: the tree is clean)
    ({"core/text/a.h": '#include "core/memory/b.h"', "core/memory/b.h": ""}, None),
    ({"core/text/a.h": '#include "viewing/b.h"', "viewing/b.h": ""},
     "core/text/a.h: includes viewing/b.h, but core/text lies below viewing"),
    ({"core/files/a.h": '#include "core/files/b.h"', "core/files/b.h": "",
      "core/files/b.cpp": '#include "core/files/b.h"\n#include "core/files/a.h"'},
     "include circle: core/files/a.h -> core/files/b.h -> core/files/a.h"),
    ({"core/stray.h": ""}, "core/stray.h: lies in no room of rooms.txt"),
    ({"maintenance/a.cpp": '#include "support/scripted_host.h"'},
     "maintenance/a.cpp: includes support/scripted_host.h, which lies in no room"),
]
failed = 0
for files, fault in cases:
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text + "\n")
        run = subprocess.run([sys.executable, str(check), root], capture_output=True, text=True)
        ok = run.returncode == 0 and not run.stdout if fault is None else run.returncode == 1 and fault in run.stdout
        if not ok:
            failed += 1
            print(f"FAIL: {sorted(files)}: expected {fault or 'a pass'}, got {run.returncode}:\n{run.stdout}")
sys.exit(1 if failed else 0)
