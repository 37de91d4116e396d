#!/usr/bin/env bash
# The real desktop window under a virtual display, played by xdotool in real time: the
# game's input log, saved at its end, replays with tizzo-replay to the very score and served
# orders the game claimed. With `loaded`, a busy loop runs on every core meanwhile.
#   replay_desktop.sh TIZZO TIZZO_REPLAY TIZZO_SERVER ASSETS [idle|loaded]
# Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
tizzo="$1" replay="$2" server="$3" assets="$4" mode="${5:-idle}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of the server's own choosing, told on a pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1400x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"

if [ "$mode" = loaded ]; then
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    pids+=($!)
  done
fi

# A local service on loopback, so start-up finds the network; the game page first.
printf 'score_suffix = replay-desktop\n' >"$work/server.conf"
"$server" --db "$work/db.sqlite" --listen 127.0.0.1:0 --settings "$work/server.conf" \
  >"$work/server.out" 2>"$work/server.err" &
pids+=($!)
for _ in $(seq 50); do
  grep -q '^listening ' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
url="$(sed -n 's/^listening //p' "$work/server.out")"
[ -n "$url" ] || { echo "the service did not start"; cat "$work/server.err"; exit 1; }
mkdir -p "$work/d" "$work/t" "$work/data"
printf 'link_servizi = %s\nscore_suffix = replay-desktop\n' "$url" >"$work/settings.conf"
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$tizzo" --documents "$work/d" --temp "$work/t" \
  --settings "$work/settings.conf" --assets "$assets" --page gioco --replay-save "$work/game" \
  >"$work/tizzo.log" 2>&1 &
tizzo_pid=$!
pids+=("$tizzo_pid")

window=""
for _ in $(seq 100); do
  window="$(xdotool search --name "Tizzo Fumaro" 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; cat "$work/tizzo.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"

# Content coordinates (1316 x 640, fitted and centred in the window) to the window's.
at() {
  python3 - "$WIDTH" "$HEIGHT" "$1" "$2" <<'PY'
import sys
w, h, x, y = map(float, sys.argv[1:])
s = min(w / 1316, h / 640)
print(int(round((w - 1316 * s) / 2 + x * s)), int(round((h - 640 * s) / 2 + y * s)))
PY
}
click() {
  read -r wx wy < <(at "$1" "$2")
  xdotool mousemove --window "$window" "$wx" "$wy" mousedown 1 sleep 0.08 mouseup 1
}
drag() {
  read -r ax ay < <(at "$1" "$2")
  read -r bx by < <(at "$3" "$4")
  xdotool mousemove --window "$window" "$ax" "$ay" mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$window" $((ax + (bx - ax) * i / 6)) $((ay + (by - ay) * i / 6)) sleep 0.03
  done
  xdotool mouseup 1
}

# The wipe into the game, then orders until the clock runs out: the grill's menu, a meat,
# off the grill, a drag across the station, the serve button.
sleep 3
round=0
deadline=$((SECONDS + 170))
while [ ! -s "$work/game.claim" ] && [ "$SECONDS" -lt "$deadline" ]; do
  round=$((round + 1))
  click 375 400; sleep 0.8
  if [ $((round % 2)) = 0 ]; then click 658 410; else click 908 410; fi
  sleep 2.2
  click 348 410; sleep 0.4
  drag 600 300 760 330; sleep 0.3
  click 938 600; sleep 2.5
done
[ -s "$work/game.claim" ] || { echo "the game did not end"; cat "$work/tizzo.log"; exit 1; }
sleep 0.5

"$replay" --assets "$assets" "$work/game.log" >"$work/replayed" || {
  echo "tizzo-replay refused the log:"; cat "$work/replayed"; exit 1; }
grep -v -e '^frames=' -e '^challenge=' "$work/replayed" >"$work/replayed.claim"
echo "desktop ($mode): $(head -n1 "$work/game.claim"), $(grep -c '^order=' "$work/game.claim") orders served, log $(stat -c %s "$work/game.log") bytes"
if ! diff "$work/game.claim" "$work/replayed.claim"; then
  echo "the replay differs from the desktop game"
  exit 1
fi
echo "replayed to the same score and orders"
