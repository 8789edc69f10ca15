#!/usr/bin/env bash
# add-disk-afresh.sh CLI PRISTINE WORK TREE: WORK made a copy of the program folder PRISTINE (a list
# of one file), then TREE added to its list as a disk, so that every timed run adds to the same list.
set -euo pipefail
rm -rf "$3"
cp -r "$2" "$3"
exec "$1" --program-folder "$3" add-disk "$3/list.txt" "$4" Bench_Disk
