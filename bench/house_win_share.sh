#!/usr/bin/env bash
# The house players' win-share curve: for each house level 1–10, the share of GAMES games
# won (a draw counts as won, as the app shows it) against three challenger scores, and the
# CPU time per house game. The challenge texts are written by real challenger games (the
# headless driver's bot as the challenger, level LEVEL, DURATION seconds); each house game
# takes one of them, its own game seed and the player seed of its level.
#   bash bench/house_win_share.sh [GAMES] [DURATION] [SCORES]
# e.g. bash bench/house_win_share.sh 50 120 "400 700 1000". Not part of the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
games="${1:-50}"
duration="${2:-120}"
scores="${3:-400 700 1000}"
level="${LEVEL:-6}"
texts=10
driver="$build/src/tizzo-headless"
house="$build/server/tizzo-house"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Challenge texts, each from a challenger's game of its own seed.
for ((k = 1; k <= texts; ++k)); do
  printf 'set loggato true\nset user_id 7\nset inSfida true\nset sfidante true\nset sfida_livello %s\nset sfida_tempo %s\ngoto gioco\nwait 1400\nautoplay 400\nstate sfida_stringa\n' \
    "$level" "$duration" |
    "$driver" --seed "$k" --offline - | sed -n 's/^sfida_stringa=//p' > "$work/text$k"
done

echo "level $level, $duration s, $texts challenge texts, $games games per house level"
printf 'house level | mean score |'
for s in $scores; do printf ' wins vs %s |' "$s"; done
printf '\n'
start_cpu=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
for ((l = 1; l <= 10; ++l)); do
  : > "$work/scores$l"
  for ((g = 1; g <= games; ++g)); do
    text="$(cat "$work/text$(( (g - 1) % texts + 1 ))")"
    "$house" --challenge "$text" --level "$l" --player "$((1000 + l))" --seed "$g" |
      sed -n 's/^score=//p' >> "$work/scores$l"
  done
  awk -v scores="$scores" -v l="$l" '
    { s[NR] = $1; sum += $1 }
    END {
      n = split(scores, c, " ");
      printf "%d | %.0f |", l, sum / NR;
      for (i = 1; i <= n; ++i) { w = 0; for (k = 1; k <= NR; ++k) if (s[k] >= c[i]) ++w;
        printf " %.0f %% |", 100 * w / NR }
      printf "\n" }' "$work/scores$l"
done
end_cpu=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
ticks=$(getconf CLK_TCK)
awk -v a="$start_cpu" -v b="$end_cpu" -v t="$ticks" -v n="$((10 * games))" \
  'BEGIN { printf "CPU per house game (user + system, children included): %.1f ms\n", 1000 * (b - a) / t / n }'
