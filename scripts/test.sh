#!/usr/bin/env bash
# Checks the layout of the sources (scripts/check_format.sh), builds and runs every test, runs
# clang-tidy over the compile database (scripts/tidy.sh); then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh), the service's tests
# under ThreadSanitizer (scripts/tsan.sh) and the fuzz targets (scripts/fuzz.sh).
# TIZZO_FORMAT=0, TIZZO_TIDY=0, TIZZO_SANITIZE=0, TIZZO_TSAN=0 or TIZZO_FUZZ=0 skips a step.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
if [ "${TIZZO_FORMAT:-1}" != 0 ]; then "$here/scripts/check_format.sh"; fi
"$here/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure -j "${TIZZO_JOBS:-$(nproc)}"
if [ "${TIZZO_TIDY:-1}" != 0 ]; then "$here/scripts/tidy.sh"; fi
if [ "${TIZZO_SANITIZE:-1}" != 0 ]; then "$here/scripts/sanitize.sh"; fi
if [ "${TIZZO_TSAN:-1}" != 0 ]; then "$here/scripts/tsan.sh"; fi
if [ "${TIZZO_FUZZ:-1}" != 0 ]; then "$here/scripts/fuzz.sh"; fi
