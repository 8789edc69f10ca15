#!/usr/bin/env bash
# marrowquill-cli disks, disk-note and changes over a fixed folder and two labelled disks: every
# scan records its disk, every rewrite journals what it did per disk, and a database that is not a
# list's is told and left alone while the list is still written.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog" "$work/fixed/rock" "$work/usb1" "$work/usb2"
cp "$1/Header.txt" "$1/Footer.txt" "$prog/"
printf 'a' >"$work/fixed/a.mp3"
printf 'bb' >"$work/fixed/rock/b.mp3"
printf 'ccc' >"$work/usb1/c.mp3"
printf 'dddd' >"$work/usb2/d.mp3"
# The fixed folder and the first disk carry UUID, label, capacity and free; the second only a type.
printf '%s\tfixed\tF-1\tSystem\t1000000\t250000\n%s\tremovable\tU-1\tSTICK\t64000\t60000\n%s\tremovable\n' \
    "$work/fixed" "$work/usb1" "$work/usb2" >"$work/volumes"

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/cli_run.sh"
list="$prog/list.txt"
v=(--volumes "$work/volumes")
date_re='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}'

# A volume line with a capacity that is no number is a usage error naming the line.
printf '%s\tfixed\tF-1\tSystem\tlots\n' "$work/fixed" >"$work/bad"
run --volumes "$work/bad" disks "$list"
[ "$status" -eq 2 ] || fail "a bad capacity exits $status"
case "$err" in *"line 1"*lots*) ;; *) fail "the bad line is not named: $err" ;; esac

run "${v[@]}" create "$work/fixed"
[ "$status" -eq 0 ] || fail "create exits $status: $err"
run "${v[@]}" add-disk "$list" "$work/usb1" "Disk One"
[ "$status" -eq 0 ] || fail "add-disk exits $status: $err"
run "${v[@]}" add-disk "$list" "$work/usb2" "Disk Two"
[ "$status" -eq 0 ] || fail "add-disk exits $status: $err"

run "${v[@]}" disks "$list"
[ "$status" -eq 0 ] || fail "disks exits $status: $err"
[ "$(printf '%s\n' "$out" | head -1)" = "label${tab}present${tab}uuid${tab}fstype${tab}capacity${tab}free${tab}files${tab}bytes${tab}added${tab}scanned${tab}note" ] ||
    fail "the disks header: $out"
# In the order first added; dates left out, they are checked by their form.
rows="$(printf '%s\n' "$out" | tail -n +2 | cut -f1-8,11)"
[ "$rows" = "${tab}yes${tab}F-1${tab}${tab}1000000${tab}250000${tab}2${tab}3${tab}
Disk One${tab}yes${tab}U-1${tab}${tab}64000${tab}60000${tab}1${tab}3${tab}
Disk Two${tab}yes${tab}${tab}${tab}${tab}${tab}1${tab}4${tab}" ] || fail "the disks:
$out"
printf '%s\n' "$out" | tail -n +2 | cut -f9,10 | grep -Eqv "^$date_re${tab}$date_re\$" && fail "dates: $out"

# The note is saved at once and kept; an unknown label is told and exits 1.
run disk-note "$list" "disk one" "the blue stick${tab}USB 2"
[ "$status" -eq 0 ] || fail "disk-note exits $status: $err"
run disk-note "$list" "No Such Disk" "x"
[ "$status" -eq 1 ] || fail "disk-note of an unknown disk exits $status"
[ "$err" = 'Disks: The list has no disk "No Such Disk".' ] || fail "unknown disk: $err"

# The second disk unplugged (its folder gone) and a file changed on the fixed drive and one added.
mv "$work/usb2" "$work/usb2-out"
printf 'AAAA' >"$work/fixed/a.mp3"
printf 'e' >"$work/fixed/rock/e.mp3"
run "${v[@]}" update "$list"
[ "$status" -eq 0 ] || fail "update exits $status: $err"
run "${v[@]}" disks "$list"
[ "$(printf '%s\n' "$out" | tail -n +2 | cut -f1,2,7,8,11)" = "$work/fixed Drive${tab}yes${tab}3${tab}7${tab}
Disk One${tab}yes${tab}1${tab}3${tab}the blue stick\\tUSB 2
Disk Two${tab}no${tab}1${tab}4${tab}" ] || fail "the disks after update:
$out"

run changes "$list"
[ "$status" -eq 0 ] || fail "changes exits $status: $err"
printf '%s\n' "$out" | head -1 | grep -Eq "^update${tab}$date_re\$" || fail "the entry's line: $out"
[ "$(printf '%s\n' "$out" | tail -n +2)" = "changed${tab}$work/fixed Drive${tab}$work/fixed/a.mp3${tab}1${tab}4
added${tab}$work/fixed Drive${tab}$work/fixed/rock/e.mp3${tab}${tab}1" ] || fail "the update's changes:
$out"
run changes "$list" 3
[ "$(printf '%s\n' "$out" | tail -n +2)" = "added${tab}Disk One${tab}$work/usb1/c.mp3${tab}${tab}3" ] ||
    fail "the first add-disk's changes: $out"
run changes "$list" 9
[ "$status" -eq 1 ] || fail "a change the journal does not hold exits $status"
[ "$err" = "Last Changes: The list's journal holds no change 9." ] || fail "no change 9: $err"

# A delete journals what it removed, under its own name.
run delete-label "$list" "disk two"
[ "$status" -eq 0 ] || fail "delete-label exits $status: $err"
run changes "$list"
[ "$(printf '%s\n' "$out" | cut -f1 | head -1)" = "delete-label" ] || fail "delete-label's entry: $out"
[ "$(printf '%s\n' "$out" | tail -n +2)" = "removed${tab}Disk Two${tab}$work/usb2/d.mp3${tab}4${tab}" ] ||
    fail "delete-label's changes: $out"
# Undo asks first (the command line answers No), then brings the pair before the delete back and
# journals the inverse; after it there is nothing more to undo.
cp "$list" "$work/after-delete.txt"
run undo "$list"
[ "$status" -eq 0 ] || fail "undo answered No exits $status: $err"
case "$err" in "Undo Last Change: Undo the last change of the list (delete-label of "*) ;; *) fail "undo's question: $err" ;; esac
cmp -s "$list" "$work/after-delete.txt" || fail "undo answered No changed the list"
run undo "$list" --yes
[ "$status" -eq 0 ] || fail "undo exits $status: $err"
printf '%s\n' "$out" | cut -f2,5 | grep -qx "d.mp3${tab}Disk Two" || fail "undo did not bring d.mp3 back: $out"
run changes "$list"
[ "$(printf '%s\n' "$out" | cut -f1 | head -1)" = "undo" ] || fail "the undo's entry: $out"
[ "$(printf '%s\n' "$out" | tail -n +2)" = "added${tab}Disk Two${tab}$work/usb2/d.mp3${tab}${tab}4" ] ||
    fail "the undo's changes: $out"
run undo "$list" --yes
[ "$status" -eq 1 ] || fail "a second undo exits $status"
[ "$err" = "Undo Last Change: There is nothing to undo." ] || fail "nothing to undo: $err"
run delete-label "$list" "disk two"

# A disk left with no records keeps its row.
run disks "$list"
printf '%s\n' "$out" | cut -f1,7,8 | grep -qx "Disk Two${tab}0${tab}0" || fail "the emptied disk: $out"

# The first disk re-added after a new file was put on it: the label the list knows for its UUID is
# proposed, and the question is asked; Yes replaces its records in one commit.
printf 'gg' >"$work/usb1/g.mp3"
question='Add Disk To List: This disk is in the list already as "Disk One". Replace its records with this scan?'
run "${v[@]}" add-disk "$list" "$work/usb1" "Disk One" --yes-replace-disk
[ "$status" -eq 0 ] || fail "add-disk replacing exits $status: $err"
[ "$err" = "$question" ] || fail "the replace question: $err"
[ "$(printf '%s\n' "$out" | cut -f2,5 | grep -c "Disk One")" -eq 2 ] || fail "the disk's records are not replaced: $out"
run changes "$list"
[ "$(printf '%s\n' "$out" | tail -n +2)" = "added${tab}Disk One${tab}$work/usb1/g.mp3${tab}${tab}2" ] ||
    fail "the replacing add-disk's changes: $out"
# No keeps the plain Add Disk: the disk's files are listed a second time.
run "${v[@]}" add-disk "$list" "$work/usb1" "disk one"
[ "$err" = "$question" ] || fail "the replace question answered No: $err"
[ "$(printf '%s\n' "$out" | cut -f2,5 | grep -ci "Disk One")" -eq 4 ] || fail "No does not add the disk again: $out"
run undo "$list" --yes

# Save A Copy takes the database along.
run save-copy "$list" "$work/copy.txt"
[ "$status" -eq 0 ] || fail "save-copy exits $status: $err"
run disks "$work/copy.txt"
printf '%s\n' "$out" | grep -q "the blue stick" || fail "the copy's disks: $out"

# Another program's file in the database's place: told, left as it is, the list still written.
printf 'not a database at all, just some text that is long enough' >"$prog/Data/list.sqlite"
before="$(md5sum <"$prog/Data/list.sqlite")"
run "${v[@]}" update "$list"
[ "$status" -eq 0 ] || fail "update beside a foreign database exits $status: $err"
case "$err" in *"cannot be used"*"left as it is"*) ;; *) fail "the foreign database is not told: $err" ;; esac
[ "$(md5sum <"$prog/Data/list.sqlite")" = "$before" ] || fail "the foreign database was changed"
run disks "$list"
[ "$status" -eq 1 ] || fail "disks over a foreign database exits $status"

# A fixed USB drive, scanned once, then unplugged: its mount point is an empty folder on another
# volume, and no mounted volume has its UUID. Update asks before it drops its records; the command
# line answers No unless --yes-keep-absent is given.
mkdir -p "$work/root/usbdrive"
printf 'fffff' >"$work/root/usbdrive/f.mp3"
printf '%s	fixed	R-1
%s	fixed	P-1
' "$work/root" "$work/root/usbdrive" >"$work/plugged"
printf '%s	fixed	R-1
' "$work/root" >"$work/unplugged"
rm -f "$prog/Data/list.sqlite"
run --volumes "$work/plugged" create "$work/root"
run --volumes "$work/plugged" update "$list"
[ "$status" -eq 0 ] || fail "update exits $status: $err"
rm "$work/root/usbdrive/f.mp3"
question="Update File List: The list holds 1 files of drives that are not present now ($work/root/usbdrive/). Keep them?"
run --volumes "$work/unplugged" update "$list" --yes-keep-absent
[ "$status" -eq 0 ] || fail "update keeping the absent exits $status: $err"
[ "$err" = "$question" ] || fail "the question: $err"
[ "$(printf '%s
' "$out" | cut -f2,5)" = "f.mp3${tab}$work/root/usbdrive Drive
Status: Total: 1 files.  0.00 MB." ] || fail "the absent drive's records are not kept: $out"
run --volumes "$work/unplugged" update "$list"
[ "$err" = "$question" ] || fail "the question without an answer: $err"
[ "$(printf '%s
' "$out" | cut -f2,5)" = "Status: Total: 0 files.  0.00 MB." ] || fail "No keeps them: $out"
run changes "$list"
[ "$(printf '%s
' "$out" | tail -n +2)" = "removed${tab}$work/root/usbdrive Drive${tab}$work/root/usbdrive/f.mp3${tab}5${tab}" ] ||
    fail "the drop is journalled: $out"
echo "ok"
