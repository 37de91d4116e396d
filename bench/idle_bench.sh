#!/usr/bin/env bash
# Idle connections against the service while a normal client is timed: 20 000 keep-alive
# devices from many loopback addresses, then 20 000 silent connections from one address.
# Reports the normal client's median and worst latency and the server's memory. Not part of
# the test suite. Raises the descriptor limit for itself and the server (root may).
#
#   bash bench/idle_bench.sh [CONNECTIONS] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
count="${1:-20000}"
seconds="${2:-20}"
server="$build/server/tizzo-server"
work="$(mktemp -d)"
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# Each idle connection is a descriptor in the server (raise the hard limit above COUNT where
# you may); the client spreads them over processes of at most 9 000 each.
want=$((count + 4096))
if [ "$(ulimit -Hn)" != unlimited ] && [ "$(ulimit -Hn)" -lt "$want" ]; then
  ulimit -Hn "$want" 2>/dev/null || echo "cannot raise the hard descriptor limit above $(ulimit -Hn)"
fi
ulimit -n "$(ulimit -Hn)"
echo "descriptor limit: $(ulimit -n)"

# The idle connections of MODE from several processes, the first also timing the normal
# client.
idle() {
  local mode=$1 first=0 share pids=()
  while [ "$first" -lt "$count" ]; do
    share=$((count - first < 9000 ? count - first : 9000))
    if [ "$first" -eq 0 ]; then
      python3 "$here/bench/idle_connections.py" "$port" "$mode" "$share" "$seconds" 0 &
    else
      python3 "$here/bench/idle_connections.py" "$port" "$mode" "$share" "$seconds" "$first" quiet &
    fi
    pids+=($!)
    first=$((first + share))
  done
  sleep $((seconds - 2))
  echo "server memory with the $mode connected: $(rss)"
  for p in "${pids[@]}"; do wait "$p"; done
}

start_server() {
  : >"$work/server.log"
  "$server" --db "$work/bench.db" --listen 127.0.0.1:0 "$@" >"$work/out" 2>>"$work/server.log" &
  pid=$!
  for _ in $(seq 100); do
    if grep -q listening "$work/out" 2>/dev/null; then break; fi
    sleep 0.1
  done
  port=$(sed -n 's/^listening http:\/\/127.0.0.1:\([0-9]*\)\/$/\1/p' "$work/out")
}
stop_server() {
  kill "$pid"; wait "$pid" || true; pid=""
}
rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$pid/status"; }

start_server
grep "connections:" "$work/server.log"
echo "server memory at rest: $(rss)"
idle devices
stop_server
grep counted "$work/server.log" || true

start_server
idle hostile
stop_server
grep counted "$work/server.log" || true
