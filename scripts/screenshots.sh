#!/usr/bin/env bash
# Builds the program, starts it on a virtual X display and saves a picture of
# each notebook page (analysed with the start-up values), of the Plot, Field
# Check, Differential Pair and Stack-up windows and of the help window into
# docs/. The program runs with a settings folder of its own, so the user's
# settings are neither read nor changed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$jobs" --target zolmer

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$root/docs"
XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/window/zolmer" --screenshots "$root/docs"
