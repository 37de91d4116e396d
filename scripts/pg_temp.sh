#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster on loopback, for tests and the local cluster.
#
#   pg_temp.sh start DIR PORT [DB]   initdb into DIR (new or empty), start the server on
#                                    127.0.0.1:PORT with its socket in DIR, create DB (default
#                                    "tizzo") and print postgresql://tizzo@127.0.0.1:PORT/DB
#   pg_temp.sh stop DIR              stop that cluster (fast shutdown) and remove DIR
#
# The server refuses to run as root: run as root, the cluster belongs to the "postgres" user
# (runuser), otherwise to the caller. The superuser is "tizzo" with trust authentication,
# accepted only from 127.0.0.1 and from the socket in DIR (mode 0700): the cluster holds test
# data only and lives as long as the test that made it.
set -euo pipefail

bin="${TIZZO_PG_BIN:-/usr/lib/postgresql/15/bin}"
marker=".tizzo-pg-temp"
say() { echo "pg_temp: $*" >&2; }
die() { say "$*"; exit 1; }

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

port_taken() {
    # Something answering on the port, or a socket file of another server for that port.
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    ss -Hltn "sport = :$1" 2>/dev/null | grep -q . && return 0
    return 1
}

start() {
    local dir="$1" port="$2" db="${3:-tizzo}"
    [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1024 ] && [ "$port" -le 65535 ] \
        || die "port must be a number between 1024 and 65535: $port"
    [[ "$db" =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || die "database name must be [a-z_][a-z0-9_]*: $db"
    [ -x "$bin/initdb" ] || die "PostgreSQL 15 not found in $bin (scripts/setup.sh installs it)"
    if port_taken "$port"; then die "port $port is taken"; fi
    if [ -e "$dir" ] && [ -n "$(ls -A "$dir" 2>/dev/null)" ]; then
        die "$dir exists and is not empty"
    fi
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    chmod 0700 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$dir"; fi
    as_owner test -w "$dir" || die "the cluster's owner cannot write $dir (is a parent folder closed?)"

    local out
    out="$(as_owner "$bin/initdb" -D "$dir" -U tizzo -A trust -E UTF8 --locale=C.UTF-8 --no-sync 2>&1)" \
        || { echo "$out" >&2; die "initdb failed"; }
    # Only loopback and the cluster's own socket, whatever initdb wrote.
    printf '%s\n' 'local all all trust' 'host all all 127.0.0.1/32 trust' \
        | as_owner tee "$dir/pg_hba.conf" >/dev/null
    as_owner touch "$dir/$marker"

    as_owner "$bin/pg_ctl" -D "$dir" -l "$dir/server.log" \
        -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=on -c max_connections=200" \
        -w start >/dev/null || { tail -20 "$dir/server.log" >&2 || true; die "the server did not start"; }
    as_owner "$bin/createdb" -h "$dir" -p "$port" -U tizzo "$db" \
        || { stop "$dir"; die "createdb failed"; }
    echo "postgresql://tizzo@127.0.0.1:$port/$db"
}

stop() {
    local dir="$1"
    [ -d "$dir" ] || die "no such folder: $dir"
    # Only a folder this script made: never remove anything else.
    [ -f "$dir/$marker" ] && [ -f "$dir/PG_VERSION" ] || die "$dir is not a cluster made by pg_temp.sh"
    if [ -f "$dir/postmaster.pid" ]; then
        as_owner "$bin/pg_ctl" -D "$dir" -m fast -w stop >/dev/null || say "the server in $dir did not stop cleanly"
    fi
    rm -rf -- "$dir"
}

case "${1:-}" in
    start) [ $# -ge 3 ] && [ $# -le 4 ] || die "usage: $0 start DIR PORT [DB]"; start "$2" "$3" "${4:-tizzo}" ;;
    stop) [ $# -eq 2 ] || die "usage: $0 stop DIR"; stop "$2" ;;
    *) die "usage: $0 start DIR PORT [DB] | stop DIR" ;;
esac
