#!/usr/bin/env bash
# A week of keeping one list up to date from a script: a fixed folder and two labelled removable
# disks; files added and removed on the fixed folder, one disk re-added, one deleted by its label,
# a file renamed and one deleted from the table, a copy saved. After every step no record of a disk
# that is not inserted is lost, and every file the list names on an inserted volume exists under
# that name.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
fixed="$work/fixed/"
mkdir -p "$prog" "$fixed/rock" "$work/disks/one" "$work/disks/two"
printf 'My music\r\n' >"$prog/Header.txt"
printf 'The end\r\n' >"$prog/Footer.txt"
printf '%s\tfixed\n%s\tremovable\n%s\tremovable\n' "${fixed%/}" "$work/usb1" "$work/usb2" >"$work/volumes"
printf 'a' >"$fixed/a.mp3"
printf 'bb' >"$fixed/rock/b.mp3"
printf 'ccc' >"$work/disks/one/c.mp3"
printf 'dddd' >"$work/disks/two/d.mp3"
insert() { cp -r "$work/disks/$1" "$work/usb$2"; }    # insert DISK SLOT: the disk's files appear
eject() { rm -rf "$work/usb$1"; }

fail() { echo "FAIL: $*" >&2; exit 1; }
run() { # run ARGS...: the CLI with the volume table; sets out, err, status; a stop fails the script
    set +e
    out="$("$cli" --program-folder "$prog" --volumes "$work/volumes" "$@" 2>"$work/err")"
    status=$?
    set -e
    err="$(cat "$work/err")"
    [ "$status" -eq 0 ] || fail "$1 exits $status: $err"
}
list="$prog/list.txt"
tab=$'\t'
# check LABEL...: the printed table holds the records of every disk label given (its disk is out),
# and every other row names a file that exists.
check() {
    local label rows
    rows="$(printf '%s\n' "$out" | grep -v '^Status: ')"
    for label in "$@"; do
        printf '%s\n' "$rows" | cut -f5 | grep -qx "$label" || fail "the records of $label are lost:
$out"
    done
    # A TAB is blank to read, which would join empty cells; the unit separator is not.
    while IFS=$'\037' read -r dir name size rate label; do
        [ -n "$name" ] || continue
        case " $* " in *" $label "*) continue ;; esac
        [ -f "$dir$name" ] || fail "the list names $dir$name, which does not exist:
$out"
    done < <(printf '%s\n' "$rows" | tr '\t' '\037')
}
names() { printf '%s\n' "$out" | cut -f2,5 | grep -v '^Status'; }

# Monday: the list of the fixed folder and both disks.
run create "$fixed"
insert one 1
run add-disk "$list" "$work/usb1" "Disk One"
eject 1
insert two 2
run add-disk "$list" "$work/usb2" "Disk Two"
eject 2
check "Disk One" "Disk Two"

# Tuesday: files come and go on the fixed folder; both disks are out.
rm "$fixed/a.mp3"
printf 'eeeee' >"$fixed/rock/e.mp3"
run update "$list"
check "Disk One" "Disk Two"
[ "$(names | sort)" = "$(printf '%s\n' "b.mp3${tab}${fixed%/} Drive" "c.mp3${tab}Disk One" \
    "d.mp3${tab}Disk Two" "e.mp3${tab}${fixed%/} Drive" | sort)" ] || fail "after update:
$out"

# Wednesday: disk one has a new file; it is deleted by label and added again.
printf 'ffffff' >"$work/disks/one/f.mp3"
run delete-label "$list" "Disk One"
insert one 1
run add-disk "$list" "$work/usb1" "Disk One"
eject 1
check "Disk One" "Disk Two"
[ "$(names | grep -c "Disk One")" -eq 2 ] || fail "disk one was not added again:
$out"

# Thursday: disk two is given away.
run delete-label "$list" "Disk Two"
check "Disk One"
names | grep -q "Disk Two" && fail "disk two is still listed"

# Friday: a file renamed and one deleted from the table.
run rename-file "$list" "${fixed}rock/" b.mp3 "B side.mp3" --yes
check "Disk One"
[ -f "${fixed}rock/B side.mp3" ] || fail "the rename did not happen"
grep -q "^${fixed}rock/B side.mp3     2"$'\r'"\$" "$list" || fail "the list text file lacks the new name"
run delete-file "$list" "${fixed}rock/" e.mp3 --yes
check "Disk One"
[ ! -e "${fixed}rock/e.mp3" ] || fail "the delete did not happen"
grep -q "/e\.mp3" "$list" && fail "the list text file still names e.mp3"

# Saturday: a copy saved; a later update changes the copy only and keeps disk one's records.
run save-copy "$list" "$work/keep"
original="$(cat "$list" "$prog/Data/listl.dat" | md5sum)"
printf 'g' >"$fixed/g.mp3"
run update "$work/keep.txt"
check "Disk One"
names | grep -q "^g.mp3" || fail "the update of the copy missed g.mp3"
[ "$(cat "$list" "$prog/Data/listl.dat" | md5sum)" = "$original" ] || fail "the update of the copy changed the original"

# Sunday: the original, opened again, is still whole.
run open "$list"
check "Disk One"
echo "cli maintenance week: ok"
