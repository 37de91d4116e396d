#!/usr/bin/env bash
# The service as a cluster on loopback: a throw-away PostgreSQL, three instances and HAProxy
# (scripts/cluster.sh). A two-player challenge with each player on his own instance and the
# past tabs on the third; the balancer's round robin; every instance's board the same; the test clock moved 8 days expiring a challenge on every
# instance; the limits across instances; one instance killed with SIGKILL in the middle of a
# burst of signed scores through the balancer, then what was acknowledged against what the
# database holds, and every live instance's ranks against the ranks computed in SQL.
# usage: cluster_test.sh REPO DRIVER SERVER SEND_ONCE
set -euo pipefail
export LC_ALL=C
repo="$1"
driver="$2"
server="$3"
send_once="$4"
if ! "$server" --help 2>&1 | grep -qi postgresql; then
    echo "SKIPPED: this tizzo-server has no PostgreSQL engine"
    exit 77
fi
work="$(mktemp -d)"
chmod 0711 "$work"
started="$(date +%s.%N)"
cleanup() {
    TIZZO_SERVER="$server" bash "$repo/scripts/cluster.sh" stop --dir "$work/c" >/dev/null 2>&1 || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
psql_bin="$(command -v psql || echo /usr/lib/postgresql/15/bin/psql)"

suffix="cluster-test"
printf 'score_suffix = %s\n' "$suffix" >"$work/settings.conf"
# Per-address limits are shared through the database: a budget of 4 logins for the cluster.
TIZZO_SERVER="$server" bash "$repo/scripts/cluster.sh" start --instances 3 --dir "$work/c" \
    --settings "$work/settings.conf" --test-clock -- --rate-limit login=4/600 \
    >"$work/cluster.txt" || fail "the cluster did not start"
db="$(sed -n 's/^database //p' "$work/cluster.txt")"
svc="$(sed -n 's/^service //p' "$work/cluster.txt")"
mapfile -t inst < <(awk '$1 == "instance" { print $3 }' "$work/cluster.txt")
mapfile -t pids < <(awk '$1 == "instance" { print $4 }' "$work/cluster.txt")
[ "${#inst[@]}" -eq 3 ] || fail "not three instances"
sql() { "$psql_bin" -X -q -A -t -v ON_ERROR_STOP=1 "$db" -c "$1"; }
get() { curl -fsS --max-time 10 "$1"; }
# What each instance served, by request name, health checks left out.
served() { grep -v 'test_online' "$work/c/instance-$1.log" | awk '$1 == "GET" { print $2 }' | sort | uniq -c | tr -s ' ' | tr '\n' ','; }
register() {  # register NICK: prints the id
    get "${svc}rovenza/servizio_registrati_sfide.aspx?mail=$1%40example.com&nick=$1&privacy1=1&privacy2=1&tipo=1&deviceToken=&deviceType=0&udid=x&facebook_id=" |
        sed -n 's/.*<esito>True<\/esito><id>\([0-9]*\)<.*/\1/p'
}
key() { printf '%s%s' "$1" "$suffix" | md5sum | cut -c1-32 | tr a-f A-F; }
score_url() { echo "rovenza/servizio_setpunteggio_v3.aspx?id=$1&punteggio=$2&key=$(key "$2")&concorso=0"; }

echo "== the challenge: A on instance 1, B on instance 2, past tabs and boards on instance 3"
count() { grep -c "GET $2 " "$work/c/instance-$1.log" || true; }
bash "$repo/tests/challenge/due_giocatori.sh" "$driver" --services "${inst[0]}" "${inst[1]}" "${inst[2]}" \
    "$work/settings.conf" || fail "the challenge across instances"
for k in 1 2 3; do echo "instance $k served: $(served "$k")"; done
[ "$(count 1 makesfida)" -eq 1 ] || fail "A's challenge was not made on instance 1"
[ "$(count 2 makesfida)$(count 3 makesfida)" = 00 ] || fail "a challenge was made off instance 1"
[ "$(count 2 closesfida)" -eq 1 ] || fail "B's answer was not closed on instance 2"
[ "$(count 3 getsfidecomplete)" -ge 2 ] && [ "$(count 3 getclassificasfide)" -ge 2 ] ||
    fail "instance 3 served no past tabs or challenge board"
[ "$(count 1 getsfidecomplete)$(count 2 getsfidecomplete)" = 00 ] || fail "a past tab was served off instance 3"

echo "== the balancer spreads requests over every instance"
# Round robin, one request per connection: 30 requests give each instance its share.
before=()
for k in 1 2 3; do before+=("$(count "$k" getplayer)"); done
for _ in $(seq 30); do get "${svc}rovenza/servizio_getplayer.aspx?iduser=0" >/dev/null; done
spread=""
for k in 1 2 3; do
    got=$(($(count "$k" getplayer) - before[k - 1]))
    spread+=" instance $k $got,"
    [ "$got" -ge 5 ] || fail "instance $k got $got of 30 requests through the balancer"
done
echo "30 requests through the balancer:${spread%,}"

echo "== the board on every instance"
ids=()
for n in $(seq 12); do ids+=("$(register "board$n")"); done
for n in "${!ids[@]}"; do
    get "$svc$(score_url "${ids[$n]}" $((1000 + 37 * n)))" | grep -q '<esito>True' || fail "score $n refused"
done
# Other players' scores reach an instance within a second: bounded polling until they do.
agree() {  # agree PLAYER: every instance's board for him the same
    local b1 b2 b3
    b1="$(get "${inst[0]}rovenza/servizio_getclassifica_v3.aspx?n=30&concorso=0&id=$1")"
    b2="$(get "${inst[1]}rovenza/servizio_getclassifica_v3.aspx?n=30&concorso=0&id=$1")"
    b3="$(get "${inst[2]}rovenza/servizio_getclassifica_v3.aspx?n=30&concorso=0&id=$1")"
    [ "$b1" = "$b2" ] && [ "$b2" = "$b3" ] && [[ "$b1" == *"<nick>board12<"* ]]
}
waited=0
until agree "${ids[0]}" && agree "${ids[7]}"; do
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || fail "the instances disagree on the board after 5 s"
    sleep 0.1
done
top="$(get "${inst[2]}rovenza/servizio_getclassifica_v3.aspx?n=1&concorso=0&id=${ids[0]}" |
    sed -n 's/.*<voce><nd\/><nick>\([^<]*\)<.*/\1/p')"
[ "$top" = board12 ] || fail "instance 3's first is $top, not board12"
echo "3 instances, same board for 2 players after $((waited * 100)) ms; first board12 everywhere"

echo "== the test clock, 8 days, on every instance"
alias="$(get "${svc}rovenza/servizio_getplayer.aspx?iduser=${ids[0]}" | sed -n 's/.*<idutente>\([^<]*\)<.*/\1/p')"
config="1a120a1b1b1b29b0b11b0c0c0c0b1b0"
get "${inst[0]}rovenza/servizio_makesfida.aspx?iduser1=${ids[0]}&iduser2=$alias&score1=10&config=$config" |
    grep -q '<esito>True' || fail "no challenge to expire"
for k in 0 1 2; do
    get "${inst[$k]}rovenza/servizio_getsfideactive.aspx?iduser=${ids[0]}" | grep -q '<inviate><sfida>' ||
        fail "instance $((k + 1)) does not see the open challenge"
done
"$server" admin --db "$db" clock advance $((8 * 86400)) >/dev/null || fail "clock advance"
for k in 0 1 2; do
    get "${inst[$k]}rovenza/servizio_getsfideactive.aspx?iduser=${ids[0]}" | grep -q '<inviate/>' ||
        fail "instance $((k + 1)) still shows the challenge after 8 days"
done
echo "open on 3 instances before, expired on 3 after"

echo "== limits across instances"
# Per-address budgets are shared by the instances through the database (4 logins here), on
# the address HAProxy names in X-Forwarded-For: two players' addresses through the one
# balancer, each with its own 4 for the whole cluster, whatever the test's own address spent.
for from in 127.0.0.2 127.0.0.3; do
    ok=0
    for _ in $(seq 20); do
        if curl -fsS --max-time 10 --interface "$from" \
            "${svc}rovenza/servizio_login_sfide.aspx?mail=board1%40example.com&nick=board1" |
            grep -q '<esito>True'; then
            ok=$((ok + 1))
        fi
    done
    echo "logins from $from through the balancer: $ok of 20 (4 for the cluster)"
    [ "$ok" -eq 4 ] || fail "$ok logins from $from passed, not 4"
done
# A player's scores are counted in the database: 20 in ten minutes, whichever instance takes
# them (his earlier one is 8 days old now).
ok=0
for n in $(seq 25); do
    if get "$svc$(score_url "${ids[11]}" $((2000 + n)))" | grep -q '<esito>True'; then ok=$((ok + 1)); fi
done
echo "scores of one player through the balancer: $ok of 25 accepted"
[ "$ok" -eq 20 ] || fail "$ok of one player's scores accepted, not 20"

echo "== SIGKILL of instance 2 during a burst of signed scores through the balancer"
: >"$work/players.txt"
for n in $(seq 400); do echo "$(register "burst$n")" >>"$work/players.txt"; done
grep -qx '' "$work/players.txt" && fail "a burst player was not registered"
# Ten distinct scores a player, shuffled: every submission is told apart in the database.
python3 - "$work/players.txt" "$suffix" >"$work/burst.txt" <<'PY'
import hashlib, random, sys
players = [l.strip() for l in open(sys.argv[1]) if l.strip()]
lines = []
for i, p in enumerate(players):
    for j in range(10):
        s = 100 + 311 * j + i % 97
        k = hashlib.md5(f"{s}{sys.argv[2]}".encode()).hexdigest().upper()
        lines.append(f"{p}&punteggio={s}&key={k}&concorso=0")
random.Random(7).shuffle(lines)
print("\n".join(lines))
PY
port="${svc#http://127.0.0.1:}"
port="${port%/}"
mkdir -p "$work/burst"
took=()
for k in 1 2 3; do took+=("$(count "$k" setpunteggio_v3)"); done
t0="$(date +%s.%N)"
"$send_once" --port "$port" --prefix "/rovenza/servizio_setpunteggio_v3.aspx?id=" \
    --lines "$work/burst.txt" --out "$work/burst" --connections 16 >"$work/burst.out" &
sender=$!
# Killed once it has answered 150 of the burst's scores (about a third of the way into its
# share), whatever the machine's speed; a bounded wait.
for _ in $(seq 1000); do
    [ "$(($(count 2 setpunteggio_v3) - took[1]))" -ge 150 ] && break
    kill -0 "$sender" 2>/dev/null || break
    sleep 0.01
done
kill -0 "$sender" 2>/dev/null || fail "the burst ended before the kill"
kill -9 "${pids[1]}"
tk="$(date +%s.%N)"
wait "$sender" || fail "the burst tool failed"
t1="$(date +%s.%N)"
cat "$work/burst.out"
echo "instance 2 killed $(awk -v a="$t0" -v b="$tk" 'BEGIN { printf "%.2f s", b - a }') in; scores answered:" \
    "instance 1 $(($(count 1 setpunteggio_v3) - took[0]))," \
    "instance 2 $(($(count 2 setpunteggio_v3) - took[1])) (before it died)," \
    "instance 3 $(($(count 3 setpunteggio_v3) - took[2]))"
acked="$(wc -l <"$work/burst/acknowledged")"
[ "$acked" -gt 0 ] || fail "nothing acknowledged"
[ "$(($(count 2 setpunteggio_v3) - took[1]))" -gt 0 ] || fail "instance 2 took no score of the burst before it died"
# What the database holds: each submission a row (its player, its score).
sql "SELECT account_id || '&punteggio=' || score FROM score_submissions" |
    grep -F -f <(sed 's/$/\&/' "$work/players.txt") | sort >"$work/stored.txt"
sed 's/&key=.*//' "$work/burst/acknowledged" | sort >"$work/acked.txt"
stored="$(wc -l <"$work/stored.txt")"
duplicates="$(uniq -d "$work/stored.txt" | wc -l)"
missing="$(comm -23 "$work/acked.txt" <(sort -u "$work/stored.txt") | wc -l)"
# Each player's stored best against the best of his acknowledged scores.
sql "SELECT account_id, score FROM best_scores WHERE contest = 0" | tr '|' ' ' | sort >"$work/best.txt"
worse="$(awk -F'&punteggio=' '{ if ($2 > m[$1]) m[$1] = $2 } END { for (p in m) print p, m[p] }' \
    "$work/acked.txt" | sort | join - "$work/best.txt" | awk '$3 < $2' | wc -l)"
echo "burst: sent $(wc -l <"$work/burst.txt"), acknowledged $acked, stored $stored," \
    "duplicates $duplicates, acknowledged but missing $missing, bests below an acknowledged score $worse," \
    "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f s", b - a }')"
[ "$duplicates" -eq 0 ] || fail "$duplicates submissions stored twice"
[ "$missing" -eq 0 ] || fail "$missing acknowledged submissions not stored"
[ "$worse" -eq 0 ] || fail "$worse players' stored best is below an acknowledged score"
[ "$stored" -ge "$acked" ] || fail "fewer stored than acknowledged"

echo "== ranks of the live instances against SQL"
sql "SELECT account_id, ROW_NUMBER() OVER (ORDER BY score DESC, reached_at, seq, account_id)
     FROM best_scores WHERE contest = 0" | tr '|' ' ' | sort >"$work/ranks.txt"
shuf -n 40 --random-source=<(yes) "$work/ranks.txt" >"$work/sample.txt"
wrong() {  # how many of the sample's ranks on instances 1 and 3 differ from SQL's
    local p want got k n=0
    while read -r p want; do
        for k in 0 2; do
            got="$(get "${inst[$k]}rovenza/servizio_getclassifica_v3.aspx?n=1&concorso=0&id=$p" |
                sed -n 's/.*<mia>.*<rank>\([0-9]*\)<\/rank>.*/\1/p')"
            [ "$got" = "$want" ] || n=$((n + 1))
        done
    done <"$work/sample.txt"
    echo "$n"
}
waited=0
until [ "$(wrong)" -eq 0 ]; do
    waited=$((waited + 1))
    [ "$waited" -lt 25 ] || fail "$(wrong) of 80 ranks on instances 1 and 3 differ from SQL's after 5 s"
    sleep 0.2
done
echo "80 ranks (40 players on instances 1 and 3) equal to SQL's after $((waited * 200)) ms"
awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "cluster test: %.1f s\n", b - a }'
