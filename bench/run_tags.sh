#!/usr/bin/env bash
# Times the tag pass and the commands over tags against the commands they sit beside, warm cache:
#     bench/run_tags.sh [FILES]          (default: 1000000)
# The tree is made once by make_tree.py --tags (every MP3 with a whole ID3v2 tag) under
# $MARROWQUILL_BENCH_DIR (default /tmp/marrowquill-bench) and kept. Each figure is the best wall
# time of $RUNS runs (default 3) and the peak resident set of that run. Prints Markdown rows.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${MARROWQUILL_BUILD:-$root/build}"
cli="$build/bin/marrowquill-cli"
work="${MARROWQUILL_BENCH_DIR:-/tmp/marrowquill-bench}"
runs="${RUNS:-3}"
n="${1:-1000000}"

[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
mkdir -p "$work"
# shellcheck source=lib/bench_common.sh
source "$here/lib/bench_common.sh"

tree="$work/tagged-tree-$n"
if [ ! -f "$tree.done" ]; then
    rm -rf "$tree"
    python3 "$here/make_tree.py" "$tree" "$n" --tags >&2
    touch "$tree.done"
fi
find "$tree" -type f >/dev/null # warm the cache

folder="$(program_folder single 1)"
list="$folder/list.txt"
row() { echo "| $1 | $2 s | $3 MB | $4 |"; }
echo "| command, $n files | time | peak memory | against |"
echo "|---|---|---|---|"
read -r scan_s scan_mb < <(measure "$cli" --program-folder "$folder" create "$tree")
row "create, bit rates" "$scan_s" "$scan_mb" ""
# The tag pass from an empty cache every run: the database goes before each.
tagged() { rm -f "$folder/Data/list.sqlite"; "$cli" --program-folder "$folder" create "$tree" --tags; }
export -f tagged
export cli folder tree
read -r tags_s tags_mb < <(measure bash -c tagged)
row "create, bit rates and tags (empty cache)" "$tags_s" "$tags_mb" "$(ratio "$tags_s" "$scan_s")× create, bit rates"
printf '%s\tfixed\n' "$tree" >"$folder/volumes"
read -r update_s update_mb < <(measure "$cli" --program-folder "$folder" --volumes "$folder/volumes" update "$list" --tags)
read -r update0_s _ < <(measure "$cli" --program-folder "$folder" --volumes "$folder/volumes" update "$list")
row "update, tags, nothing changed" "$update_s" "$update_mb" "$(ratio "$update_s" "$update0_s")× update without tags ($update0_s s)"
read -r open_s open_mb < <(measure "$cli" --program-folder "$folder" open "$list")
row "open" "$open_s" "$open_mb" ""
read -r cols_s cols_mb < <(measure "$cli" --program-folder "$folder" open "$list" --columns directory,name,size,bitrate,label,artist,album,year,length,format)
row "open, five tag columns" "$cols_s" "$cols_mb" "$(ratio "$cols_s" "$open_s")× open"
read -r query_s query_mb < <(measure "$cli" --program-folder "$folder" query "$list" artist:beatles year:1970..1979)
row "query, two field terms" "$query_s" "$query_mb" "$(ratio "$query_s" "$open_s")× open"
read -r same_s same_mb < <(measure "$cli" --program-folder "$folder" duplicates "$list" 4)
row "duplicates 4 (Same Song)" "$same_s" "$same_mb" "$(ratio "$same_s" "$open_s")× open"
read -r csv_s csv_mb < <(measure "$cli" --program-folder "$folder" export-csv "$list" "$folder/list.csv")
row "export-csv" "$csv_s" "$csv_mb" "$(ratio "$csv_s" "$open_s")× open printing it"
