#!/usr/bin/env bash
# The service on one machine three ways, at the same number of players: 1 instance on SQLite
# (straight, as the play command runs it), 1 instance on PostgreSQL and 3 instances on
# PostgreSQL (scripts/cluster.sh, HAProxy in front of both). Per setup: the board
# (getclassifica_v3 of random players, and of a signed-out one) and signed score submissions
# of distinct players, requests/s and p99 with wrk over keep-alive connections, and the load
# average after each.
# Not part of the test suite. One line per figure:
#
#   SETUP NAME rate=R acknowledged/s=A p99=L load=1MIN
#
#   bash bench/cluster_bench.sh [PLAYERS] [SECONDS] [CONNECTIONS]
#
# The figures for server/README.md are taken at 1 000 000 players (the default).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
players="${1:-1000000}"
seconds="${2:-8}"
connections="${3:-64}"
server="${TIZZO_SERVER:-$build/server/tizzo-server}"
work="$(mktemp -d)"
chmod 0711 "$work"
pid=""
finish() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    bash "$here/scripts/cluster.sh" stop --dir "$work/c" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap finish EXIT
for tool in wrk sqlite3 psql curl md5sum haproxy; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done
wrkthreads=$(($(nproc) / 3 > 1 ? $(nproc) / 3 : 1))
echo "machine: $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"

suffix="BenchSuffix42"
printf 'score_suffix = %s\n' "$suffix" >"$work/settings.conf"
# The same players on both engines: ids 1000001…, random bests over a day. The SQL is the
# portable subset; only the row generator differs.
fill() {  # fill GENERATOR: the statements after the ids exist
    cat <<SQL
BEGIN;
$1
INSERT INTO accounts (id, mail, mail_key, nick, nick_key, privacy1, house, created_at)
  SELECT id, 'bench' || id || '@demo.invalid', 'bench' || id || '@demo.invalid',
         'Giocatore ' || id, 'giocatore ' || id, 1, 0, 1800000000 FROM account_ids;
INSERT INTO best_scores (account_id, contest, score, reached_at, seq)
  SELECT id, 0, (id * 7919) % 6000, 1800000000 + (id * 104729) % 86400, id FROM account_ids;
COMMIT;
SQL
}
fill "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < $players)
INSERT INTO account_ids (id) SELECT 1000000 + k FROM n;" >"$work/sqlite.sql"
fill "INSERT INTO account_ids (id) SELECT 1000000 + k FROM generate_series(1, $players) k;" \
    >"$work/pg.sql"

# Random players for the board; signed submissions of distinct players for the scores.
shuf -i 1000001-$((1000000 + players)) -n 200000 --random-source=<(yes) >"$work/ids.txt"
echo "" >"$work/none.txt"
: >"$work/keys.txt"
for s in 6100 6500 7000 7700 8300 9100 9900 4000 2500 1000; do
    echo "$s $(printf '%s%s' "$s" "$suffix" | md5sum | cut -c1-32 | tr a-f A-F)" >>"$work/keys.txt"
done
awk 'NR == FNR { s[n + 0] = $1; k[n + 0] = $2; n++; next }
     { i = FNR % n; print $1 "&punteggio=" s[i] "&key=" k[i] "&concorso=0" }' \
    "$work/keys.txt" "$work/ids.txt" >"$work/scores.txt"

# Requests/s and p99 of one endpoint against URL; then the 1-minute load.
measure() {  # measure SETUP NAME URL PREFIX LINES
    BENCH_PREFIX="$4" BENCH_LINES="$5" wrk -t "$wrkthreads" -c "$connections" -d "${seconds}s" \
        --latency -s "$here/bench/wrk_lines.lua" "$3" >"$work/wrk.txt" 2>&1
    awk -v s="$1" -v n="$2" -v l="$(cut -d' ' -f1 /proc/loadavg)" '
        /^Requests\/sec:/ { r = $2 } $1 == "99%" { p = $2 } /^acknowledged/ { a = $2 }
        /requests in/ { t = $4 + 0 }
        END { ack = n ~ /^board/ ? "-" : sprintf("%.0f", a / t)
              printf "%-16s %-18s rate=%.0f acknowledged/s=%s p99=%s load=%s\n", s, n, r, ack, p, l }' \
        "$work/wrk.txt"
}
both() {  # both SETUP URL
    measure "$1" board "$2" "/rovenza/servizio_getclassifica_v3.aspx?n=30&concorso=0&id=" "$work/ids.txt"
    # A signed-out player's board (no own row to read): the rank index alone.
    measure "$1" board_signed_out "$2" "/rovenza/servizio_getclassifica_v3.aspx?n=30&concorso=0&id=" "$work/none.txt"
    measure "$1" score_submissions "$2" "/rovenza/servizio_setpunteggio_v3.aspx?id=" "$work/scores.txt"
}

# A server loads its rank index in the background: measured once it holds all the players
# (an unknown player's own entry is then ranked PLAYERS + 1); at most 2 minutes.
loaded() {  # loaded URL
    for _ in $(seq 600); do
        curl -fsS "${1}rovenza/servizio_getclassifica_v3.aspx?n=1&concorso=0&id=" 2>/dev/null |
            grep -q "<rank>$((players + 1))<" && return 0
        sleep 0.2
    done
    echo "$1 did not load its $players players"
    exit 1
}

echo "filling $players players..."
"$server" admin --db "$work/bench.db" players >/dev/null
sqlite3 "$work/bench.db" "PRAGMA journal_mode = WAL;" >/dev/null
sqlite3 "$work/bench.db" <"$work/sqlite.sql"
"$server" --db "$work/bench.db" --listen 127.0.0.1:0 --settings "$work/settings.conf" \
    --report-seconds 3600 >"$work/out.txt" 2>"$work/log.txt" &
pid=$!
for _ in $(seq 1200); do
    grep -q '^listening' "$work/out.txt" 2>/dev/null && break
    sleep 0.1
done
url="$(sed -n 's/^listening //p' "$work/out.txt")"
[ -n "$url" ] || { echo "the SQLite server did not start"; cat "$work/log.txt"; exit 1; }
loaded "$url"
both sqlite-1 "${url%/}"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

for n in 1 3; do
    bash "$here/scripts/cluster.sh" start --instances "$n" --dir "$work/c" \
        --settings "$work/settings.conf" --seed "$work/pg.sql" -- --report-seconds 3600 \
        >"$work/cluster.txt"
    svc="$(sed -n 's/^service //p' "$work/cluster.txt")"
    for u in $(awk '$1 == "instance" { print $3 }' "$work/cluster.txt"); do loaded "$u"; done
    both "postgresql-$n" "${svc%/}"
    bash "$here/scripts/cluster.sh" stop --dir "$work/c" >/dev/null
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
