#!/usr/bin/env bash
# A week of a user's changes on the command line: a list of a fixed folder and two labelled
# removable disks kept up to date while files come and go on the fixed folder, one disk is added
# again, one is deleted by label, a file is renamed and one deleted through the list, and a copy is
# saved and updated on its own. No record of a disk that is not inserted is ever lost, and after
# every step every file of the fixed folder that the list names exists under that name.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
fixed="$work/fixed"
shelf="$work/shelf" # where the disks lie while they are not inserted
mkdir -p "$prog" "$fixed/rock" "$work/usb1" "$work/usb2" "$shelf"
printf 'My music\r\n' >"$prog/Header.txt"
printf 'The end\r\n' >"$prog/Footer.txt"
printf 'a' >"$fixed/a.mp3"
printf 'bb' >"$fixed/rock/b.mp3"
printf 'ccc' >"$work/usb1/c.mp3"
printf 'dddd' >"$work/usb2/d.mp3"
printf '%s\tfixed\n%s\tremovable\n%s\tremovable\n' "$fixed" "$work/usb1" "$work/usb2" >"$work/volumes"
list="$prog/list.txt"

fail() { echo "FAIL: $*" >&2; exit 1; }
cli_run() { # cli_run ARGS...: exits the script on a failed command
    "$cli" --program-folder "$prog" --volumes "$work/volumes" "$@" >"$work/out" 2>"$work/err" ||
        fail "$* exits $?: $(cat "$work/err")"
}
# The records as "name label" lines, sorted, from the data file through open.
records() {
    "$cli" --program-folder "$prog" open "$list" | grep -v '^Status: ' | awk -F'\t' '{ print $2 " " $5 }' | sort
}
# Every file of the fixed folder that the list names is there under that name.
expect_fixed_files() {
    # A TAB is blank to read, which would join the empty bit-rate cell; the unit separator is not.
    "$cli" --program-folder "$prog" open "$list" | grep -v '^Status: ' | tr '\t' '\037' |
        while IFS=$'\037' read -r folder name _ _ label; do
            [ "$label" = "$fixed_label" ] || [ -z "$label" ] || continue
            [ -f "$folder$name" ] || fail "after $day the list names $folder$name, which is not there"
        done
}
expect_records() {
    local got
    got="$(records)"
    [ "$got" = "$(printf '%s\n' "$@" | sort)" ] || fail "after $day the records are:
$got"
    expect_fixed_files
}
insert() { mv "$shelf/$1" "$work/$1"; }
eject() { mv "$work/$1" "$shelf/$1"; }

fixed_label="$fixed Drive"
day="making the list"
cli_run create "$fixed/" # a root given with its separator
cli_run add-disk "$list" "$work/usb1" "Disk One"
cli_run add-disk "$list" "$work/usb2" "Disk Two"
eject usb1
eject usb2
expect_records "a.mp3 " "b.mp3 " "c.mp3 Disk One" "d.mp3 Disk Two"

day="monday: files added and removed on the fixed folder"
rm "$fixed/a.mp3"
printf 'eeeee' >"$fixed/rock/e.mp3"
printf 'gg' >"$fixed/g.mp3"
cli_run update "$list"
expect_records "b.mp3 $fixed_label" "e.mp3 $fixed_label" "g.mp3 $fixed_label" "c.mp3 Disk One" "d.mp3 Disk Two"

day="tuesday: disk one added again with a new file"
insert usb1
printf 'ffffff' >"$work/usb1/f.mp3"
cli_run delete-label "$list" "disk one"
cli_run add-disk "$list" "$work/usb1" "Disk One"
eject usb1
expect_records "b.mp3 $fixed_label" "e.mp3 $fixed_label" "g.mp3 $fixed_label" "c.mp3 Disk One" "f.mp3 Disk One" \
    "d.mp3 Disk Two"

day="wednesday: disk two deleted by its label"
cli_run delete-label "$list" "DISK TWO"
expect_records "b.mp3 $fixed_label" "e.mp3 $fixed_label" "g.mp3 $fixed_label" "c.mp3 Disk One" "f.mp3 Disk One"

day="thursday: a file renamed and one deleted through the list"
cli_run rename-file "$list" "$fixed/rock/" b.mp3 "B side.mp3" --yes
cli_run delete-file "$list" "$fixed/" g.mp3 --yes
[ -f "$fixed/rock/B side.mp3" ] && [ ! -e "$fixed/rock/b.mp3" ] && [ ! -e "$fixed/g.mp3" ] ||
    fail "the files on disk do not follow the list"
grep -q "^$fixed/rock/B side.mp3     2"$'\r'"\$" "$list" || fail "the list text file lacks the new name"
grep -q "/g\.mp3" "$list" && fail "the list text file still names g.mp3"
expect_records "B side.mp3 $fixed_label" "e.mp3 $fixed_label" "c.mp3 Disk One" "f.mp3 Disk One"

day="friday: a copy saved, then the drives updated again"
cli_run save-copy "$list" "$work/copy.txt"
[ -f "$work/copy.txt" ] || fail "no copy"
list="$work/copy.txt" expect_records "B side.mp3 $fixed_label" "e.mp3 $fixed_label" "c.mp3 Disk One" "f.mp3 Disk One"
cli_run update "$list"
expect_records "B side.mp3 $fixed_label" "e.mp3 $fixed_label" "c.mp3 Disk One" "f.mp3 Disk One"
grep -q "List updated on" "$list" || fail "the summary line says: $(tail -2 "$list")"

day="saturday: the copy updated on its own"
original="$(cat "$list" "$prog/Data/listl.dat" | md5sum)"
printf 'hhhhhhh' >"$fixed/h.mp3"
cli_run update "$work/copy.txt"
list="$work/copy.txt" expect_records "B side.mp3 $fixed_label" "e.mp3 $fixed_label" "h.mp3 $fixed_label" \
    "c.mp3 Disk One" "f.mp3 Disk One"
[ "$(cat "$list" "$prog/Data/listl.dat" | md5sum)" = "$original" ] || fail "the update of the copy changed the original"

day="sunday: the original opened again"
rm "$fixed/h.mp3"
expect_records "B side.mp3 $fixed_label" "e.mp3 $fixed_label" "c.mp3 Disk One" "f.mp3 Disk One"
echo "a week of changes: ok"
