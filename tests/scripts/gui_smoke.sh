#!/usr/bin/env bash
# Starts the real program on an X server of its own and makes a list through its window.
set -euo pipefail
bin="$1"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed; skipped"
    exit 0
fi

# The window with the real host makes a list and leaves build/gui_smoke.png.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$bin/test_ui" --gtest_filter='GuiSmokeTest.*'

# The program itself starts in a program folder of its own and prepares its Data folder.
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# The window keeps its place in the user's settings: this run keeps them in its own folder.
export XDG_CONFIG_HOME="$folder/config"
cp "$bin/marrowquill" "$bin/Header.txt" "$bin/Footer.txt" "$bin/Readme.txt" "$folder/"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1/marrowquill" & pid=$!
    for _ in $(seq 50); do
        [ -f "$1/Data/lists.dat" ] && break
        sleep 0.1
    done
    sleep 1
    if command -v import >/dev/null; then import -window root "$2/gui_program.png" || true; fi
    kill -0 "$pid" || { echo "the program ended by itself"; exit 1; }
    kill "$pid"
    wait "$pid" || true
' _ "$folder" "$bin/.."
test "$(cat "$folder/Data/lists.dat" | tr -d '\r' | paste -sd,)" = "True,False, 1 , 1 , 0 , 1 , 1 ,mp3, 0 , 0 "
echo "gui smoke: ok"
