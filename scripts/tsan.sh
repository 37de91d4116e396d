#!/usr/bin/env bash
# Builds the web service's tests into build-tsan/ (or $TIZZO_TSAN_BUILD_DIR) under
# ThreadSanitizer and runs them. The service is the only threaded code (its I/O threads,
# database workers and the boards' index under a shared mutex); its tests start the real
# server, built the same way. Every process writes its reports to a file of its own under
# build-tsan/sanitizer-reports/; any report fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_TSAN_BUILD_DIR:-$here/build-tsan}"
jobs="${TIZZO_JOBS:-$(nproc)}"
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# halt_on_error=0: the first race does not hide the next; the report files decide.
export TSAN_OPTIONS="halt_on_error=0:second_deadlock_stack=1:suppressions=$here/scripts/sanitizers/tsan.supp:log_path=$reports/tsan"

# With clang: GCC refuses the standalone fences Boost.Asio uses under -fsanitize=thread
# (-Wtsan), and the scheduler's own mutex already orders what they order.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIZZO_SANITIZE=thread -DTIZZO_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs" --target tizzo_server_tests
status=0
# Only the service's tests: the rest of the tree is not built here.
ctest --test-dir "$build/tests/server" --output-on-failure -j "$jobs" || status=1

found=$(find "$reports" -type f | sort)
if [ -n "$found" ]; then
  echo "thread sanitizer reports:" >&2
  for f in $found; do
    echo "== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
total=$(ctest --test-dir "$build/tests/server" -N | sed -n 's/^Total Tests: //p')
if [ "$status" -eq 0 ]; then
  echo "thread sanitizer: $total service tests passed; no report"
else
  echo "thread sanitizer: FAILED (see above)" >&2
fi
exit "$status"
