#!/usr/bin/env bash
# A player alone with the house: one headless device against a fresh test-clock service that
# has three house players. The player asks for a random opponent (a house player, nobody else
# fits), plays a 120-s challenge; the house worker plays it with tizzo-house; after the
# service clock is moved past the house's due time the device gets push "2" from the feed,
# its past tab shows the house player with the result, and the challenge board counts it.
# usage: sfida_casa.sh DRIVER SERVER [SHOTS_DIR]
# Screenshots (versus screen, past tab, challenge board) go to SHOTS_DIR, else to the
# scratch folder; KEEP=1 keeps that folder (database, settings, device) for a look after.
set -euo pipefail
driver="$1"
server="$2"
work="$(mktemp -d)"
shots="${3:-$work}"
mkdir -p "$shots"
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
. "$(dirname "$0")/../support/local_service.sh"
db="$work/db.sqlite"
admin() { "$server" admin --db "$db" "$@"; }
# A value of the service's database, read beside it; the service keeps writing.
valore() { sqlite3 -readonly "$db" "$1"; }
# Waits (a bounded while, real time: the worker runs beside the requests) for a query to
# give an expected answer.
attendi() {  # attendi SQL VALUE
    for _ in $(seq 300); do
        [ "$(valore "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# The house answers exactly five minutes after it played.
cat >"$work/settings.conf" <<'EOF'
score_suffix = sfida-casa
house_delay_min = 300
house_delay_max = 300
EOF
service_start "$server" "$work" --test-clock
# What the play command's local service starts with.
admin house add --count 3 --levels 3,6,9 >/dev/null || fail "no house players"

# The one registered player.
service_register "$url" anna >/dev/null

device() {  # device SEED SCRIPT
    # Each run first lets start-up open its first page, so a later goto is not overtaken.
    { echo "wait 300"; cat "$work/$2"; } >"$work/$2.run"
    "$driver" --push-feed --documents "$work/A" --service "$url" --settings "$work/settings.conf" \
        --seed "$1" "$work/$2.run"
}
mkdir -p "$work/A"

# Signs in, asks for a random opponent, takes 120 s and plays first.
cat >"$work/a1.txt" <<EOS
goto home
wait 2500
tap tastoLogin
wait 1000
type insertname_boxtesto1 anna@example.com
type insertname_boxtesto2 anna
tap login
wait 1500
state loggato
goto sfida
wait 2500
tap sfida_casuale
wait 1500
state sfidato_nick
text sfida_nick2
screenshot $shots/versus.png
# The level the service would report; a beginner would see the help page first.
set user_livello 4
tap sfida_tempo1
state sfida_tempo
tap sfida_gioca
wait 2500
autoplay
state punteggio
wait 1500
analytics
EOS
device 21 a1.txt >"$work/a1.out" || fail "the player's run: $(tail -3 "$work/a1.out")"
grep -q '^loggato=true$' "$work/a1.out" || fail "the player did not sign in"
casa="$(sed -n 's/^sfidato_nick=//p' "$work/a1.out")"
case "$casa" in "Casa Rovenza "*) ;; *) fail "the opponent offered is '$casa', not the house" ;; esac
grep -qF "sfida_nick2 text=\"$casa\"" "$work/a1.out" || fail "the versus screen does not name $casa"
grep -q '^sfida_tempo=120$' "$work/a1.out" || fail "not a 120-s challenge"
grep -q '^ended page=finale_sfida$' "$work/a1.out" || fail "the game did not end on finale_sfida"
grep -q 'Partita sfide - Creata' "$work/a1.out" || fail "no challenge-sent screen"
score="$(sed -n 's/^punteggio=//p' "$work/a1.out")"
[ -n "$score" ] || fail "no score"

# The challenge is queued for the house with the game; the worker plays it.
[ "$(valore 'SELECT COUNT(*) FROM house_games')" = 1 ] || fail "the challenge is not queued for the house"
attendi 'SELECT state FROM house_games' 2 || fail "the house did not play: state $(valore 'SELECT state FROM house_games')"
house="$(valore 'SELECT score FROM house_games')"

# Played, not answered: nothing on the past tab yet; five minutes later it closes.
curl -fsS --max-time 5 "${url}rovenza/servizio_getsfidecomplete.aspx?iduser=$(valore "SELECT id FROM accounts WHERE nick='anna'")" \
    >"$work/prima.xml" || fail "no past list"
grep -qF "$casa" "$work/prima.xml" && fail "closed before its due time"
admin clock advance 301 >/dev/null || fail "the clock did not move"
attendi 'SELECT state FROM house_games' 3 || fail "the house game was not closed at its due time"

# The device, started again on the same folder, gets push "2" from the feed.
cat >"$work/a2.txt" <<'EOS'
wait 5200
state notifiche
state primaPagina
text bannerTesto
EOS
device 22 a2.txt >"$work/a2.out" || fail "the push run: $(tail -3 "$work/a2.out")"
grep -q '^notifiche=1$' "$work/a2.out" || fail "no push: $(grep notifiche "$work/a2.out")"
grep -q '^primaPagina=sfida$' "$work/a2.out" || fail "the push does not lead to the challenge page"
grep -qF "bannerTesto text=\"$casa ha giocato la tua sfida" "$work/a2.out" ||
    fail "no answered-challenge banner: $(grep bannerTesto "$work/a2.out")"

# The past tab and the challenge board.
cat >"$work/a3.txt" <<EOS
goto sfida
wait 2500
tap sfida_tab3
wait 500
dump
screenshot $shots/passate.png
goto classifica_sfide
wait 2500
dump
screenshot $shots/classifica_sfide.png
EOS
device 23 a3.txt >"$work/a3.out" || fail "the past-tab run: $(tail -3 "$work/a3.out")"
# The first past row: the house player's nickname and the icon (1 won or drawn, 2 lost).
# The row is its group's line and the deeper-indented lines under it.
awk '/ group sfida_passata_1 / { d = match($0, /[^ ]/); print; next }
     d && match($0, /[^ ]/) > d { print; next }
     { d = 0 }' "$work/a3.out" >"$work/riga.txt"
grep -qF "text=\"$casa\"" "$work/riga.txt" || fail "the past tab shows no row against $casa"
esito="$(sed -n 's/.*anim sfida_esito_1 .*frame=\([0-9]\)$/\1/p' "$work/riga.txt")"
want=1
[ "$house" -gt "$score" ] && want=2
[ "$esito" = "$want" ] || fail "past tab icon $esito for anna $score against the house's $house"
grep -q 'sfida_rivincita_1' "$work/riga.txt" || fail "no rematch offered"
# The house's score, as the past list gives it to the device.
curl -fsS --max-time 5 "${url}rovenza/servizio_getsfidecomplete.aspx?iduser=$(valore "SELECT id FROM accounts WHERE nick='anna'")" \
    >"$work/dopo.xml" || fail "no past list"
grep -qF "$casa" "$work/dopo.xml" || fail "the past list lacks $casa"
grep -qF ">$house<" "$work/dopo.xml" || fail "the past list lacks the house's score $house"

# A board row's texts after the nickname: played, won, lost.
figure() {  # figure NICK
    sed -n '/group classifica_riga_1 /,$p' "$work/a3.out" | grep -m1 -A3 "text=\"$1\"" | tail -3 |
        sed 's/.*text="\([^"]*\)"$/\1/' | tr '\n' ' '
}
if [ "$house" -gt "$score" ]; then wa="1 0 1 " wc="1 1 0 "; else wa="1 1 0 " wc="1 0 1 "; fi
# A draw is counted as played by both, whoever the board gives it to.
if [ "$house" = "$score" ]; then
    case "$(figure anna)" in "1 "*) ;; *) fail "board: anna $(figure anna)" ;; esac
    case "$(figure "$casa")" in "1 "*) ;; *) fail "board: $casa $(figure "$casa")" ;; esac
else
    [ "$(figure anna)" = "$wa" ] || fail "board: anna $(figure anna)"
    [ "$(figure "$casa")" = "$wc" ] || fail "board: $casa $(figure "$casa")"
fi
for f in versus passate classifica_sfide; do
    [ -s "$shots/$f.png" ] || fail "no screenshot $f.png"
done

echo "anna $score against $casa $house (house game played by the worker, closed 301 s later)"
echo "push: $(sed -n 's/^bannerTesto //p' "$work/a2.out")"
echo "past tab: $casa, icon $esito; board (played won lost): anna $(figure anna)/ $casa $(figure "$casa")"
