#!/usr/bin/env bash
# Configures and builds everything into build/ (or $TIZZO_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
jobs="${TIZZO_JOBS:-$(nproc)}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIZZO_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
