#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang into build-fuzz/ (or $TIZZO_FUZZ_BUILD_DIR)
# and runs each from its seeds in fuzz/corpus/NAME/ for a bounded number of executions
# ($TIZZO_FUZZ_RUNS, at most $TIZZO_FUZZ_SECONDS seconds each). A crash, a failed check, a
# leak or a sanitizer report fails the run; the input that caused it is kept in the build
# folder. A new target is one file, fuzz/fuzz_NAME.cpp, with seeds in fuzz/corpus/NAME/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${TIZZO_JOBS:-$(nproc)}"
runs="${TIZZO_FUZZ_RUNS:-100000}"
seconds="${TIZZO_FUZZ_SECONDS:-30}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIZZO_FUZZ=ON -DTIZZO_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  name="${name#fuzz_}"
  # The seeds are copied, so what a run adds stays out of the source tree.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/crashes"
  if [ -d "$here/fuzz/corpus/$name" ]; then cp "$here/fuzz/corpus/$name/"* "$corpus/"; fi
  log="$build/fuzz-$name.log"
  if "$bin" -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" >"$log" 2>&1; then
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz $name: $execs executions, no failure"
  else
    echo "fuzz $name: FAILED" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
done
exit "$status"
