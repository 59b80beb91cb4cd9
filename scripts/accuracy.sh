#!/usr/bin/env bash
# Builds the command-line program and regenerates docs/accuracy.md, its plots
# and its data from the program itself: every closed-form model against the
# field solver across the model's range. Takes a few minutes; it is not part
# of the test command.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j 2 --target pravelt_cli
# Debian's Python carries matplotlib and numpy.
/usr/bin/python3 "$root/scripts/accuracy.py" --pravelt "$build/cli/pravelt" --out "$root/docs" "$@"
