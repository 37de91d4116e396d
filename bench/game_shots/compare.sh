#!/usr/bin/env bash
# Plays the game-screen scripts with two drivers and counts the pixels that differ between
# their screenshots (ImageMagick's AE metric): a layout change of the grill page must give 0.
# Usage: compare.sh OLD_HEADLESS NEW_HEADLESS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
old="$(realpath "$1")" new="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for side in old new; do
    mkdir -p "$work/$side"
    bin="$old"; [ "$side" = new ] && bin="$new"
    for script in busy grill_mix; do
        (cd "$work/$side" && "$bin" --seed 7 "$here/$script.txt" > "$script.out")
    done
done
diff -r -q --exclude='*.png' "$work/old" "$work/new" && echo "driver output identical"
total=0
for shot in "$work"/old/*.png; do
    n=$(compare -metric AE "$shot" "$work/new/$(basename "$shot")" null: 2>&1 || true)
    echo "$(basename "$shot") $n"
    total=$((total + ${n%%.*}))
done
echo "differing pixels in all: $total"
