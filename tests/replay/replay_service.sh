#!/usr/bin/env bash
# Scores the service checked, end to end: the reference web service as the play command
# starts it (replay_policy require, tizzo-replay beside the server on its built asset pack,
# three house players) and headless devices against it, every replay run by the real
# tizzo-replay.
#   (a) a won classic game: its score is on the board, `admin replays` shows it verified;
#   (b) a correctly signed score sent without a replay: refused;
#   (c) a log whose replay gives another score than the one sent: refused (its own: taken);
#   (d) a challenge made and closed by two devices (due_giocatori.sh): both sides verified.
# usage: replay_service.sh DRIVER SERVER
set -euo pipefail
driver="$1"
server="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/server.err" ] && tail -5 "$work/server.err"
    exit 1
}
# shellcheck source=../support/local_service.sh
. "$here/../support/local_service.sh"
[ -x "$(dirname "$server")/tizzo-replay" ] || fail "no tizzo-replay beside $server"

suffix=replay-e2e
printf 'score_suffix = %s\n' "$suffix" >"$work/settings.conf"
TIZZO_REPLAY_POLICY=require service_start "$server" "$work"
admin() { "$server" admin --db "$work/db.sqlite" "$@"; }
admin house add --count 3 --levels 3,6,9 >/dev/null || fail "no house players"
replays() { admin replays --count 50; }
# The general board's rows as ID sees them: nick and score ("carla 1200").
board() {
    curl -fsS --max-time 5 "${url}rovenza/servizio_getclassifica_v3.aspx?n=30&id=$1&concorso=0" |
        python3 -c '
import sys, xml.etree.ElementTree as E
root = E.fromstring(sys.stdin.buffer.read())
for r in root.iter("voce"):
    print(r.findtext("nick"), r.findtext("punteggio"))'
}
md5() { printf '%s' "$1" | md5sum | cut -d' ' -f1 | tr a-f A-F; }
score() {  # score ID POINTS: the score call as the game signs it; prints the answer's flag
    curl -fsS --max-time 10 "${url}rovenza/servizio_setpunteggio_v3.aspx?id=$1&punteggio=$2&key=$(md5 "$2$suffix")&concorso=0" |
        sed -n 's/.*<esito>\([A-Za-z]*\)<\/esito>.*/\1/p'
}
upload() {  # upload ID FILE: the log as the game sends it; prints the answer's flag
    local sha
    sha="$(sha256sum "$2" | cut -d' ' -f1)"
    curl -fsS --max-time 10 -X POST -H 'Content-Type: application/octet-stream' \
        --data-binary "@$2" "${url}rovenza/replay_log.aspx?id=$1&kind=classic&key=$(md5 "$1classic$sha$suffix")" |
        sed -n 's/.*<esito>\([A-Za-z]*\)<\/esito>.*/\1/p'
}

# (a) carla signs in on her device and plays a classic game to its end.
service_register "$url" carla >/dev/null
mkdir -p "$work/C"
cat >"$work/c1.txt" <<'EOS'
wait 300
goto home
wait 2500
tap tastoLogin
wait 1000
type insertname_boxtesto1 carla@example.com
type insertname_boxtesto2 carla
tap login
wait 1500
state loggato
state user_id
goto gioco
wait 1400
autoplay
state punteggio
wait 3000
replay-orders
EOS
"$driver" --documents "$work/C" --service "$url" --settings "$work/settings.conf" --seed 5 \
    "$work/c1.txt" >"$work/c1.out" || fail "carla's run: $(tail -3 "$work/c1.out")"
grep -q '^loggato=true$' "$work/c1.out" || fail "carla did not sign in"
grep -q '^ended page=finaleok$' "$work/c1.out" || fail "carla's game was not won: $(grep '^ended' "$work/c1.out")"
carla="$(sed -n 's/^user_id=//p' "$work/c1.out")"
won="$(sed -n 's/^punteggio=//p' "$work/c1.out")"
[ "$(sed -n 's/^score=//p' "$work/c1.out")" = "$won" ] || fail "the game's log claims another score"
board "$carla" | grep -qx "carla $won" || fail "carla's $won is not on the board: $(board "$carla")"
replays | grep -qP "\t$carla\tclassic\t$won\t$won\tverified\t" ||
    fail "no verified replay of carla's game: $(replays)"
cpuA="$(replays | grep -P "\t$carla\tclassic\t$won\t" | awk -F'\t' '{print $7}' | head -1)"

# (b) A score signed as the game signs it, above hers, with no log: refused, the board as it was.
[ "$(score "$carla" $((won + 100)))" = False ] || fail "a score without a replay was taken"
board "$carla" | grep -qx "carla $won" || fail "the board changed: $(board "$carla")"

# (c) A game on her next seed, played by a driver of its own (nothing sent), its log uploaded
# as the game would; the score sent is not the one the replay gives.
seed="$(curl -fsS --max-time 5 "${url}rovenza/replay_seed.aspx?id=$carla" | sed -n 's/.*<seed>\([0-9]*\)<\/seed>.*/\1/p')"
[ -n "$seed" ] || fail "no seed for carla"
printf 'set loggato true\nset user_id %s\nset user_livello 4\nreplay-seed %s\ngoto gioco\nwait 1400\nautoplay\nreplay-save %s\nreplay-orders\n' \
    "$carla" "$seed" "$work/c2.log" >"$work/c2.txt"
"$driver" --offline --documents "$work/C2" --seed 6 "$work/c2.txt" >"$work/c2.out" 2>/dev/null || fail "the second game did not run"
real="$(sed -n 's/^score=//p' "$work/c2.out")"
[ -n "$real" ] && [ -s "$work/c2.log" ] || fail "no second game's log"
claimed=$((real + 200))
[ "$(upload "$carla" "$work/c2.log")" = True ] || fail "the log was not taken"
[ "$(score "$carla" "$claimed")" = False ] || fail "a score the replay did not give was taken"
replays | grep -qP "\t$carla\tclassic\t-\t$real\tverified\t" || fail "the replay of $real is not listed unclaimed: $(replays)"
[ "$(score "$carla" "$real")" = True ] || fail "the replay's own score $real was refused"
board "$carla" | grep -qx "carla $(( real > won ? real : won ))" || fail "board: $(board "$carla")"

# (d) anna challenges bruno and bruno answers, on two devices of due_giocatori.sh.
bash "$here/../challenge/due_giocatori.sh" "$driver" --services "$url" "$url" "$url" \
    "$work/settings.conf" >"$work/d.out" || fail "the challenge: $(cat "$work/d.out")"
list="$(replays)"
made="$(grep -cP "\tmade\t(\d+)\t\1\tverified\t" <<<"$list" || true)"
closed="$(grep -cP "\tclosed\t(\d+)\t\1\tverified\t" <<<"$list" || true)"
[ "$made" -ge 1 ] && [ "$closed" -eq 1 ] || fail "the challenge's replays: $list"
grep -qP "\t(made|closed)\t.*\trefused\t" <<<"$list" && fail "a challenge replay was refused: $list"

echo "(a) carla's won classic game: $won on the board, replay verified (${cpuA} ms CPU)"
echo "(b) a signed $((won + 100)) without a replay: refused"
echo "(c) a log replaying to $real sent with $claimed: refused; with $real: taken"
echo "(d) $(head -1 "$work/d.out"); made and closed both verified"
echo "admin replays:"
replays
