#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over every source of the compile database
# that is ours (src/, server/, tests/, tools/, bench/, fuzz/; nothing generated, no system or
# library header), in parallel. Any finding fails the run. Needs a configured build/ (or
# $TIZZO_BUILD_DIR): scripts/build.sh writes its compile_commands.json.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
jobs="${TIZZO_JOBS:-$(nproc)}"
runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)" ||
  { echo "tidy: run-clang-tidy-14 is not installed (scripts/setup.sh)" >&2; exit 1; }
tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json (run scripts/build.sh first)" >&2
  exit 1
fi
ours="^$here/(src|server|tests|tools|bench|fuzz)/"
log="$build/tidy.log"
# The database is GCC's: its GCC-only warning flags are unknown to clang and not findings.
status=0
"$runner" -clang-tidy-binary "$tidy" -p "$build" -j "$jobs" -quiet \
  -header-filter="$ours" -extra-arg=-Wno-unknown-warning-option "$ours" >"$log" 2>&1 || status=1
files=$(grep -c "\"file\": \"$here/\(src\|server\|tests\|tools\|bench\|fuzz\)/" "$build/compile_commands.json" || true)
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then
    echo "tidy: $(wc -l <<<"$findings") finding(s):" >&2
    echo "$findings" | sed "s|^$here/|  |" >&2
  else
    echo "tidy: clang-tidy failed (log: $log):" >&2
    tail -n 40 "$log" >&2
  fi
  exit 1
fi
echo "tidy: $files sources, checks of .clang-tidy, no finding"
