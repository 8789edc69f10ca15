# What the scripts share that go on past a failed check and count them; sourced with the folder of
# the built programs as $1. Sets bin, cli and work (removed at exit); ends with finish.
bin="$(cd "$1" && pwd)"
cli="$bin/marrowquill-cli"
work="$(mktemp -d)"
# GNU rm walks relative to each folder it empties, so it removes a tree of any depth.
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# finish: "all passed" and exit 0, or the count of failures and exit 1.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "all passed"
    exit 0
}
