#!/usr/bin/env bash
# The command-line front's transform command, as a script would use it.
set -uo pipefail
cli="$1/marrowquill-cli"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
failures=0

expect() { # expect EXPECTED_OUTPUT ARG...
    local expected="$1"
    shift
    local actual
    actual="$("$cli" --program-folder "$folder" transform "$@")"
    local status=$?
    if [ "$status" -ne 0 ] || [ "$actual" != "$expected" ]; then
        echo "FAIL: transform $* gave status $status and:"
        printf '%s\n' "$actual"
        echo "expected:"
        printf '%s\n' "$expected"
        failures=$((failures + 1))
    fi
}

expect_usage() { # expect_usage ARG...
    "$cli" --program-folder "$folder" transform "$@" >/dev/null 2>&1
    local status=$?
    if [ "$status" -ne 2 ]; then
        echo "FAIL: transform $* gave status $status, expected the usage error 2"
        failures=$((failures + 1))
    fi
}

expect $'abba - sos\nmixed' lower -- "ABBA - SOS" MiXeD
expect "The Beatles - Let It Be (Live)" capitalise -- "the beatles - let it be (live)"
expect "my new  song" remove-string _ -- my_new__song
expect "" strip-string ab -- aabb
expect "a b" trim -- "  a b  "
expect " - Song " strip-digits -- "01 - Song 99"
expect "C - A - B" swap -- "A - B - C"
expect "baanaanaa" replace-all a aa -- banana
expect "bonana" replace-once a o -- banana
expect "01 Song" replace-once "" "01 " -- Song
expect $'Xabc\nXxyz' insert X 0 -- abc xyz
expect "abc" insert X 3 -- abc
expect "abXc" insert X 2 -- abc
expect "The Band - My 20song" try-this-first -- "the_band - my%20song"
expect "a+b" replace-all -- + -- a--b
expect "" lower --

expect_usage
expect_usage shout -- name
expect_usage lower name
expect_usage replace-all a -- name
expect_usage insert X -- name
expect_usage insert X later -- name
expect_usage insert X -1 -- name

[ "$failures" -eq 0 ] || exit 1
echo "transform: all cases pass"
