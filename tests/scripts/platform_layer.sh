#!/usr/bin/env bash
# platform/ is the bottom layer: no file of it includes a header of the layers above it.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
found="$(grep -rnE '#include "(core|viewing|maintenance|id3|rename|ui|app)/' "$root/src/platform")"
if [ -n "$found" ]; then
    echo "FAIL: platform/ includes the layers above it:" >&2
    echo "$found" >&2
    exit 1
fi
echo "all passed"
