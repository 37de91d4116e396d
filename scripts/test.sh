#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure -j "${TIZZO_JOBS:-$(nproc)}"
