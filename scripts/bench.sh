#!/usr/bin/env bash
# Builds and runs the side-by-side benchmark suite: each figure beside its reference and
# their ratio, all from this one run. Figures are medians of repeated, interleaved rounds;
# a busy machine moves them, so compare the ratios. Not part of the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh" >/dev/null
# The window needs a display: a virtual one unless one is there.
run_x() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1316x640x24" "$@"; fi
}
# The starts first: right after the suite's hundreds of megabytes the kernel is still
# reclaiming them, and every start's page faults pay for it.
run_x "$build/bench/tizzo_desktop_bench" first-frame 15
"$build/bench/tizzo_suite" "$@"
run_x "$build/bench/tizzo_desktop_bench" game
