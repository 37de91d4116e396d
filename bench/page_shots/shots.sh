#!/usr/bin/env bash
# Screenshots of the community pages against a real reference service with real data: house
# players, two registered players (Anna and Bruno), a challenge from Anna to Bruno with its
# push, a coupon for Bruno and, at the end, a contest that asks for the contest data.
# Each screen is written as OUT/NAME-TAG.png, for looking at a layout change side by side.
# The devices report the desktop's platform ("Linux"), so texts take the desktop's sizes.
# Usage: shots.sh DRIVER SERVER ASSETS OUT TAG
set -euo pipefail
driver="$(realpath "$1")" server="$(realpath "$2")" assets="$(realpath "$3")"
out="$(realpath "$4")" tag="$5"
mkdir -p "$out"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

db="$work/db.sqlite"
mkdir -p "$work/media/coupon"
convert -size 1316x640 gradient:'#c8552a-#ffd27a' \
    "$work/media/concorso.jpg"
convert -size 600x400 gradient:'#2a8a3a-#d6f0a0' "$work/media/coupon/sconto.png"
printf 'score_suffix = page-shots\n' >"$work/settings.conf"
"$server" --db "$db" --listen 127.0.0.1:0 --settings "$work/settings.conf" \
    --media "$work/media" >"$work/server.out" 2>"$work/server.err" &
pid=$!
for _ in $(seq 50); do
    grep -q '^listening ' "$work/server.out" 2>/dev/null && break
    sleep 0.1
done
url="$(sed -n 's/^listening //p' "$work/server.out")"
[ -n "$url" ] || fail "the service did not start"
admin() { "$server" admin --db "$db" "$@" >/dev/null; }
admin demo 40

register() {  # register MAIL NICK -> account id
    curl -fsS --max-time 5 "${url}rovenza/servizio_registrati_sfide.aspx?mail=$1&nick=$2&privacy1=1&privacy2=1&tipo=1&deviceToken=&deviceType=0&udid=x&facebook_id=" |
        sed -n 's/.*<esito>True<\/esito><[^>]*>\([0-9]*\)<.*/\1/p'
}
anna="$(register anna.rossi%40example.com Anna)"
bruno="$(register bruno%40example.com Bruno)"
[ -n "$anna" ] && [ -n "$bruno" ] || fail "no accounts"

device() {  # device FOLDER SEED SCRIPT-TEXT: runs the driver on that documents folder
    mkdir -p "$work/$1"
    printf 'wait 300\n%s\n' "$3" >"$work/run.txt"
    (cd "$out" && "$driver" --platform Linux --push-feed --documents "$work/$1" --service "$url" \
        --settings "$work/settings.conf" --assets "$assets" --seed "$2" "$work/run.txt")
}
login() {  # login MAIL NICK
    printf 'goto home\nwait 2500\ntap tastoLogin\nwait 1000\n'
    printf 'type insertname_boxtesto1 %s\ntype insertname_boxtesto2 %s\ntap login\nwait 1500\n' "$1" "$2"
}
shot() { printf 'screenshot %s-%s.png\n' "$1" "$tag"; }

# Bruno signs in first, so that the service knows his device for the challenge's push.
device B 11 "$(login bruno@example.com Bruno)" >/dev/null

# Anna signs in typing her nickname in another case, then looks at home and the board.
device A 21 "$(login anna.rossi@example.com ANNA)
wait 3000
$(shot home_nick)
state user_nick
goto classifica
wait 2500
$(shot board)" >"$work/a1.out"

# Anna challenges Bruno and plays; the challenge-sent card.
device A 22 "goto sfida
wait 2500
tap sfida_casuale
wait 500
set user_livello 4
tap sfida_tempo1
tap sfida_gioca
wait 2500
autoplay
wait 2500
$(shot challenge_sent)" >"$work/a2.out"
grep -q '^ended page=finale_sfida$' "$work/a2.out" || fail "Anna's challenge did not end"

# Bruno gets a coupon and the challenge's push; home shows the badge and the coupon button.
admin coupon give --player "$bruno" --title "Sconto 20%" --hours 2 --picture sconto.png
device B 12 "wait 5200
goto home
wait 3000
$(shot home_badge)
goto sfida
wait 2500
tap sfida_tab2
wait 500
dump" >"$work/b2.out"
# Bruno plays the challenge back, so that the challenge board has rows (a challenge's id
# may be negative).
id="$(sed -n 's/.*anim sfida_accetta_\(-\{0,1\}[0-9]*\) .*frame=1$/\1/p' "$work/b2.out" | head -1)"
[ -n "$id" ] || fail "Bruno has no challenge to accept"
device B 14 "goto sfida
wait 2500
tap sfida_tab2
wait 500
set user_livello 4
tap sfida_accetta_$id
wait 2500
autoplay 400
wait 2500
goto classifica_sfide
wait 2500
$(shot challenge_board)" >/dev/null

# The result pages, for a signed-in player and one who is not; Anna's device first lets the
# banner of Bruno's result come and go.
device A 23 "wait 9000
set clienti_livello 8
set clienti_serviti 10
set punteggio 900
set livello 3
goto finaleok
wait 2500
$(shot result_ok)
set clienti_serviti 4
goto finaleko
wait 2500
$(shot result_ko)" >/dev/null
device C 31 "set clienti_livello 8
set clienti_serviti 9
set punteggio 850
goto finaleok_spot
wait 2500
$(shot result_spot)" >/dev/null

# The short registration form, filled in.
registration() {  # registration: the form opened from the login panel and filled in
    printf 'goto home\nwait 2500\ntap tastoLogin\nwait 1000\ntap registrati\nwait 1000\n'
    printf 'type insertname_boxtesto_reg1 anna.rossi@example.com\ntype insertname_boxtesto_reg2 Anna\n'
}
device C 32 "$(registration)
$(shot registration)" >/dev/null

# A contest that asks for the contest data: the long form from the login panel, and the
# contest-data form that Bruno's coupon button opens.
admin contest start --number 7 --type 1 --picture concorso.jpg
device C 33 "wait 8000
$(registration)
$(shot registration_long)" >/dev/null
device B 13 "wait 8000
goto home
wait 3000
tap tasto3
wait 1500
$(shot contest_form)" >/dev/null
sed -n 's/^user_nick=/home user_nick=/p' "$work/a1.out"
echo "shots written to $out"
