#!/usr/bin/env bash
# Kills Create List, Update Hard Drives, Add Disk, Delete Item by Drive Letter, Undo Last Change
# and the deletion and renaming of one file (SIGKILL) at random moments, opens the list (which
# finishes a save cut short and removes what the killed writer left) and counts what the list text
# file and the data file are then: the pair it started from, the new pair, or a mix; what else is
# left beside the list's own files; and whether the list's database agrees with the pair: the
# killed command journalled when its pair is in place, not journalled when the pair it started from
# is (exit 1 for a mix, anything left or a disagreeing journal).
# Usage: bench/kill_trials.sh build/bin; KILL_TRIALS sets the kills per command (default 300).
set -euo pipefail
cli="$1/marrowquill-cli"
trials="${KILL_TRIALS:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog"
cp "$1/Header.txt" "$1/Footer.txt" "$prog/"

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/scripts/lib/cli_run.sh"

# Two trees of different files, big enough that a build takes a while.
python3 - "$work" <<'EOF'
import os, sys
work = sys.argv[1]
for tree, count in (("old", 20000), ("new", 25000)):
    for i in range(count):
        folder = os.path.join(work, tree, "artist %d" % (i % 97), "album %d" % (i % 13))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "%s track %05d.mp3" % (tree, i)), "wb") as f:
            f.write(b"x" * (i % 50))
EOF

list="$prog/list.txt"
data="$prog/Data/listl.dat"
without_date() { grep -v 'List [a-z]* on' "$1" || true; }

# The reference pairs: "old" built from the old tree, "new" from the new one.
keep_pair() { # keep_pair NAME
    without_date "$list" >"$work/$1.txt"
    cp "$data" "$work/$1.dat"
    cp "$list" "$work/$1.list"
}
run create "$work/old/"
[ "$status" -eq 0 ] || fail "create exits $status: $err"
keep_pair old
run create "$work/new/"
[ "$status" -eq 0 ] || fail "create exits $status: $err"
keep_pair new
# Update over the old list with the new tree declared the one fixed root gives a third pair.
printf '%s\tfixed\n' "$work/new" >"$work/volumes"
cp "$work/old.list" "$list"
cp "$work/old.dat" "$data"
run --volumes "$work/volumes" update "$list"
[ "$status" -eq 0 ] || fail "update exits $status: $err"
keep_pair updated
# Add Disk of the new tree and Delete by Drive of one artist's folder, each over the old list.
cp "$work/old.list" "$list"
cp "$work/old.dat" "$data"
run add-disk "$list" "$work/new" "New Disk"
[ "$status" -eq 0 ] || fail "add-disk exits $status: $err"
keep_pair added
cp "$work/old.list" "$list"
cp "$work/old.dat" "$data"
run delete-drive "$list" "$work/old/artist 1/"
[ "$status" -eq 0 ] || fail "delete-drive exits $status: $err"
keep_pair dropped
# Delete and Rename of one file, each over the old list.
one_folder="$work/old/artist 1/album 1/"
cp "$work/old.list" "$list"
cp "$work/old.dat" "$data"
run delete-file "$list" "$one_folder" "old track 00001.mp3" --yes
[ "$status" -eq 0 ] || fail "delete-file exits $status: $err"
keep_pair deleted
printf 'x' >"$one_folder/old track 00001.mp3"
cp "$work/old.list" "$list"
cp "$work/old.dat" "$data"
run rename-file "$list" "$one_folder" "old track 00001.mp3" "renamed track.mp3" --yes
[ "$status" -eq 0 ] || fail "rename-file exits $status: $err"
keep_pair renamed
# The one file as the old tree has it, after a trial that deleted or renamed it.
restore_one_file() {
    rm -f "$one_folder/renamed track.mp3"
    printf 'x' >"$one_folder/old track 00001.mp3"
}
restore_one_file

which_pair() { # prints old, new, updated, added, dropped, deleted, renamed or "mixed"
    local text dat
    text="$(without_date "$list" | md5sum)"
    dat="$(md5sum <"$data")"
    for name in old new updated added dropped deleted renamed; do
        if [ "$text" = "$(md5sum <"$work/$name.txt")" ] && [ "$dat" = "$(md5sum <"$work/$name.dat")" ]; then
            echo "$name"
            return
        fi
    done
    local t=none d=none
    for name in old new updated added dropped deleted renamed; do
        [ "$text" = "$(md5sum <"$work/$name.txt")" ] && t=$name
        [ "$dat" = "$(md5sum <"$work/$name.dat")" ] && d=$name
    done
    echo "mixed (list text file: $t, data file: $d)"
}

# One build's time in milliseconds, so that the kills fall before, inside and after its commit.
elapsed_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

journalled() { # the command of the journal's last entry, or "none"
    local first
    first="$("$cli" --program-folder "$prog" changes "$list" 2>/dev/null | head -1)" || true
    echo "${first%%$'\t'*}" | sed 's/^$/none/'
}

# What each trial starts from: a pair ($start_pair, "old" unless set), the list's database and undo
# backup kept with it ($work/<pair>.state, if any), and the journal's last command then.
start_pair=old
start_journal=none
reset_start() {
    restore_one_file
    cp "$work/$start_pair.list" "$list"
    cp "$work/$start_pair.dat" "$data"
    rm -f "$prog/Data/list.sqlite" "$prog/Data/list.sqlite-journal" "$prog/Data/list.undo."*
    [ ! -d "$work/$start_pair.state" ] || cp -a "$work/$start_pair.state/." "$prog/Data/"
}

trial_round() { # trial_round LABEL EXPECTED-NEW JOURNAL-NAME COMMAND...
    local label="$1" expected="$2" journal_name="$3"
    shift 3
    reset_start
    local span
    span=$(elapsed_ms "$cli" --program-folder "$prog" "$@")
    local kept=0 built=0 mixed=0 left=0 i
    for ((i = 0; i < trials; i++)); do
        reset_start
        "$cli" --program-folder "$prog" "$@" >/dev/null 2>&1 &
        local pid=$!
        sleep "$(awk -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.4f", s * 1.2 * r / 32768 / 1000 }')"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        "$cli" --program-folder "$prog" open "$list" >/dev/null 2>&1 || true
        local litter
        litter=$(find "$prog" -name '*.new*' -o -name '*.old*' -o -name '*.commit' -o -name '*.lock' | wc -l)
        if [ "$litter" -gt 0 ]; then
            left=$((left + litter))
            echo "$label killed in trial $i left $litter files after the next open:" >&2
            find "$prog" -name '*.new*' -o -name '*.old*' -o -name '*.commit' -o -name '*.lock' >&2
            find "$prog" \( -name '*.new*' -o -name '*.old*' -o -name '*.commit' -o -name '*.lock' \) -delete
        fi
        local pair journal
        pair="$(which_pair)"
        journal="$(journalled)"
        if { [ "$pair" = "$start_pair" ] && [ "$journal" != "$start_journal" ]; } ||
            { [ "$pair" = "$expected" ] && [ "$journal" != "$journal_name" ]; }; then
            disagreed=$((disagreed + 1))
            echo "$label killed in trial $i left a $pair pair with the journal at $journal" >&2
        fi
        case "$pair" in
        "$start_pair") kept=$((kept + 1)) ;;
        "$expected") built=$((built + 1)) ;;
        *)
            mixed=$((mixed + 1))
            echo "$label killed in trial $i left a $(which_pair) pair" >&2
            ;;
        esac
    done
    echo "$label: $trials kills in ${span} ms builds: $kept old pairs, $built new pairs, $mixed mixed ($left files left after the next open)"
    total_mixed=$((total_mixed + mixed))
    total_left=$((total_left + left))
}

total_mixed=0
total_left=0
disagreed=0
trial_round "Create List" new create create "$work/new/"
trial_round "Update Hard Drives" updated update --volumes "$work/volumes" update "$list"
trial_round "Add Disk" added add-disk add-disk "$list" "$work/new" "New Disk"
trial_round "Delete Item by Drive Letter" dropped delete-drive delete-drive "$list" "$work/old/artist 1/"
trial_round "Delete Selected Item" deleted delete-file delete-file "$list" "$one_folder" "old track 00001.mp3" --yes
trial_round "Rename Selected Item" renamed rename-file rename-file "$list" "$one_folder" "old track 00001.mp3" "renamed track.mp3" --yes
# Undo Last Change from the pair one deleted file left, its database and backup beside it.
restore_one_file
cp "$work/old.list" "$list"
cp "$work/old.dat" "$data"
rm -f "$prog/Data/list.sqlite" "$prog/Data/list.sqlite-journal" "$prog/Data/list.undo."*
run delete-file "$list" "$one_folder" "old track 00001.mp3" --yes
[ "$status" -eq 0 ] || fail "delete-file exits $status: $err"
keep_pair deleted
mkdir -p "$work/deleted.state"
cp "$prog/Data/list.sqlite" "$prog/Data/list.undo."* "$work/deleted.state/"
start_pair=deleted
start_journal=delete-file
trial_round "Undo Last Change" old undo undo "$list" --yes
echo "journal disagreeing with the pair: $disagreed"
[ "$total_mixed" -eq 0 ] && [ "$total_left" -eq 0 ] && [ "$disagreed" -eq 0 ]
