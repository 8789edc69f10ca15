#!/usr/bin/env bash
# The command-line front's delete-file, rename-file and save-copy on a list of 1,000,000 records,
# as interleaved runs, warm cache:
#     bench/run_single_edits.sh
# Each round restores the list's three files and the edited file, then runs open LIST (the
# yardstick: every command opens the list first), delete-file, rename-file, `cp` of the three
# files and save-copy, one after the other, $PAIRS times (default 5), so a change of load hits all
# alike. It prints the median wall time and the peak memory of each, and the median per round of
# each command less the open of its round. The list is make_list.py's (path, size and bit rate,
# sorted, with its summary block), its folders under $MARROWQUILL_BENCH_DIR/single-edits/music.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
cli="${MARROWQUILL_CLI:-$root/build/bin/marrowquill-cli}"
work="${MARROWQUILL_BENCH_DIR:-/tmp/marrowquill-bench}/single-edits"
pairs="${PAIRS:-5}"
[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
# shellcheck source=lib/bench_common.sh
source "$here/lib/bench_common.sh"

pristine="$work/pristine"
prog="$work/prog"
if [ ! -f "$work/made" ]; then
    rm -rf "$work"
    python3 "$here/make_list.py" "$pristine" 1000000 --root "$work/music" >&2
    touch "$work/made"
fi
list="$prog/list.txt"
# The record in the middle of the list text: its folder and name, less the size and bit rate.
line="$(sed -n 500000p "$pristine/list.txt" | tr -d '\r')"
path="${line%%     *}"
dir="${path%/*}/"
name="${path##*/}"

restore() {
    rm -rf "$prog"
    mkdir -p "$prog"
    cp -r "$pristine/." "$prog/"
    mkdir -p "$dir"
    rm -f "$dir"*
    printf 'mp3' >"$dir$name"
}


declare -A times peaks extra
names=(open delete-file rename-file cp save-copy)
for n in "${names[@]}"; do times[$n]=""; peaks[$n]=0; extra[$n]=""; done
record() { # record NAME SECONDS MB
    times[$1]+="$2 "
    [ "$3" -gt "${peaks[$1]}" ] && peaks[$1]=$3
    return 0
}
load_before=$(cut -d' ' -f1 /proc/loadavg)
restore
cat "$prog/list.txt" "$prog/Data/"* >/dev/null # warm the cache
for ((i = 0; i < pairs; i++)); do
    restore
    read -r open_s mb < <(timed_run "$cli" --program-folder "$prog" open "$list"); record open "$open_s" "$mb"
    restore
    read -r s mb < <(timed_run "$cli" --program-folder "$prog" delete-file "$list" "$dir" "$name" --yes)
    grep -q "^$path" "$list" && { echo "delete-file left the line" >&2; exit 1; }
    record delete-file "$s" "$mb"; extra[delete-file]+="$(awk -v a="$s" -v b="$open_s" 'BEGIN { print a - b }') "
    restore
    read -r s mb < <(timed_run "$cli" --program-folder "$prog" rename-file "$list" "$dir" "$name" "x $name" --yes)
    [ -f "${dir}x $name" ] || { echo "rename-file did not rename" >&2; exit 1; }
    record rename-file "$s" "$mb"; extra[rename-file]+="$(awk -v a="$s" -v b="$open_s" 'BEGIN { print a - b }') "
    restore
    read -r s mb < <(timed_run sh -c "cp '$list' '$work/cp.txt' && cp '$prog/Data/listl.dat' '$work/cpl.dat' && cp '$prog/Data/lists.dat' '$work/cps.dat'")
    record cp "$s" "$mb"
    read -r s mb < <(timed_run "$cli" --program-folder "$prog" save-copy "$list" "$work/copy.txt")
    rm -f "$work/copy.txt" "$prog/Data/copyl.dat" "$prog/Data/copys.dat" "$work"/cp*
    record save-copy "$s" "$mb"; extra[save-copy]+="$(awk -v a="$s" -v b="$open_s" 'BEGIN { print a - b }') "
done
echo "| command | wall time, median | less its round's open, median | peak memory |"
echo "|---|---|---|---|"
for n in "${names[@]}"; do
    less="-"
    [ -n "${extra[$n]}" ] && less="$(printf '%s\n' ${extra[$n]} | median) s"
    printf '| %s | %s s | %s | %s MB |\n' "$n" "$(printf '%s\n' ${times[$n]} | median)" "$less" "${peaks[$n]}"
done
echo "load average before / after: $load_before / $(cut -d' ' -f1 /proc/loadavg)"
