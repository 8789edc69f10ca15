#!/usr/bin/env bash
# marrowquill-cli update, add-disk, delete-drive and delete-label with --volumes, run as a script
# would: a fixed folder and two labelled removable disks kept up to date through changes, without
# a record of a disk that is not inserted ever being lost.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog" "$work/fixed/rock" "$work/usb1" "$work/usb2/live"
printf 'My music\r\n' >"$prog/Header.txt"
printf 'The end\r\n' >"$prog/Footer.txt"
printf 'a' >"$work/fixed/a.mp3"
printf 'bb' >"$work/fixed/rock/b.mp3"
printf 'ccc' >"$work/usb1/c.mp3"
printf 'dddd' >"$work/usb2/live/d.mp3"
printf '%s\tfixed\n%s\tremovable\n%s\tremovable\n/nowhere\tother\n' "$work/fixed" "$work/usb1" "$work/usb2" >"$work/volumes"

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/cli_run.sh"
list="$prog/list.txt"
names() { printf '%s\n' "$out" | cut -f2,5; }
summary_verb() { grep -o 'List [a-z]* on' "$list"; }

run create "$work/fixed"
[ "$status" -eq 0 ] || fail "create exits $status: $err"

# The volume table file: a line that is not a root, a TAB and a type is a usage error naming it.
printf '%s\tfloppy\n' "$work/usb1" >"$work/bad"
run --volumes "$work/bad" update "$list"
[ "$status" -eq 2 ] || fail "a bad volume line exits $status"
case "$err" in *"line 1"*floppy*) ;; *) fail "the bad line is not named: $err" ;; esac

# Two disks added; the second is typed as a folder without its trailing separator.
run --volumes "$work/volumes" add-disk "$list" "$work/usb1/" "Disk One"
[ "$status" -eq 0 ] || fail "add-disk exits $status: $err"
run --volumes "$work/volumes" add-disk "$list" "$work/usb2" "Disk Two"
[ "$status" -eq 0 ] || fail "add-disk exits $status: $err"
[ "$(names)" = "a.mp3${tab}
b.mp3${tab}
c.mp3${tab}Disk One
d.mp3${tab}Disk Two
Status: Total: 4 files.  0.00 MB." ] || fail "after add-disk:
$out"
[ "$(summary_verb)" = "List updated on" ] || fail "add-disk's summary line: $(tail -2 "$list")"

# A week of changes on the fixed folder while the disks are not inserted.
rm -r "$work/usb1" "$work/usb2"
rm "$work/fixed/a.mp3"
printf 'eeeee' >"$work/fixed/rock/e.mp3"
run --volumes "$work/volumes" update "$list"
[ "$status" -eq 0 ] || fail "update exits $status: $err"
[ "$(printf '%s\n' "$out" | sort)" = "$(printf '%s\n' \
    "$work/fixed/rock/${tab}b.mp3${tab}2${tab}${tab}$work/fixed Drive" \
    "$work/fixed/rock/${tab}e.mp3${tab}5${tab}${tab}$work/fixed Drive" \
    "$work/usb1/${tab}c.mp3${tab}3${tab}${tab}Disk One" \
    "$work/usb2/live/${tab}d.mp3${tab}4${tab}${tab}Disk Two" \
    "Status: Total: 4 files.  0.00 MB." | sort)" ] || fail "after update:
$out"
# The summary line's time may have moved on by a second; nothing else may change.
undated() { cat "$prog/Data/listl.dat"; grep -v "List updated on" "$list"; }
before="$(undated | md5sum)"
run --volumes "$work/volumes" update "$list"
[ "$(undated | md5sum)" = "$before" ] || fail "a second update changed the list"

# One disk deleted by its label, case ignored; one folder by drive.
run delete-label "$list" "disk one"
[ "$status" -eq 0 ] || fail "delete-label exits $status: $err"
[ "$(names)" = "b.mp3${tab}$work/fixed Drive
d.mp3${tab}Disk Two
e.mp3${tab}$work/fixed Drive
Status: Total: 3 files.  0.00 MB." ] || fail "after delete-label:
$out"
run delete-drive "$list" "$work/usb2"
[ "$(names)" = "b.mp3${tab}$work/fixed Drive
e.mp3${tab}$work/fixed Drive
Status: Total: 2 files.  0.00 MB." ] || fail "after delete-drive:
$out"
grep -q "^$work/fixed/rock/e.mp3     5"$'\r'"$" "$list" || fail "the list text file lacks e.mp3"
[ ! -e "$prog/list.html" ] && [ ! -e "$prog/Playlist.m3u" ] || fail "a rebuild wrote the page or the playlist"

# Stops: the message on standard error, exit 1, the files as they were.
before="$(cat "$prog/Data/listl.dat" "$list" | md5sum)"
run --volumes "$work/volumes" add-disk "$list" "$work/usb1" "Disk One"
[ "$status" -eq 1 ] || fail "add-disk of a missing disk exits $status"
[ "$err" = "Add Disk To List: Bad file name. Please make sure disk is in the drive." ] || fail "add-disk said: $err"
mv "$prog/Footer.txt" "$work/Footer.txt"
for command in update delete-label delete-drive; do
    if [ "$command" = update ]; then
        run --volumes "$work/volumes" update "$list"
    else
        run "$command" "$list" x
    fi
    [ "$status" -eq 1 ] || fail "$command without Footer.txt exits $status"
    case "$command:$err" in
    "update:Update File List: Footer Text not found.") ;;
    "delete-label:Delete A Disk: Footer Text not found.") ;;
    "delete-drive:Delete A Drive: Footer Text not found.") ;;
    *) fail "$command said: $err" ;;
    esac
done
[ "$(cat "$prog/Data/listl.dat" "$list" | md5sum)" = "$before" ] || fail "a stopped command changed the list"
echo "cli maintenance: ok"
