# What the bench scripts share; sourced after they set work (their scratch folder, made) and, for
# program_folder, build (the build folder).

# Each run keeps its program folders and timing files apart, so that runs side by side do not clash.
runs_dir="$work/runs/$$"
mkdir -p "$runs_dir"
trap 'rm -rf "$runs_dir"' EXIT

[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package time; scripts/setup installs it)" >&2; exit 1; }

# Wall time in seconds and peak memory in MB of one run: "SECONDS MB".
timed_run() {
    /usr/bin/time -f '%e %M' -o "$runs_dir/run-time.txt" "$@" >/dev/null 2>"$runs_dir/run-stderr.txt" || {
        echo "failed: $*" >&2
        cat "$runs_dir/run-stderr.txt" >&2
        exit 1
    }
    awk '{ printf "%s %d\n", $1, $2 / 1024 }' "$runs_dir/run-time.txt"
}

# Best wall time in seconds of $runs runs (the caller sets runs) and the peak memory in MB of that
# run: "SECONDS MB".
measure() {
    local best="" best_mb="" i s mb
    for ((i = 0; i < runs; i++)); do
        read -r s mb < <(timed_run "$@")
        if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$s
            best_mb=$mb
        fi
    done
    echo "$best $best_mb"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A program folder whose settings file asks for one sorted list ($1 single) or one block per folder
# ($1 folders) and, when $2 is 1, for bit rates; the program's own header and footer beside it.
program_folder() {
    local folder="$runs_dir/program-$1-$2"
    rm -rf "$folder"
    mkdir -p "$folder/Data"
    cp "$build/bin/Header.txt" "$build/bin/Footer.txt" "$folder/"
    local single=True separate=False
    [ "$1" = single ] || { single=False; separate=True; }
    printf '%s\r\n' "$single" "$separate" " 1 " " 1 " " $2 " " 1 " " 1 " mp3 " 0 " " 0 " >"$folder/Data/lists.dat"
    echo "$folder"
}

# Makes the tree of $1 files under work with make_tree.py, once: later runs keep it.
ensure_tree() {
    if [ ! -f "$work/tree-$1.done" ]; then
        rm -rf "$work/tree-$1"
        python3 "$(dirname "${BASH_SOURCE[0]}")/../make_tree.py" "$work/tree-$1" "$1" >&2
        touch "$work/tree-$1.done"
    fi
}
