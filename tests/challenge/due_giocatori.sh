#!/usr/bin/env bash
# Two players, one service: two headless devices, each with its own documents folder, against
# one reference web service on a free port. A challenges B and plays; B gets the push from
# the feed, accepts, plays the same orders; the result page names the winner; both past tabs
# and the challenge board show the challenge.
# usage: due_giocatori.sh DRIVER SERVER
#        due_giocatori.sh DRIVER --services URL_A URL_B URL_C SETTINGS
# The second form plays against running services that share one database (the cluster test):
# A's devices on URL_A, B's on URL_B, the past tabs and the board on URL_C; SETTINGS holds
# their score_suffix.
set -euo pipefail
driver="$1"
server="$2"
services=()
if [ "$server" = --services ]; then services=("$3" "$4" "$5"); fi
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
# shellcheck source=../support/local_service.sh
. "$(dirname "$0")/../support/local_service.sh"

if [ ${#services[@]} -eq 0 ]; then
    printf 'score_suffix = due-giocatori\n' >"$work/settings.conf"
    service_start "$server" "$work"
    services=("$url" "$url" "$url")
else
    cp "$6" "$work/settings.conf"
    url="${services[0]}"
fi

# The two accounts exist on the service; each player then signs in on his own device.
for who in anna bruno; do service_register "$url" "$who" >/dev/null; done

device() {  # device FOLDER SEED SCRIPT [SERVICE]
    # Each run first lets start-up open its first page, so a later goto is not overtaken.
    { echo "wait 300"; cat "$work/$3"; } >"$work/$3.run"
    local service="${4:-${services[0]}}"
    [ "$1" = B ] && [ $# -lt 4 ] && service="${services[1]}"
    "$driver" --push-feed --documents "$work/$1" --service "$service" \
        --settings "$work/settings.conf" --seed "$2" "$work/$3.run"
}
login() {  # login NICK
    cat <<EOS
goto home
wait 2500
tap tastoLogin
wait 1000
type insertname_boxtesto1 $1@example.com
type insertname_boxtesto2 $1
tap login
wait 1500
state loggato
EOS
}
mkdir -p "$work/A" "$work/B"

# B signs in first, so the service knows his device when the challenge is made.
login bruno >"$work/b1.txt"
device B 11 b1.txt | grep -q '^loggato=true$' || fail "B did not sign in"

# A signs in, finds a random opponent (the only other player, B) and plays first.
{
    login anna
    cat <<'EOS'
goto sfida
wait 2500
tap sfida_casuale
wait 500
state sfidato_nick
# The level the service would report; a beginner would see the help page first.
set user_livello 4
tap sfida_tempo1
tap sfida_gioca
wait 2500
autoplay
state punteggio
state sfida_stringa
wait 1500
analytics
EOS
} >"$work/a1.txt"
device A 21 a1.txt >"$work/a1.out" || fail "A's run: $(tail -3 "$work/a1.out")"
grep -q '^sfidato_nick=bruno$' "$work/a1.out" || fail "A did not get B as opponent"
grep -q '^ended page=finale_sfida$' "$work/a1.out" || fail "A's game did not end on finale_sfida"
grep -q 'Partita sfide - Creata' "$work/a1.out" || fail "A saw no challenge-sent screen"
scoreA="$(sed -n 's/^punteggio=//p' "$work/a1.out")"
configA="$(sed -n 's/^sfida_stringa=//p' "$work/a1.out")"

# B's device, started again on the same folder, gets the push from the feed.
cat >"$work/b2.txt" <<'EOS'
wait 5200
state notifiche
file notifiche.txt
find bannerTesto
dump
EOS
device B 12 b2.txt >"$work/b2.out"
grep -q '^notifiche=1$' "$work/b2.out" || fail "B got no challenge push: $(grep notifiche "$work/b2.out")"
grep -q 'text bannerTesto .*text="anna' "$work/b2.out" || fail "B saw no banner"

# B opens sfida, sees the challenge on the active tab, accepts and plays the same orders.
cat >"$work/b3.txt" <<'EOS'
goto sfida
wait 2500
state notifiche
tap sfida_tab2
wait 500
dump
EOS
device B 13 b3.txt >"$work/b3.out"
id="$(sed -n 's/.*anim sfida_accetta_\(-\{0,1\}[0-9]*\) .*frame=1$/\1/p' "$work/b3.out" | head -1)"
[ -n "$id" ] || fail "B's active tab shows no received challenge"
grep -q '^notifiche=0$' "$work/b3.out" || fail "the counter was not cleared"
cat >"$work/b4.txt" <<EOS
goto sfida
wait 2500
tap sfida_tab2
wait 500
set user_livello 4
tap sfida_accetta_$id
state sfida_stringa
state sfidato_nick
wait 2500
autoplay 400
state punteggio
wait 1500
dump
EOS
device B 14 b4.txt >"$work/b4.out" || fail "B's run: $(tail -3 "$work/b4.out")"
configB="$(sed -n 's/^sfida_stringa=//p' "$work/b4.out")"
scoreB="$(sed -n 's/^punteggio=//p' "$work/b4.out")"
[ "$configA" = "$configB" ] || fail "the two games differ: $configA / $configB"
# Record by record, level and time first.
IFS=a read -r -a recA <<<"$configA"
IFS=a read -r -a recB <<<"$configB"
[ "${#recA[@]}" -eq "${#recB[@]}" ] || fail "record counts differ"
for k in "${!recA[@]}"; do [ "${recA[$k]}" = "${recB[$k]}" ] || fail "record $k differs"; done
titolo="$(sed -n 's/.*anim finale_sfida_titolo .*frame=\([0-9]\)$/\1/p' "$work/b4.out")"
if [ "$scoreB" -ge "$scoreA" ]; then winner=bruno want=1; else winner=anna want=2; fi
[ "$titolo" = "$want" ] || fail "finale_sfida shows title $titolo for $scoreA-$scoreB"
grep -q 'text finale_sfida_nick1 .*text="anna"' "$work/b4.out" || fail "no challenger's nickname"
grep -q 'text finale_sfida_nick2 .*text="bruno"' "$work/b4.out" || fail "no challenged nickname"

# Both past tabs show the challenge with the outcome for each; the board counts it.
past='goto sfida
wait 2500
tap sfida_tab3
wait 500
dump
goto classifica_sfide
wait 2500
dump'
echo "$past" >"$work/p.txt"
device A 31 p.txt "${services[2]}" >"$work/pa.out"
device B 32 p.txt "${services[2]}" >"$work/pb.out"
esito() { sed -n 's/.*anim sfida_esito_1 .*frame=\([0-9]\)$/\1/p' "$1"; }
ea="$(esito "$work/pa.out")"
eb="$(esito "$work/pb.out")"
if [ "$winner" = bruno ]; then wa=2 wb=1; else wa=1 wb=2; fi
[ "$scoreA" = "$scoreB" ] && wa=1 wb=1
[ "$ea" = "$wa" ] && [ "$eb" = "$wb" ] || fail "past tabs show $ea/$eb, expected $wa/$wb"
# A board row's texts after the nickname: played, won, lost.
figure() {  # figure OUTPUT NICK
    sed -n '/group classifica_riga_1 /,$p' "$1" | grep -m1 -A3 "text=\"$2\"" | tail -3 |
        sed 's/.*text="\([^"]*\)"$/\1/' | tr '\n' ' '
}
if [ "$scoreA" != "$scoreB" ]; then
    loser=anna
    [ "$winner" = anna ] && loser=bruno
    for f in pa pb; do
        [ "$(figure "$work/$f.out" "$winner")" = "1 1 0 " ] || fail "board: $winner $(figure "$work/$f.out" "$winner")"
        [ "$(figure "$work/$f.out" "$loser")" = "1 0 1 " ] || fail "board: $loser $(figure "$work/$f.out" "$loser")"
    done
fi

echo "challenge $id: anna $scoreA, bruno $scoreB, winner $winner"
echo "configuration played by both: $configA"
echo "past tabs: anna icon $ea, bruno icon $eb"
echo "challenge board (played won lost): anna $(figure "$work/pa.out" anna)/ bruno $(figure "$work/pa.out" bruno)"
