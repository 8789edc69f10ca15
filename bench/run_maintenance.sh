#!/usr/bin/env bash
# Update Hard Drives of the command-line front against find on the generated tree declared as one
# fixed root, warm cache, measured interleaved (find, open, update, RUNS times) so that a load that
# comes and goes on the machine weighs on all alike. `update LIST` opens the list first, which the
# window has open already, so "(update - open)" is the command's own time:
#     bench/run_maintenance.sh [FILES]          (default: 1000000)
# The tree is made once by make_tree.py under $MARROWQUILL_BENCH_DIR (default /tmp/marrowquill-bench)
# and kept; the program folder goes to $MARROWQUILL_WORK_DIR (default the same folder). Prints every
# round, then the best times, the median of the ratios and the peak memory of update.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${MARROWQUILL_BUILD:-$root/build}"
cli="$build/bin/marrowquill-cli"
trees="${MARROWQUILL_BENCH_DIR:-/tmp/marrowquill-bench}"
work="${MARROWQUILL_WORK_DIR:-$trees}/maintenance"
runs="${RUNS:-5}"
n="${1:-1000000}"

[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }
tree="$trees/tree-$n"
if [ ! -f "$trees/tree-$n.done" ]; then
    mkdir -p "$trees"
    rm -rf "$tree"
    python3 "$here/make_tree.py" "$tree" "$n" >&2
    touch "$trees/tree-$n.done"
fi

# "SECONDS MB" of one run.
measure() {
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" || {
        echo "failed: $*" >&2
        cat "$work/stderr.txt" >&2
        exit 1
    }
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (j = 1; j <= n; j++) s = s * 60 + t[j]; w = s }
                /Maximum resident set size/ { kb = $2 }
                END { printf "%s %d\n", w, kb / 1024 }' "$work/time.txt"
}

rm -rf "$work"
mkdir -p "$work/program/Data"
cp "$build/bin/Header.txt" "$build/bin/Footer.txt" "$work/program/"
printf '%s\r\n' True False " 1 " " 1 " " 0 " " 1 " " 1 " mp3 " 0 " " 0 " >"$work/program/Data/lists.dat"
printf '%s\tfixed\n' "$tree" >"$work/volumes"
"$cli" --program-folder "$work/program" create "$tree" >/dev/null
find "$tree" -type f -printf '%h/%f %s\n' >/dev/null # warm the cache

echo "| round | find -printf | open | update | update / find | (update - open) / find | update peak memory |"
echo "|---|---|---|---|---|---|---|"
ratios=()
own_ratios=()
best_find=""
best_update=""
peak=0
for ((i = 1; i <= runs; i++)); do
    read -r find_s _ < <(measure find "$tree" -type f -printf '%h/%f %s\n')
    read -r open_s _ < <(measure "$cli" --program-folder "$work/program" open "$work/program/list.txt")
    read -r update_s update_mb < <(measure "$cli" --program-folder "$work/program" --volumes "$work/volumes" \
        update "$work/program/list.txt")
    ratio=$(awk -v a="$update_s" -v b="$find_s" 'BEGIN { printf "%.2f", a / b }')
    own=$(awk -v a="$update_s" -v o="$open_s" -v b="$find_s" 'BEGIN { printf "%.2f", (a - o) / b }')
    ratios+=("$ratio")
    own_ratios+=("$own")
    echo "| $i | $find_s s | $open_s s | $update_s s | ${ratio}× | ${own}× | $update_mb MB |"
    [ -z "$best_find" ] || awk -v a="$find_s" -v b="$best_find" 'BEGIN { exit !(a < b) }' && best_find=$find_s
    [ -z "$best_update" ] || awk -v a="$update_s" -v b="$best_update" 'BEGIN { exit !(a < b) }' && best_update=$update_s
    [ "$update_mb" -gt "$peak" ] && peak=$update_mb
done
median() { printf '%s\n' "$@" | sort -n | awk '{ r[NR] = $1 } END { print r[int((NR + 1) / 2)] }'; }
records=$("$cli" --program-folder "$work/program" open "$work/program/list.txt" | grep -vc '^Status: ')
echo
echo "$n files, $records MP3 records: best find ${best_find} s, best update ${best_update} s" \
    "($(awk -v a="$best_update" -v b="$best_find" 'BEGIN { printf "%.2f", a / b }')×)," \
    "median update / find $(median "${ratios[@]}")×, median (update - open) / find $(median "${own_ratios[@]}")×," \
    "update peak memory ${peak} MB"
