# What the command-line scripts share; sourced after they set cli, prog and work.
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { # run ARGS...: sets out, err, status
    set +e
    out="$("$cli" --program-folder "$prog" "$@" 2>"$work/err")"
    status=$?
    set -e
    err="$(cat "$work/err")"
}
tab=$'\t'
