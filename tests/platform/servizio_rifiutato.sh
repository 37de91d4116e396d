#!/usr/bin/env bash
# Short driver runs against a service that refuses the connection: libcurl and OpenSSL are
# set up on the loading thread and the run ends soon after, which is when state of that
# thread could outlive OpenSSL's exit handler. Each run must end cleanly; under the
# sanitizers a leak report makes the run fail.
# usage: servizio_rifiutato.sh DRIVER [RUNS]
set -euo pipefail
driver="$1"
runs="${2:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for i in $(seq "$runs"); do
    mkdir -p "$work/$i/doc" "$work/$i/tmp"
    if ! printf 'wait 3000\n' | "$driver" --documents "$work/$i/doc" --temp "$work/$i/tmp" \
        --service http://127.0.0.1:1/ >"$work/out" 2>&1; then
        echo "FAIL: run $i"
        cat "$work/out"
        exit 1
    fi
done
echo "$runs runs ended cleanly"
