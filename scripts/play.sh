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
  # Eight characters, the length the service and the game share for the signature.
  suffix="$(od -An -tx1 -N4 /dev/urandom | tr -d ' \n')"
  # The suffix signs scores: readable by this user only.
  (
    umask 077
    cat >"$settings" <<EOF
# Made by scripts/play.sh on the first run. Each key can be overridden by TIZZO_<KEY>.
link_servizi = http://127.0.0.1:8765/
score_suffix = $suffix
fbAppId =
analytics_id =
account_site = http://127.0.0.1:8765/
push_project =
EOF
  )
  echo "tizzo: settings written to $settings" >&2
fi

# The local reference web service: started on 127.0.0.1 at the port of `link_servizi`, with
# its database in the data folder and the same settings (score suffix), unless one already
# answers there; the one started here stops when the game exits.
link="$(sed -n 's/^[[:space:]]*link_servizi[[:space:]]*=[[:space:]]*//p' "$settings" | tail -n 1)"
link="${TIZZO_LINK_SERVIZI:-$link}"
case "$link" in
  http://127.0.0.1:*/* | http://localhost:*/*)
    port="${link#http://*:}"
    port="${port%%/*}"
    ;;
  http://127.0.0.1/* | http://localhost/*) port=80 ;;
  *) port="" ;;
esac
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT
if [ -n "$port" ] && ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  mkdir -p "$data/media"
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  "$build/server/tizzo-server" --db "$data/service.db" --listen "127.0.0.1:$port" \
    --settings "$settings" --media "$data/media" >"$fifo" 2>>"$data/server.log" &
  server_pid=$!
  if read -r -t 10 first <"$fifo" && [ "${first#listening }" != "$first" ]; then
    echo "tizzo: local web service $first (log: $data/server.log)" >&2
    # A newcomer has someone to challenge at once: three house players who really play.
    admin=("$build/server/tizzo-server" admin --db "$data/service.db")
    if [ "$("${admin[@]}" house list | wc -l)" -le 1 ]; then
      "${admin[@]}" house add --count 3 --levels 3,6,9 >/dev/null
    fi
  else
    echo "tizzo: the local web service did not start; see $data/server.log" >&2
  fi
  rm -f "$fifo"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display to open a window on: run the app headless through a short scripted visit.
  echo "tizzo: no display; running the app headless (try: xvfb-run scripts/play.sh)" >&2
  printf 'page\ngoto home\nwait 2200\npage\n' |
    "$build/src/tizzo-headless" --settings "$settings"
  exit 0
fi
# The window opens as a phone would: start-up, the connectivity check, then the first page.
"$build/src/tizzo" --settings "$settings" "$@"
