#!/usr/bin/env bash
# The PostgreSQL cluster of the service tests' second run (ctest fixture "pg"):
#   pg_cluster.sh start DIR URLFILE   a throw-away cluster on a free loopback port; its
#                                     connection string goes into URLFILE
#   pg_cluster.sh stop DIR URLFILE    stops it and removes DIR and URLFILE
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
pg_temp="$here/scripts/pg_temp.sh"
action="$1" dir="$2" urlfile="$3"

case "$action" in
    start)
        # What a run that was cut short left behind.
        if [ -d "$dir" ]; then "$pg_temp" stop "$dir" 2>/dev/null || rm -rf -- "$dir"; fi
        rm -f -- "$urlfile"
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            port=$((20000 + RANDOM % 40000))
            if url="$("$pg_temp" start "$dir" "$port")"; then
                echo "$url" >"$urlfile"
                echo "PostgreSQL for the service tests: $url"
                exit 0
            fi
            # Taken, or taken between the check and the start: another port.
            if [ -d "$dir" ]; then "$pg_temp" stop "$dir" 2>/dev/null || rm -rf -- "$dir"; fi
        done
        echo "pg_cluster: no free port found" >&2
        exit 1
        ;;
    stop)
        rm -f -- "$urlfile"
        if [ -d "$dir" ]; then "$pg_temp" stop "$dir"; fi
        ;;
    *)
        echo "usage: $0 start|stop DIR URLFILE" >&2
        exit 2
        ;;
esac
