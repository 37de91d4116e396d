#!/usr/bin/env bash
# Builds the game and starts it in a window. The first run makes the local settings file
# in the game's data folder; later runs keep it (and its score-signature suffix).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh"

# The same folder the game uses: $XDG_DATA_HOME (when absolute) or ~/.local/share.
case "${XDG_DATA_HOME:-}" in
  /*) data="$XDG_DATA_HOME/tizzo-fumaro" ;;
  *) data="$HOME/.local/share/tizzo-fumaro" ;;
esac
settings="$data/settings.conf"
if [ ! -f "$settings" ]; then
  mkdir -p "$data"
  suffix="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
  # The suffix signs scores: readable by this user only.
  (
    umask 077
    cat >"$settings" <<EOF
# Made by scripts/play.sh on the first run. Each key can be overridden by TIZZO_<KEY>.
link_servizi = http://127.0.0.1:8765/
score_suffix = $suffix
fbAppId =
analytics_id =
account_site =
push_project =
EOF
  )
  echo "tizzo: settings written to $settings" >&2
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display to open a window on: run the app headless through a short scripted visit.
  echo "tizzo: no display; running the app headless (try: xvfb-run scripts/play.sh)" >&2
  printf 'page\ngoto home\nwait 2200\npage\n' |
    "$build/src/tizzo-headless" --settings "$settings"
  exit 0
fi
# The home page is not built yet, so the game opens on the help page, whose forward button
# starts a game; pass --page NAME to open another page.
case " $* " in
  *" --page "*) exec "$build/src/tizzo" --settings "$settings" "$@" ;;
  *) exec "$build/src/tizzo" --settings "$settings" --page help "$@" ;;
esac
