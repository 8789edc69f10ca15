#!/usr/bin/env bash
# Times the command-line front against its yardsticks as interleaved pairs, warm cache:
#     bench/run_pairs.sh [ROW...]     rows: create folders rates open search duplicates update adddisk (default all)
# Each row runs its yardstick and its command one after the other, $PAIRS times (default 5), so a
# change of load hits both sides alike; it prints the median of either side, the median of the
# per-pair ratios and the load average before and after. The tree is the 1,000,000-file tree of
# make_tree.py under $MARROWQUILL_BENCH_DIR (default /tmp/marrowquill-bench, as run_create.sh
# makes it); the list is the one Create List makes of it with the default settings.
#     create      marrowquill-cli create TREE (one sorted list)   / find TREE -type f -printf '%h/%f %s\n'
#     folders     the same, one block per folder                  / find
#     rates       the same with bit rates                         / find
#     open        marrowquill-cli open LIST                       / LC_ALL=C sort -f LIST
#     search      marrowquill-cli search-name LIST "14 - "        / open   (1 % of the bench tree's records)
#     duplicates  marrowquill-cli duplicates LIST 1               / open
#     update      marrowquill-cli --volumes V update LIST         / find   (the tree one fixed root; a
#                 copy of the list, which update opens first: its own time is update less open)
#     adddisk     marrowquill-cli add-disk LIST TREE LABEL        / find   (a list of one file made
#                 afresh before each run, the tree added to it as a disk)
# $MARROWQUILL_CLI picks another build of the command; with $MARROWQUILL_BASELINE_CLI set, every row
# is also paired against that build's run of the same command (before/after figures).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${MARROWQUILL_BUILD:-$root/build}"
cli="${MARROWQUILL_CLI:-$build/bin/marrowquill-cli}"
work="${MARROWQUILL_BENCH_DIR:-/tmp/marrowquill-bench}"
pairs="${PAIRS:-5}"
files=1000000
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(create folders rates open search duplicates update adddisk)

[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
mkdir -p "$work"
# shellcheck source=lib/bench_common.sh
source "$here/lib/bench_common.sh"
ensure_tree "$files"
tree="$work/tree-$files"

load() { cut -d' ' -f1 /proc/loadavg; }

# pair NAME -- YARDSTICK... -- COMMAND...
pair() {
    local name="$1"
    shift 2
    local yard=() cmd=()
    while [ "$1" != -- ]; do yard+=("$1"); shift; done
    shift
    cmd=("$@")
    local before_load ys=() cs=() ratios=() mb=0 i y c
    before_load=$(load)
    for ((i = 0; i < pairs; i++)); do
        read -r y _ < <(timed_run "${yard[@]}")
        read -r c m < <(timed_run "${cmd[@]}")
        ys+=("$y")
        cs+=("$c")
        ratios+=("$(awk -v a="$c" -v b="$y" 'BEGIN { printf "%.3f", a / b }')")
        [ "$m" -gt "$mb" ] && mb=$m
    done
    printf '| %s | %s s | %s s | %s× | %s MB | %s / %s |\n' "$name" \
        "$(printf '%s\n' "${ys[@]}" | median)" "$(printf '%s\n' "${cs[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" "$mb" "$before_load" "$(load)"
}

find_cmd=(find "$tree" -type f -printf '%h/%f %s\n')
"${find_cmd[@]}" >/dev/null # warm the cache
list_folder=$(program_folder single 0)
"$cli" --program-folder "$list_folder" create "$tree" >/dev/null
list="$list_folder/list.txt"
update_folder="$runs_dir/pairs-update"
rm -rf "$update_folder"
cp -r "$list_folder" "$update_folder"
printf '%s\tfixed\n' "$tree" >"$runs_dir/pairs-volumes"

# The command of a row, run by the build $1: "create", "open" and so on.
command_of() {
    local with="$1" row="$2" p
    case "$row" in
    create) p=$(program_folder single 0); echo "$with --program-folder $p create $tree" ;;
    folders) p=$(program_folder folders 0); echo "$with --program-folder $p create $tree" ;;
    rates) p=$(program_folder single 1); echo "$with --program-folder $p create $tree" ;;
    open) echo "$with --program-folder $list_folder open $list" ;;
    search) echo "$with --program-folder $list_folder search-name $list 14_-_" ;;
    duplicates) echo "$with --program-folder $list_folder duplicates $list 1" ;;
    update) echo "$with --program-folder $update_folder --volumes $runs_dir/pairs-volumes update $update_folder/list.txt" ;;
    adddisk)
        # Each build its own pristine list of one file, copied afresh before each run.
        p="$runs_dir/adddisk-$(echo "$with" | md5sum | cut -c1-8)"
        rm -rf "$p"
        cp -r "$(program_folder single 0)" "$p"
        mkdir -p "$p/one" && : >"$p/one/one.mp3"
        "$with" --program-folder "$p" create "$p/one" >/dev/null
        echo "$here/lib/add-disk-afresh.sh $with $p $p-run $tree"
        ;;
    *) echo "unknown row: $row" >&2; exit 2 ;;
    esac
}
# Words of a command line; "_" stands for a space inside one (the search text).
words() { local w out=(); for w in $1; do out+=("${w//_/ }"); done; printf '%s\n' "${out[@]}"; }

echo "| pair (command / yardstick) | yardstick, median | command, median | ratio, median of pairs | peak memory | load before / after |"
echo "|---|---|---|---|---|---|"
for row in "${rows[@]}"; do
    mapfile -t cmd < <(words "$(command_of "$cli" "$row")")
    case "$row" in
    create | folders | rates | update | adddisk) yard=("${find_cmd[@]}"); yard_name=find ;;
    open) yard=(env LC_ALL=C sort -f "$list"); yard_name="sort -f" ;;
    *) mapfile -t yard < <(words "$(command_of "$cli" open)"); yard_name=open ;;
    esac
    pair "$row / $yard_name" -- "${yard[@]}" -- "${cmd[@]}"
    # Against another build of the same command, when one is named.
    if [ -n "${MARROWQUILL_BASELINE_CLI:-}" ]; then
        mapfile -t base < <(words "$(command_of "$MARROWQUILL_BASELINE_CLI" "$row")")
        pair "$row: this build / baseline" -- "${base[@]}" -- "${cmd[@]}"
    fi
done
