#!/usr/bin/env bash
# The general board at scale: 1 000 000 players with scores, own-rank lookups in process,
# and servizio_getclassifica_v3.aspx over HTTP at 64 and at 2 000 keep-alive connections,
# each connection asking for a random player's board. Not part of the test suite.
#
#   bash bench/server_bench.sh [PLAYERS] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
players="${1:-1000000}"
seconds="${2:-10}"
server="$build/server/tizzo-server"
load="$build/bench/tizzo-http-load"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""

"$server" admin --db "$work/bench.db" players >/dev/null  # the schema
echo "filling $players players..."
start=$(date +%s)
sqlite3 "$work/bench.db" >/dev/null <<SQL
PRAGMA journal_mode = WAL;
BEGIN;
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < $players)
INSERT INTO account_ids (id) SELECT 1000000 + k FROM n;
INSERT INTO accounts (id, mail, mail_key, nick, nick_key, privacy1, house, created_at)
  SELECT id, 'bench' || id || '@demo.invalid', 'bench' || id || '@demo.invalid',
         'Giocatore ' || id, 'giocatore ' || id, 1, 1, 1800000000 FROM account_ids;
INSERT INTO best_scores (account_id, contest, score, reached_at, seq)
  SELECT id, 0, abs(random()) % 6000, 1800000000 + abs(random()) % 86400, id FROM account_ids;
COMMIT;
SQL
sqlite3 "$work/bench.db" "SELECT id FROM account_ids ORDER BY random() LIMIT 100000" >"$work/ids.txt"
echo "filled in $(( $(date +%s) - start )) s"

echo
echo "== own rank in process (the boards' index, $players players)"
"$build/bench/tizzo_bench" --benchmark_filter='BM_OwnRank|BM_BoardTop30AndOwn' 2>/dev/null | tail -n 4

"$server" --db "$work/bench.db" --listen 127.0.0.1:0 --io-threads 4 --db-workers 8 \
  >"$work/out.txt" 2>"$work/log.txt" &
pid=$!
for _ in $(seq 600); do
  grep -q '^listening' "$work/out.txt" 2>/dev/null && break
  sleep 0.1
done
port="$(sed -n 's#^listening http://127.0.0.1:\([0-9]*\)/#\1#p' "$work/out.txt")"
echo
echo "server on port $port; RSS $(( $(awk '/VmRSS/ {print $2}' /proc/$pid/status) / 1024 )) MB"
path='/rovenza/servizio_getclassifica_v3.aspx?n=30&id={id}&concorso=0'
for c in 64 2000; do
  echo
  echo "== servizio_getclassifica_v3.aspx, $c keep-alive connections, $seconds s"
  "$load" --port "$port" --path "$path" --ids "$work/ids.txt" --connections "$c" \
    --seconds "$seconds" --threads 4 || echo "(some connections starved or failed)"
done
