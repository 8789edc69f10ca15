#!/usr/bin/env bash
# Two programs on one list at once, started together: every trial ends with both changes in the
# list, or one of them refused with the in-use message, exit 1 and its change absent; the list text
# file and the data file always come from the same write, and a reader never sees half a list.
set -euo pipefail
cli="$1/marrowquill-cli"
trials="${TWO_PROGRAM_TRIALS:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog" "$work/fixed" "$work/other" "$work/usb1" "$work/usb2"
printf 'My music\r\n' >"$prog/Header.txt"
printf 'The end\r\n' >"$prog/Footer.txt"
printf 'a' >"$work/fixed/a.mp3"
printf 'ccc' >"$work/usb1/c.mp3"
printf 'dddd' >"$work/usb2/d.mp3"
printf 'ffffff' >"$work/other/f.mp3"
printf '%s\tfixed\n%s\tremovable\n%s\tremovable\n' "$work/fixed" "$work/usb1" "$work/usb2" >"$work/volumes"

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/cli_run.sh"
list="$prog/list.txt"
busy="is in use by another program"

fresh_list() { # the list of the fixed folder alone
    printf 'bb' >"$work/fixed/b.mp3"
    rm -f "$work/fixed/e.mp3"
    run create "$work/fixed"
    [ "$status" -eq 0 ] || fail "create exits $status: $err"
}

# Starts two commands together (the second up to 20 ms later) and waits for both.
together() { # together "ARGS1" "ARGS2"; sets status1 err1 status2 err2
    local pause
    pause="$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 * r / 32768 }')"
    # shellcheck disable=SC2086
    "$cli" --program-folder "$prog" --volumes "$work/volumes" $1 >/dev/null 2>"$work/err1" &
    local first=$!
    sleep "$pause"
    # shellcheck disable=SC2086
    "$cli" --program-folder "$prog" --volumes "$work/volumes" $2 >/dev/null 2>"$work/err2" &
    local second=$!
    set +e
    wait "$first"
    status1=$?
    wait "$second"
    status2=$?
    set -e
    err1="$(cat "$work/err1")"
    err2="$(cat "$work/err2")"
}

# Whether command N's change is in; a refused command must say why and leave its change out.
check() { # check LABEL N STATUS ERR CHANGE-IN(0/1)
    local label="$1" n="$2" status="$3" err="$4" present="$5"
    if [ "$status" -eq 0 ]; then
        [ "$present" -eq 1 ] || fail "$label: command $n exits 0 but its change is lost"
    else
        [ "$status" -eq 1 ] || fail "$label: command $n exits $status: $err"
        case "$err" in *"$busy"*) ;; *) fail "$label: command $n refused without the in-use message: $err" ;; esac
        [ "$present" -eq 0 ] || fail "$label: command $n refused but its change is in"
    fi
}

# The names of the open list's table and of its list text file agree: one write made both.
opened() {
    run open "$list"
    [ "$status" -eq 0 ] || fail "open exits $status: $err"
    local table text
    table="$(printf '%s\n' "$out" | grep -v '^Status: ' | cut -f2 | sort)"
    text="$(grep -o '[^/]*\.mp3' "$list" | sort)"
    [ "$table" = "$text" ] || fail "the list text file and the data file differ:
$table
--
$text"
}
has() { printf '%s\n' "$out" | cut -f2,5 | grep -qx "$1"; }
left_over() { find "$prog" -name '*.new*' -o -name '*.old*' -o -name '*.commit' -o -name '*.lock'; }

for ((i = 0; i < trials; i++)); do
    fresh_list
    together "add-disk $list $work/usb1 One" "add-disk $list $work/usb2 Two"
    opened
    in1=0 in2=0
    has "c.mp3${tab}One" && in1=1
    has "d.mp3${tab}Two" && in2=1
    check "add-disk with add-disk, trial $i" 1 "$status1" "$err1" "$in1"
    check "add-disk with add-disk, trial $i" 2 "$status2" "$err2" "$in2"

    fresh_list
    printf 'eeeee' >"$work/fixed/e.mp3"
    together "update $list" "delete-file $list $work/fixed/ b.mp3 --yes"
    opened
    in1=0 in2=0
    has "e.mp3${tab}$work/fixed Drive" && in1=1
    if ! has "b.mp3${tab}" && ! has "b.mp3${tab}$work/fixed Drive"; then
        [ ! -e "$work/fixed/b.mp3" ] || fail "update with delete-file, trial $i: b.mp3 left the list, not the disk"
        in2=1
    fi
    check "update with delete-file, trial $i" 1 "$status1" "$err1" "$in1"
    check "update with delete-file, trial $i" 2 "$status2" "$err2" "$in2"

    fresh_list
    run --volumes "$work/volumes" add-disk "$list" "$work/usb1" One
    [ "$status" -eq 0 ] || fail "add-disk exits $status: $err"
    together "create $work/other" "delete-label $list One"
    opened
    # Create List's change is the new tree; delete-label's that no record of One is left after it,
    # which a create after it keeps too.
    in1=0 in2=0
    has "f.mp3${tab}" && ! has "a.mp3${tab}" && in1=1
    has "c.mp3${tab}One" || in2=1
    check "create with delete-label, trial $i" 1 "$status1" "$err1" "$in1"
    check "create with delete-label, trial $i" 2 "$status2" "$err2" "$in2"
done

# A reader during writes sees a whole list, the old or the new, its count as its rows.
fresh_list
for ((i = 0; i < trials; i++)); do
    "$cli" --program-folder "$prog" --volumes "$work/volumes" add-disk "$list" "$work/usb$((i % 2 + 1))" "Disk $i" \
        >/dev/null 2>&1 &
    writer=$!
    run open "$list"
    [ "$status" -eq 0 ] || fail "open during a write exits $status: $err"
    rows="$(printf '%s\n' "$out" | grep -vc '^Status: ')"
    printf '%s\n' "$out" | grep -q "^Status: Total: $rows files\." || fail "a reader saw half a list:
$out"
    wait "$writer" || fail "add-disk during a read failed"
done
[ -z "$(left_over)" ] || fail "left behind: $(left_over)"

# Held by another program past the wait: exit 1, the message on standard error, nothing changed.
if command -v flock >/dev/null; then
    before="$(cat "$prog/Data/listl.dat" "$list" | md5sum)"
    bash -c 'exec 9>>"$0" && flock 9 && exec sleep 8' "$prog/Data/listl.dat.lock" &
    holder=$!
    sleep 0.3
    run --volumes "$work/volumes" update "$list"
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    [ "$status" -eq 1 ] || fail "update of a held list exits $status"
    [ "$err" = "Open A List: The list $list is in use by another program. Nothing was changed; please try again when the other program is done with it." ] ||
        fail "update of a held list said: $err"
    [ -z "$out" ] || fail "update of a held list printed: $out"
    [ "$(cat "$prog/Data/listl.dat" "$list" | md5sum)" = "$before" ] || fail "update of a held list changed it"
fi
echo "cli two programs: ok"
