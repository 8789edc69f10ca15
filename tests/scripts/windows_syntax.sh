#!/usr/bin/env bash
# The code written for Windows is compiled by no build on this machine, so every source file with a
# Windows branch is syntax-checked with the mingw-w64 compiler (which defines _WIN32) against the Qt
# headers of this machine, with the build's warnings as errors.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
compiler=x86_64-w64-mingw32-g++
command -v "$compiler" >/dev/null || { echo "FAIL: $compiler is missing (scripts/setup installs it)" >&2; exit 1; }
qt="$(qtpaths6 --query QT_INSTALL_HEADERS)"
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wno-unused-parameter -Werror -x c++ -I "$root/src"
       -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets"
       -DMARROWQUILL_VERSION_MAJOR=0 -DMARROWQUILL_VERSION_MINOR=0 -DMARROWQUILL_VERSION_PATCH=0)

mapfile -t files < <(cd "$root" && grep -rlE '_WIN32|Q_OS_WIN' src | sort)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no source file with a Windows branch was found" >&2; exit 1; }
failures=0
for file in "${files[@]}"; do
    # A header is checked as the one include of a file, as its users see it.
    if [[ $file == *.h ]]; then
        printf '#include "%s"\n' "${file#src/}" | "$compiler" "${flags[@]}" - || { echo "FAIL: $file" >&2; failures=$((failures + 1)); }
    else
        "$compiler" "${flags[@]}" "$root/$file" || { echo "FAIL: $file" >&2; failures=$((failures + 1)); }
    fi
done
echo "$((${#files[@]} - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
