#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Only what the
# window needs is built (the window, the engine library beside it, and the
# command line); the tests and benchmarks are left to scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs" --target zolmer pravelt_cli

exec "$root/build/window/zolmer" "$@"
