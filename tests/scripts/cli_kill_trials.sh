#!/usr/bin/env bash
# Create List, Update Hard Drives, Add Disk, Delete by Drive, Undo and the deletion and renaming
# of one file killed at random moments leave, once the list is opened again, the pair they started
# from or the new pair, never a mix, and a journal that agrees with it. The long runs of the same
# trials are the bench's; this runs a few of them on every build.
set -euo pipefail
KILL_TRIALS="${KILL_TRIALS:-40}" exec bash "$(dirname "${BASH_SOURCE[0]}")/../../bench/kill_trials.sh" "$1"
