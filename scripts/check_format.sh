#!/usr/bin/env bash
# Checks that every tracked C++ source and header is laid out as .clang-format says
# (clang-format 14; `clang-format-14 -i FILE` fixes a file). Prints each file that is off
# and fails; prints one line and succeeds when none is.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
format="$(command -v clang-format-14 || command -v clang-format)" ||
  { echo "format: clang-format-14 is not installed (scripts/setup.sh)" >&2; exit 1; }
jobs="${TIZZO_JOBS:-$(nproc)}"
total=$(git ls-files -- '*.cpp' '*.h' | wc -l)
# Batches of files in parallel; each file that is off (or that the formatter cannot read) is
# printed by one write of its own, so the lines of parallel batches never mix.
off=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -n 25 -P "$jobs" sh -c \
    'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || printf "%s\n" "$f"; done' \
    "$format" | sort)
if [ -n "$off" ]; then
  echo "format: $(wc -l <<<"$off") file(s) differ from .clang-format (fix: $(basename "$format") -i FILE):" >&2
  sed 's/^/  /' <<<"$off" >&2
  exit 1
fi
echo "format: $total files as .clang-format says"
