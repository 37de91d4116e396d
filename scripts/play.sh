#!/usr/bin/env bash
# Builds and starts the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh"
if [ -x "$build/src/tizzo" ]; then
  exec "$build/src/tizzo" "$@"
fi
# No window yet: run the app headless through a short scripted visit.
echo "tizzo: no desktop window in this build; running the app headless" >&2
printf 'page\ngoto home\nwait 2200\npage\n' | "$build/src/tizzo-headless"
