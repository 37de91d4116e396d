#!/usr/bin/env bash
# Builds everything into build-asan/ (or $TIZZO_ASAN_BUILD_DIR) under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite there. Any report, from a test
# or from a program a test starts (the driver, the desktop game, the asset generator),
# fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${TIZZO_JOBS:-$(nproc)}"
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# Every process writes its reports to a file of its own, so none is lost in a test's output.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIZZO_SANITIZE=address,undefined -DTIZZO_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=1

found=$(find "$reports" -type f | sort)
if [ -n "$found" ]; then
  echo "sanitizer reports:" >&2
  for f in $found; do
    echo "== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
total=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
if [ "$status" -eq 0 ]; then
  echo "sanitizers: address,undefined; $total tests passed; no sanitizer report"
else
  echo "sanitizers: FAILED (see above)" >&2
fi
exit "$status"
