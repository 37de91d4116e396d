#!/usr/bin/env bash
# A throw-away cluster of the web service on loopback: a PostgreSQL 15 of its own
# (scripts/pg_temp.sh), N tizzo-server instances on it and HAProxy in front.
#
#   scripts/cluster.sh start [--instances N] [--dir D] [--port P] [--settings FILE]
#                            [--media DIR] [--test-clock] [--seed FILE.sql]
#                            [-- SERVER OPTIONS...]
#   scripts/cluster.sh stop [--dir D]
#   scripts/cluster.sh status [--dir D]
#
# start prints, on standard output, one line per part:
#   database postgresql://…        the connection string (for `tizzo-server admin --db`)
#   instance K http://127.0.0.1:PORT/ PID
#   service http://127.0.0.1:PORT/  the balancer: what the game is given (--service)
# and keeps them in D/cluster.txt. stop stops only what start recorded in D: each process by
# its PID (checked to be the one started), PostgreSQL through pg_temp.sh; then removes D.
# D defaults to build/local-cluster; P (the balancer's port) to a free one, refused if taken.
# Without --settings the cluster gets its own score_suffix, in D/settings.conf. --seed runs an
# SQL file (psql) on the new schema before the instances start and load their rank indexes.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TIZZO_BUILD_DIR:-$here/build}"
server="${TIZZO_SERVER:-$build/server/tizzo-server}"
pg_temp="$here/scripts/pg_temp.sh"
say() { echo "cluster: $*" >&2; }
die() {
    say "$*"
    exit 1
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
instances=3 dir="$build/local-cluster" port="" settings="" media="" seed="" clock=() extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --instances) instances="${2:?--instances needs a number}"; shift 2 ;;
        --dir) dir="${2:?--dir needs a folder}"; shift 2 ;;
        --port) port="${2:?--port needs a number}"; shift 2 ;;
        --settings) settings="${2:?--settings needs a file}"; shift 2 ;;
        --media) media="${2:?--media needs a folder}"; shift 2 ;;
        --test-clock) clock=(--test-clock); shift ;;
        --seed) seed="${2:?--seed needs an SQL file}"; shift 2 ;;
        --) shift; extra=("$@"); break ;;
        *) die "unknown option $1 (see the top of $0)" ;;
    esac
done
[[ "$instances" =~ ^[1-9][0-9]?$ ]] || die "--instances must be 1 to 99: $instances"

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# Whether PID is alive and runs PROGRAM (a recorded PID may have been reused since).
is_ours() {
    [ -n "$1" ] && [ -r "/proc/$1/cmdline" ] || return 1
    tr '\0' '\n' <"/proc/$1/cmdline" | head -n 1 | grep -q -- "$2"
}
# Waits up to 10 s for a "listening URL" line in FILE; prints the URL.
listening() {
    local url=""
    for _ in $(seq 100); do
        url="$(sed -n 's/^listening //p' "$1" 2>/dev/null | head -n 1)"
        [ -n "$url" ] && break
        sleep 0.1
    done
    echo "$url"
}

stop_cluster() {
    [ -d "$dir" ] || { say "nothing started in $dir"; return 0; }
    local what pid
    if [ -f "$dir/pids" ]; then
        # Balancer first, so no request reaches an instance that is going away; then every
        # instance at once (each takes a moment to finish its work), killed after 5 s.
        local balancer=() servers=()
        while read -r what pid; do
            case "$what" in
                haproxy) is_ours "$pid" haproxy && balancer+=("$pid") ;;
                instance*) is_ours "$pid" tizzo-server && servers+=("$pid") ;;
            esac
        done <"$dir/pids"
        local group
        for group in balancer servers; do
            local -n these="$group"
            [ "${#these[@]}" -gt 0 ] || continue
            kill -TERM "${these[@]}" 2>/dev/null || true
            for _ in $(seq 50); do
                local alive=0
                for pid in "${these[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
                [ "$alive" -eq 1 ] || break
                sleep 0.1
            done
            for pid in "${these[@]}"; do kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null; done
            unset -n these
        done
    fi
    if [ -d "$dir/pg" ]; then "$pg_temp" stop "$dir/pg" || say "PostgreSQL in $dir/pg did not stop"; fi
    # Only the folder start made (it holds our marker), never anything else.
    if [ -f "$dir/.tizzo-cluster" ]; then rm -rf -- "$dir"; fi
    say "stopped"
}

start_cluster() {
    for tool in haproxy python3 curl; do
        command -v "$tool" >/dev/null || die "missing $tool (scripts/setup.sh installs it)"
    done
    [ -x "$server" ] || die "no $server: build it first (scripts/build.sh tizzo-server)"
    if [ -e "$dir" ] && [ -n "$(ls -A "$dir" 2>/dev/null)" ]; then
        die "$dir is in use (scripts/cluster.sh stop --dir $dir)"
    fi
    if [ -n "$port" ]; then
        [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1024 ] && [ "$port" -le 65535 ] \
            || die "--port must be 1024 to 65535: $port"
        port_taken "$port" && die "port $port is taken"
    fi
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    touch "$dir/.tizzo-cluster"
    # PostgreSQL runs as an unprivileged user when we are root: it must reach its folder
    # (traverse only; the folder lists nothing to others).
    chmod 0711 "$dir"
    trap 'say "start failed; stopping what started"; stop_cluster' EXIT
    : >"$dir/pids"

    # A taken port is refused by pg_temp.sh: another free one, a few times.
    local db="" k
    for _ in 1 2 3; do
        db="$("$pg_temp" start "$dir/pg" "$(free_port)")" && break
        [ -d "$dir/pg" ] && ! [ -f "$dir/pg/PG_VERSION" ] && rm -rf "$dir/pg"
        db=""
    done
    [ -n "$db" ] || die "PostgreSQL did not start"
    echo "database $db" >"$dir/cluster.txt"

    if [ -z "$settings" ]; then
        settings="$dir/settings.conf"
        (umask 077 && printf '# The cluster of %s: score_suffix signs the scores.\nscore_suffix = %s\n' \
            "$dir" "$(od -An -tx1 -N4 /dev/urandom | tr -d ' \n')" >"$settings")
    fi
    [ -n "$media" ] || { media="$dir/media"; mkdir -p "$media/coupon"; }
    # The schema once, before the instances start together.
    "$server" admin --db "$db" players >/dev/null
    if [ -n "$seed" ]; then
        psql -X -q -v ON_ERROR_STOP=1 "$db" -f "$seed" >/dev/null || die "the seed $seed failed"
    fi

    local servers=""
    for k in $(seq "$instances"); do
        # HAProxy connects from 127.0.0.1: its X-Forwarded-For names the player.
        setsid "$server" --db "$db" --listen 127.0.0.1:0 --settings "$settings" --media "$media" \
            --trusted-proxy 127.0.0.1 "${clock[@]}" "${extra[@]}" >"$dir/instance-$k.out" 2>"$dir/instance-$k.log" </dev/null &
        echo "instance$k $!" >>"$dir/pids"
    done
    for k in $(seq "$instances"); do
        local url pid
        url="$(listening "$dir/instance-$k.out")"
        pid="$(sed -n "s/^instance$k //p" "$dir/pids")"
        [ -n "$url" ] || { tail -5 "$dir/instance-$k.log" >&2; die "instance $k did not start"; }
        echo "instance $k $url $pid" >>"$dir/cluster.txt"
        local hostport="${url#http://}"
        servers+="    server i$k ${hostport%/}"$'\n'
    done

    [ -n "$port" ] || port="$(free_port)"
    local listen="127.0.0.1:$port"
    sed -e "s|@LISTEN@|$listen|" -e "s|@STATE@|$dir|" "$here/server/deploy/haproxy.cfg" |
        awk -v s="$servers" '$0 == "@SERVERS@" { printf "%s", s; next } { print }' >"$dir/haproxy.cfg"
    haproxy -c -q -f "$dir/haproxy.cfg" || die "the HAProxy configuration does not check"
    setsid haproxy -db -f "$dir/haproxy.cfg" >"$dir/haproxy.log" 2>&1 </dev/null &
    echo "haproxy $!" >>"$dir/pids"
    # Up once every instance passes its health check through the balancer's eyes: a request
    # to each through the balancer answers.
    local up=""
    for _ in $(seq 100); do
        if curl -fsS --max-time 1 -o /dev/null "http://$listen/rovenza/test_online.html" 2>/dev/null; then
            up=1
            break
        fi
        sleep 0.1
    done
    [ -n "$up" ] || { tail -5 "$dir/haproxy.log" >&2; die "HAProxy did not answer on $listen"; }
    echo "service http://$listen/" >>"$dir/cluster.txt"
    trap - EXIT
    cat "$dir/cluster.txt"
    say "$instances instances behind http://$listen/ (logs in $dir; stop: $0 stop --dir $dir)"
}

status_cluster() {
    [ -f "$dir/cluster.txt" ] || die "no cluster in $dir"
    local what pid state
    cat "$dir/cluster.txt"
    while read -r what pid; do
        state=stopped
        kill -0 "$pid" 2>/dev/null && state=running
        echo "$what pid $pid $state"
    done <"$dir/pids"
}

case "$cmd" in
    start) start_cluster ;;
    stop) stop_cluster ;;
    status) status_cluster ;;
    *) die "usage: $0 start|stop|status [--instances N] [--dir D] [--port P] [--settings FILE] [--media DIR] [--test-clock]" ;;
esac
