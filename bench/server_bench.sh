#!/usr/bin/env bash
# The service's hot paths side by side, in one run: each read endpoint against nginx serving
# the same answer bytes as a static file (started here on loopback, stopped by its PID), and
# signed score submissions against raw SQLite transactions on the same disk (WAL,
# synchronous=FULL, one after another). wrk with keep-alive connections. Not part of the
# test suite. One line per figure:
#
#   NAME value=V reference=R ratio=X
#
#   bash bench/server_bench.sh [PLAYERS] [SECONDS] [CONNECTIONS]
#
# The figures for server/README.md are taken at 1 000 000 players (the default); a quick run
# takes 100000 5.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
players="${1:-1000000}"
seconds="${2:-8}"
connections="${3:-64}"
server="${TIZZO_SERVER:-$build/server/tizzo-server}"
work="$(mktemp -d)"
pid=""
npid=""
stop() {
  if [ -n "$1" ]; then kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; fi
}
trap 'stop "$pid"; stop "$npid"; rm -rf "$work"' EXIT
for tool in wrk nginx sqlite3 curl md5sum python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
wrkthreads=$(( $(nproc) / 3 > 1 ? $(nproc) / 3 : 1 ))
echo "load before: $(uptime)"

"$server" admin --db "$work/bench.db" players >/dev/null  # the schema
echo "filling $players players..."
sqlite3 "$work/bench.db" >/dev/null <<SQL
PRAGMA journal_mode = WAL;
BEGIN;
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < $players)
INSERT INTO account_ids (id) SELECT 1000000 + k FROM n;
INSERT INTO accounts (id, mail, mail_key, nick, nick_key, privacy1, house, created_at)
  SELECT id, 'bench' || id || '@demo.invalid', 'bench' || id || '@demo.invalid',
         'Giocatore ' || id, 'giocatore ' || id, 1, 0, 1800000000 FROM account_ids;
INSERT INTO best_scores (account_id, contest, score, reached_at, seq)
  SELECT id, 0, abs(random()) % 6000, 1800000000 + abs(random()) % 86400, id FROM account_ids;
-- Devices that signed in, each polling its own feed (an unknown token always asks the
-- database); fewer than the devices the push queues keep in memory.
INSERT INTO device_tokens (token, account_id, device_type, updated_at, push_seq)
  SELECT 'benchdevice' || id, id, 1, 1800000000, 1800000000000000 FROM account_ids
  ORDER BY random() LIMIT 50000;
COMMIT;
SQL
sqlite3 "$work/bench.db" "SELECT id FROM account_ids ORDER BY random() LIMIT 200000" >"$work/ids.txt"
sqlite3 "$work/bench.db" "SELECT token FROM device_tokens" >"$work/tokens.txt"

# Signed submissions of distinct players (each line: the query after "id="), scores spread
# over a few values so that some improve a best and some do not.
suffix="BenchSuffix42"
: >"$work/keys.txt"
for s in 6100 6500 7000 7700 8300 9100 9900 4000 2500 1000; do
  echo "$s $(printf '%s%s' "$s" "$suffix" | md5sum | cut -c1-32 | tr a-f A-F)" >>"$work/keys.txt"
done
awk 'NR == FNR { s[n + 0] = $1; k[n + 0] = $2; n++; next }
     { i = FNR % n; print $1 "&punteggio=" s[i] "&key=" k[i] "&concorso=0" }' \
  "$work/keys.txt" "$work/ids.txt" >"$work/scores.txt"
printf 'link_servizi = http://127.0.0.1:1/\nscore_suffix = %s\n' "$suffix" >"$work/settings.txt"


free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

"$server" --db "$work/bench.db" --listen 127.0.0.1:0 --settings "$work/settings.txt" \
  --report-seconds 3600 ${TIZZO_SERVER_ARGS:-} >"$work/out.txt" 2>"$work/log.txt" &
pid=$!
for _ in $(seq 1200); do
  grep -q '^listening' "$work/out.txt" 2>/dev/null && break
  sleep 0.1
done
port="$(sed -n 's#^listening http://127.0.0.1:\([0-9]*\)/#\1#p' "$work/out.txt")"
[ -n "$port" ] || { echo "the server did not start"; cat "$work/log.txt"; exit 1; }
echo "server on port $port; RSS $(( $(awk '/VmRSS/ {print $2}' /proc/$pid/status) / 1024 )) MB"

# The answers nginx serves: the server's own bytes for the same requests.
mkdir -p "$work/nginx/www" "$work/nginx/logs"
id1="$(head -n 1 "$work/ids.txt")"
board="/rovenza/servizio_getclassifica_v3.aspx?n=30&concorso=0&id="
contest="/rovenza/servizio_getconcorsoattivo.aspx"
feed="/rovenza/push_feed.aspx?after=0&token="
testpage="/rovenza/test_online.html"
fetch() { curl -sS --fail -o "$work/nginx/www/$1" "http://127.0.0.1:$port$2"; }
fetch board.xml "$board$id1"
fetch contest.xml "$contest"
fetch feed.xml "$feed$(head -n 1 "$work/tokens.txt")"
fetch test.html "$testpage"
nport="$(free_port)"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  types { text/xml xml; text/html html; }
  server {
    listen 127.0.0.1:$nport;
    root $work/nginx/www;
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
npid=$!
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$nport/contest.xml" && break
  sleep 0.1
done

# Requests/s of wrk with the given Lua lines against PORT PREFIX.
rate() {
  local p=$1 prefix=$2 lines=$3
  BENCH_PREFIX="$prefix" BENCH_LINES="$lines" wrk -t "$wrkthreads" -c "$connections" \
    -d "${seconds}s" --latency -s "$here/bench/wrk_lines.lua" "http://127.0.0.1:$p" >"$work/wrk.txt" 2>&1
  awk '/^Requests\/sec:/ { printf "%.0f", $2 }' "$work/wrk.txt"
}
p99() { awk '$1 == "99%" { print $2 }' "$work/wrk.txt"; }
echo "" >"$work/empty.txt"

side() {
  local name=$1 prefix=$2 lines=$3 file=$4 v r l
  v=$(rate "$port" "$prefix" "$lines")
  l=$(p99)
  r=$(rate "$nport" "/$file" "$work/empty.txt")
  awk -v n="$name" -v v="$v" -v r="$r" -v l="$l" \
    'BEGIN { printf "%s value=%d reference=%d ratio=%.2f p99=%s\n", n, v, r, v / r, l }'
}
echo
echo "== $connections keep-alive connections, $seconds s each, wrk -t $wrkthreads, reference nginx"
side board "$board" "$work/ids.txt" board.xml
side contest_poll "$contest" "$work/empty.txt" contest.xml
side push_feed "$feed" "$work/tokens.txt" feed.xml
side test_page "$testpage" "$work/empty.txt" test.html

# Signed submissions, acknowledged per second, against one writer committing raw SQLite
# transactions one by one on the same disk.
BENCH_PREFIX="/rovenza/servizio_setpunteggio_v3.aspx?id=" BENCH_LINES="$work/scores.txt" \
  wrk -t "$wrkthreads" -c "$connections" -d "${seconds}s" --latency -s "$here/bench/wrk_lines.lua" \
  "http://127.0.0.1:$port" >"$work/wrk.txt" 2>&1
acked=$(awk '/^acknowledged/ { print $2 }' "$work/wrk.txt")
secs=$(awk '/requests in/ { sub(/s,?$/, "", $4); print $4 }' "$work/wrk.txt")
l=$(p99)
commits=2000
{
  echo "PRAGMA journal_mode = WAL;"
  echo "PRAGMA synchronous = FULL;"
  echo "CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER);"
  for i in $(seq "$commits"); do echo "INSERT INTO t (v) VALUES ($i);"; done
} >"$work/raw.sql"
t0=$(date +%s.%N)
sqlite3 "$work/raw.db" <"$work/raw.sql" >/dev/null
t1=$(date +%s.%N)
awk -v a="$acked" -v s="$secs" -v c="$commits" -v t0="$t0" -v t1="$t1" -v l="$l" 'BEGIN {
  v = a / s; r = c / (t1 - t0)
  printf "score_submissions value=%d reference=%d ratio=%.2f p99=%s\n", v, r, v / r, l }'
grep 'score refused' "$work/log.txt" | sed 's/ ([0-9]* so far)//' | sort | uniq -c || true
echo
echo "server RSS $(( $(awk '/VmRSS/ {print $2}' /proc/$pid/status) / 1024 )) MB"
echo "load after: $(uptime)"
