#!/usr/bin/env bash
# Installs the component `python` and the engine into a scratch prefix and
# imports the installed package there: it must find the installed engine
# through its run path and compute a line.
# Usage: install_check.sh BUILD_DIR SCRATCH_DIR PYTHON PACKAGE_DIR
set -euo pipefail
build=$1 scratch=$2 python=$3 package_dir=$4
rm -rf "$scratch"
cmake --install "$build" --component python --prefix "$scratch" >/dev/null
cmake --install "$build/engine" --prefix "$scratch" >/dev/null
cd "$scratch"
PYTHONPATH="$scratch/$package_dir" "$python" - "$scratch" <<'PY'
import sys
import pravelt
assert pravelt.__file__.startswith(sys.argv[1]), pravelt.__file__
z0 = pravelt.analyze("stripline", width=0.2e-3, height=0.5e-3, thickness=17e-6, er=4.3).z0
assert abs(z0 - 51.0) < 0.5, z0
PY
echo "installed package imports and computes"
