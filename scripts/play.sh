#!/usr/bin/env bash
# Builds what playing needs and starts the game in a window.
#
# The local web service belongs to this checkout, not to a home folder: its database, its
# settings and the score-signature suffix it shares with the game live in build/local-service/,
# so every player started from this checkout signs scores that the one local service accepts.
# Each player's data folder keeps only his own game settings (made on his first run).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
server="$build/server/tizzo-server"
say() { echo "tizzo: $*" >&2; }
# --cluster: the game plays against a local cluster (scripts/cluster.sh: PostgreSQL, three
# instances, HAProxy) instead of the embedded SQLite service.
cluster=""
args=()
for a in "$@"; do
    if [ "$a" = --cluster ]; then cluster=1; else args+=("$a"); fi
done
set -- "${args[@]}"

if [ ! -x "$build/src/tizzo" ] || [ ! -x "$server" ] || [ ! -x "$build/server/tizzo-replay" ]; then
    say "building the game, the web service and the pictures (the first time takes a few minutes)"
fi
# Only what playing needs: the test suite is scripts/test.sh's. The local service replays
# every score with tizzo-replay (beside tizzo-server, on the built asset pack), or refuses it.
"$here/scripts/build.sh" tizzo tizzo-headless tizzo-server tizzo-replay assets >/dev/null

# The player's data folder, the one the game uses: $XDG_DATA_HOME (when absolute) or
# ~/.local/share.
case "${XDG_DATA_HOME:-}" in
    /*) data="$XDG_DATA_HOME/tizzo-fumaro" ;;
    *) data="$HOME/.local/share/tizzo-fumaro" ;;
esac
settings="$data/settings.conf"
if [ ! -f "$settings" ]; then
    mkdir -p "$data"
    cat >"$settings" <<EOF
# Made by scripts/play.sh on the first run. Each key can be overridden by TIZZO_<KEY>.
# score_suffix comes from the checkout's local web service (scripts/play.sh passes it on).
link_servizi = http://127.0.0.1:8765/
fbAppId =
analytics_id =
account_site = http://127.0.0.1:8765/
push_project =
EOF
    say "settings written to $settings"
fi

# The checkout's local service, at the port of `link_servizi` when that is on this machine.
state="$build/local-service"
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

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
# Whether the service of this checkout runs: the pid it left is alive and is our server on
# our database.
ours_running() {
    local pid
    pid="$(cat "$state/server.pid" 2>/dev/null)" || return 1
    [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
    tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$state/service.db"
}
# Starts the service unless it runs; says what it found. Run under the service lock, so
# two players starting at once start one service.
start_service() {
    if ours_running; then
        say "this checkout's local web service runs on 127.0.0.1:$port (log: $state/server.log)"
        return 0
    fi
    if answers; then
        say "something else answers on 127.0.0.1:$port: not this checkout's web service" \
            "(its scores are not signed for it); stop it, or point link_servizi elsewhere"
        return 1
    fi
    mkdir -p "$state/media/coupon"
    if [ ! -f "$state/settings.conf" ]; then
        # Eight characters, the length the service and the game share for the signature.
        umask 077
        cat >"$state/settings.conf" <<EOF
# The local web service of this checkout; scripts/play.sh passes score_suffix to every game.
score_suffix = $(od -An -tx1 -N4 /dev/urandom | tr -d ' \n')
EOF
    fi
    local fifo first
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    # Its own session: a player's Ctrl+C or closed terminal does not stop the others'
    # service; the locks stay with the players.
    # The local service checks every score by replaying the game's log (replay_policy);
    # TIZZO_REPLAY_POLICY=record or off overrides it.
    TIZZO_REPLAY_POLICY="${TIZZO_REPLAY_POLICY:-require}" \
        setsid "$server" --db "$state/service.db" --listen "127.0.0.1:$port" \
        --settings "$state/settings.conf" --media "$state/media" \
        >"$fifo" 2>>"$state/server.log" 8>&- 9>&- </dev/null &
    local pid=$!
    echo "$pid" >"$state/server.pid"
    if read -r -t 10 first <"$fifo" && [ "${first#listening }" != "$first" ]; then
        rm -f "$fifo"
        say "local web service $first (log: $state/server.log)"
        # A newcomer has someone to challenge at once: three house players who really play.
        local admin=("$build/server/tizzo-server" admin --db "$state/service.db")
        if [ "$("${admin[@]}" house list | wc -l)" -le 1 ]; then
            "${admin[@]}" house add --count 3 --levels 3,6,9 >/dev/null
        fi
        return 0
    fi
    rm -f "$fifo" "$state/server.pid"
    kill "$pid" 2>/dev/null || true
    say "the local web service did not start; see $state/server.log"
    return 1
}
# The lock belongs to the open file, which the watcher shares: it is given back at once.
with_service_lock() {
    local status=0
    flock 8 || return 1
    "$@" || status=$?
    flock -u 8
    return "$status"
}

watcher=""
ours=""
finish() {
    set +e
    if [ -n "$watcher" ]; then
        kill "$watcher" 2>/dev/null
        wait "$watcher" 2>/dev/null
    fi
    # The last player to leave stops the service: no other player holds the shared lock.
    if [ -n "$ours" ] && flock 8 && flock -x -n 9; then
        if ours_running; then
            local pid
            pid="$(cat "$state/server.pid")"
            kill -TERM "$pid" 2>/dev/null || true
            for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        fi
        rm -f "$state/server.pid"
    fi
    return 0
}
cluster_dir="$build/local-cluster"
cluster_finish() {
    set +e
    # The last player to leave stops the cluster this script started.
    if flock -x -n 7; then "$here/scripts/cluster.sh" stop --dir "$cluster_dir" >/dev/null; fi
    return 0
}
if [ -n "$cluster" ]; then
    port=""
    mkdir -p "$build"
    exec 7>"$build/local-cluster.lock"
    flock -x 7
    if ! "$here/scripts/cluster.sh" status --dir "$cluster_dir" 2>/dev/null | grep -q '^haproxy .* running$'; then
        [ -d "$cluster_dir" ] && "$here/scripts/cluster.sh" stop --dir "$cluster_dir" >/dev/null 2>&1
        say "starting the local cluster (PostgreSQL, 3 instances, HAProxy)"
        "$here/scripts/cluster.sh" start --dir "$cluster_dir" >/dev/null 7>&-
    fi
    flock -s 7
    trap cluster_finish EXIT
    service="$(sed -n 's/^service //p' "$cluster_dir/cluster.txt")"
    say "the game plays against the local cluster at $service"
    export TIZZO_LINK_SERVIZI="$service" TIZZO_ACCOUNT_SITE="$service"
    TIZZO_SCORE_SUFFIX="$(sed -n 's/^score_suffix = //p' "$cluster_dir/settings.conf")"
    export TIZZO_SCORE_SUFFIX
fi
if [ -n "$port" ]; then
    # The database holds the players' addresses and the settings the signing suffix: for
    # this checkout's user only.
    (umask 077 && mkdir -p "$state")
    exec 8>"$state/service.lock" 9>"$state/players.lock"
    flock -s 9
    trap finish EXIT
    if with_service_lock start_service; then
        ours=1
        suffix="$(sed -n 's/^[[:space:]]*score_suffix[[:space:]]*=[[:space:]]*//p' \
            "$state/settings.conf" | tail -n 1)"
        export TIZZO_SCORE_SUFFIX="$suffix"
        # While the game runs, a service that died is started again.
        (
            while sleep 2; do
                if ! ours_running; then
                    say "the local web service stopped; starting it again"
                    with_service_lock start_service || exit 0
                fi
            done
        ) 9>&- &
        watcher=$!
    fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No display to open a window on: the app runs headless, through a driver script on
    # standard input when one is given there, else through a short visit.
    if [ ! -p /dev/stdin ] && [ ! -f /dev/stdin ]; then
        say "no display; running the app headless (try: xvfb-run scripts/play.sh)"
        printf 'page\ngoto home\nwait 2200\npage\n' |
            "$build/src/tizzo-headless" --settings "$settings" --documents "$data/documents" "$@"
    else
        say "no display; running the driver script on standard input"
        "$build/src/tizzo-headless" --settings "$settings" --documents "$data/documents" "$@"
    fi
    exit $?
fi
# The window opens as a phone would: start-up, the connectivity check, then the first page.
"$build/src/tizzo" --settings "$settings" "$@" 8>&-
