# Sourced by the end-to-end scripts: the reference web service on a free loopback port, in a
# scratch folder of the script's own. The script defines `fail MESSAGE`.

# service_start SERVER WORK [OPTION...]: the service on WORK/db.sqlite with WORK/settings.conf
# (written by the caller), its output in WORK/server.out and WORK/server.err; sets `pid` and
# `url` (the service's root, ending in "/").
service_start() {
    local server="$1" work="$2"
    shift 2
    "$server" --db "$work/db.sqlite" --listen 127.0.0.1:0 --settings "$work/settings.conf" "$@" \
        >"$work/server.out" 2>"$work/server.err" &
    pid=$!
    for _ in $(seq 50); do
        grep -q '^listening ' "$work/server.out" 2>/dev/null && break
        sleep 0.1
    done
    url="$(sed -n 's/^listening //p' "$work/server.out")"
    [ -n "$url" ] || fail "the service did not start"
}

# service_register URL NICK: an account NICK@example.com; prints the registration's answer.
service_register() {
    local answer
    answer="$(curl -fsS --max-time 5 "${1}rovenza/servizio_registrati_sfide.aspx?mail=$2%40example.com&nick=$2&privacy1=1&privacy2=1&tipo=1&deviceToken=&deviceType=0&udid=x&facebook_id=")" &&
        grep -q '<esito>True</esito>' <<<"$answer" || fail "no account for $2"
    printf '%s\n' "$answer"
}
