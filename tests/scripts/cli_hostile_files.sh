#!/usr/bin/env bash
# Files that claim more than they hold, opened under a memory limit: a data file of a gigabyte of
# zeros is an empty list, a settings file of one gigabyte-long line is refused unread, each with
# its exit status and message, and neither takes the memory its size would.
set -euo pipefail
cli="$1/marrowquill-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog"
mkdir -p "$prog" "$work/music"
printf 'a' >"$work/music/a.mp3"
printf 'Header\r\n' >"$prog/Header.txt"
printf 'Footer\r\n' >"$prog/Footer.txt"

# shellcheck source=lib/cli_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/cli_run.sh"
# A sanitized build reserves terabytes of address space: the limit holds for the plain build only.
limit=1048576
[ -z "${ASAN_OPTIONS:-}" ] || limit=unlimited
limited() { # limited ARGS...: run under a virtual memory limit of 1 GB
    set +e
    out="$( (ulimit -v "$limit" && exec "$cli" --program-folder "$prog" "$@") 2>"$work/err")"
    status=$?
    set -e
    err="$(cat "$work/err")"
}
run create "$work/music"
[ "$status" -eq 0 ] || fail "create exits $status: $err"
list="$prog/list.txt"
cp "$prog/Data/lists.dat" "$work/lists.dat"

# Sparse files: a gigabyte of zeros that takes no room on the disk.
: >"$prog/Data/listl.dat"
truncate -s 1G "$prog/Data/listl.dat"
limited open "$list"
[ "$status" -eq 0 ] || fail "open of a data file of zeros exits $status: $err"
[ "$out" = "Status: Total: 0 files.  0.00 MB." ] || fail "open of a data file of zeros printed: $out"


: >"$prog/Data/lists.dat"
truncate -s 1G "$prog/Data/lists.dat"
limited open "$list"
[ "$status" -eq 1 ] || fail "open with a settings line of a gigabyte exits $status"
[ "$err" = "Marrowquill: Cannot read $prog/Data/lists.dat: line 1 is longer than 65536 bytes." ] ||
    fail "open with a settings line of a gigabyte said: ${err:0:300}"

# A line that cannot be converted is quoted, at most 200 characters of it.
{ printf 'True\r\n'; head -c 5000 /dev/zero | tr '\0' 'y'; printf '\r\n'; } >"$prog/Data/lists.dat"
limited open "$list"
[ "$status" -eq 1 ] || fail "open with a bad settings line exits $status"
[ "$err" = "Marrowquill: Settings file $prog/Data/lists.dat, line 2 cannot be converted: \"$(head -c 200 /dev/zero | tr '\0' 'y')…\"" ] ||
    fail "open with a bad settings line said: ${err:0:400}"
echo "cli hostile files: ok"
