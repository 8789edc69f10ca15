#!/usr/bin/env bash
# Times Create List of the command-line front against find on generated trees, warm cache:
#     bench/run_create.sh [FILES...]          (default: 100000 1000000)
# Trees are made once by make_tree.py under $MARROWQUILL_BENCH_DIR (default /tmp/marrowquill-bench)
# and kept for later runs. Each figure is the best wall time of $RUNS runs (default 3); memory is
# the peak resident set of that run, from /usr/bin/time. Prints one Markdown table row per size.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${MARROWQUILL_BUILD:-$root/build}"
cli="$build/bin/marrowquill-cli"
work="${MARROWQUILL_BENCH_DIR:-/tmp/marrowquill-bench}"
runs="${RUNS:-3}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)

[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
mkdir -p "$work"
# shellcheck source=lib/bench_common.sh
source "$here/lib/bench_common.sh"

echo "| files | MP3 records | find -printf | create | create, by folders | create, bit rates | peak memory: create / by folders / bit rates |"
echo "|---|---|---|---|---|---|---|"
for n in "${sizes[@]}"; do
    ensure_tree "$n"
    tree="$work/tree-$n"
    find "$tree" -type f -printf '%h/%f %s\n' >/dev/null # warm the cache
    read -r find_s find_mb < <(measure find "$tree" -type f -printf '%h/%f %s\n')

    plain=$(program_folder single 0)
    folders=$(program_folder folders 0)
    rates=$(program_folder single 1)
    read -r plain_s plain_mb < <(measure "$cli" --program-folder "$plain" create "$tree")
    read -r folders_s folders_mb < <(measure "$cli" --program-folder "$folders" create "$tree")
    read -r rates_s rates_mb < <(measure "$cli" --program-folder "$rates" create "$tree")
    mp3s=$("$cli" --program-folder "$plain" open "$plain/list.txt" | grep -vc '^Status: ')

    echo "| $n | $mp3s | ${find_s} s | ${plain_s} s ($(ratio "$plain_s" "$find_s")×) |" \
        "${folders_s} s ($(ratio "$folders_s" "$find_s")×) | ${rates_s} s ($(ratio "$rates_s" "$find_s")×) |" \
        "${plain_mb} / ${folders_mb} / ${rates_mb} MB |"
done
