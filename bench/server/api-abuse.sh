#!/usr/bin/env bash
# Abuse of the API, measured against a fairo-server binary on loopback (TLS, its defaults, a
# fresh data directory): password reset (wrong codes from many addresses and then a correct code
# from a new one; codes one address can cause in a minute; score submissions' median during a
# reset flood; the answer times for addresses with and without an account), sign-in throttling
# (the owner after 100 wrong passwords from elsewhere), a token aged 400 days, live tokens per
# account and a score at 2^31 - 1. Usage: bench/server/api-abuse.sh build/release/server/fairo-server
set -euo pipefail

BIN=$(realpath "${1:?the fairo-server binary}")
DIR=$(mktemp -d)
trap 'kill "$SERVER" 2>/dev/null; wait "$SERVER" 2>/dev/null; rm -rf "$DIR"' EXIT

printf 'bench-password' > "$DIR/password"
"$BIN" --data-dir "$DIR" --seed-demo --port 0 > "$DIR/port" 2> "$DIR/server.log" &
SERVER=$!
until [ -s "$DIR/port" ]; do sleep 0.1; done
PORT=$(head -1 "$DIR/port")
API="https://127.0.0.1:$PORT/admin/api"
for i in $(seq 1 60); do
    "$BIN" user add --data-dir "$DIR" --email "u$i@fairo.test" --name "U$i" --password-file "$DIR/password" 2> /dev/null
    "$BIN" user add --data-dir "$DIR" --email "k$i@fairo.test" --name "K$i" --password-file "$DIR/password" 2> /dev/null
done

req() {  # FROM, then curl arguments; prints the status
    local from=$1
    shift
    curl -s -o /dev/null -w '%{http_code}\n' --cacert "$DIR/cert.pem" --interface "$from" "$@"
}
tally() { sort | uniq -c | awk '{printf "%s x %s  ", $1, $2}'; }
outbox() { [ -f "$DIR/outbox.log" ] && wc -l < "$DIR/outbox.log" || echo 0; }
sign_in() {  # EMAIL PASSWORD FROM; prints the reply
    curl -s --cacert "$DIR/cert.pem" --interface "$3" "$API/login" \
        -d "email=$1" -d "password=$2" -d device_name=My+Device -d device_type=Mobile -d device_id=xxxx
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

echo "== password reset"
statuses=$(for i in $(seq 0 199); do
    req "127.0.1.$((i % 11 + 1))" "$API/verify_otp?otp_code=AAAA-BBBB-CCCC&password=new-password"
done | tally)
echo "200 wrong codes from 11 addresses: $statuses"
before=$(outbox)
req 127.0.2.1 "$API/forgot-password" -d email=demo@fairo.test > /dev/null
until [ "$(outbox)" -gt "$before" ]; do sleep 0.05; done
code=$(tail -1 "$DIR/outbox.log" | awk '{print $NF}')
echo "then the owner's correct code from a new address: $(req 127.0.2.2 "$API/verify_otp?otp_code=$code&password=new-password")"

before=$(outbox)
end=$((SECONDS + 60))
n=0
while [ $SECONDS -lt $end ]; do
    req 127.0.3.1 "$API/forgot-password" -d "email=u$((n % 60 + 1))@fairo.test" > /dev/null
    n=$((n + 1))
done
sleep 1
echo "code requests from one address for a minute: $n requests, $(( $(outbox) - before )) codes made"

token=$(sign_in demo2@fairo.test fairo-demo 127.0.7.1 | python3 -c 'import json,sys; r=json.load(sys.stdin); print(r["bearer_token"], r["data"]["id"])')
user=${token#* }
token=${token% *}
submissions() {  # median milliseconds of 300 score submissions on one kept connection
    local urls=()
    for _ in $(seq 300); do urls+=(-o /dev/null "$API/leaderboard"); done
    curl -s -w '%{time_starttransfer} %{time_pretransfer}\n' --cacert "$DIR/cert.pem" \
        --interface 127.0.7.1 -H "Authorization: Bearer $token" \
        -d "user_id=$user&games=2&scores=5" "${urls[@]}" | awk '{print ($1 - $2) * 1000}' | median
}
idle=$(submissions)
flood() {
    local f=$1 end=$((SECONDS + 30)) n=0
    while [ $SECONDS -lt $end ]; do
        curl -s -o /dev/null --cacert "$DIR/cert.pem" --interface "127.0.8.$f" "$API/forgot-password" \
            -d "email=k$((n % 60 + 1))@fairo.test" -d x=$n || true
        n=$((n + 1))
    done
}
flooders=()
for f in $(seq 1 8); do
    flood "$f" &
    flooders+=($!)
done
sleep 2
flooded=$(submissions)
wait "${flooders[@]}"
echo "score submission median: $idle ms idle, $flooded ms during a reset flood from 8 addresses"

times() {  # PREFIX ADDRESS-BLOCK: server time of one reset request per email PREFIX1..50
    for i in $(seq 1 50); do
        curl -s -o /dev/null -w '%{time_starttransfer} %{time_pretransfer}\n' --cacert "$DIR/cert.pem" \
            --interface "127.0.$2.$i" "$API/forgot-password" -d "email=$1$i@fairo.test"
    done | awk '{print ($1 - $2) * 1000}' | median
}
echo "reset request median: $(times k 9) ms for addresses with an account, $(times nobody 10) ms without"

echo "== sign-in throttling"
statuses=$(for i in $(seq 100); do
    req 127.0.11.1 "$API/login" -d email=demo3@fairo.test -d password=wrong
done | tally)
echo "100 wrong passwords from one address: $statuses"
owner=$(curl -s -o /dev/null -w '%{http_code} %{time_total}' --cacert "$DIR/cert.pem" \
    --interface 127.0.11.2 "$API/login" -d email=demo3@fairo.test -d password=fairo-demo)
echo "then the owner from another address: ${owner% *}, in ${owner#* } s"

echo "== tokens"
old=$(sign_in u1@fairo.test bench-password 127.0.12.1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["bearer_token"])')
sqlite3 "$DIR/fairo.db" "UPDATE tokens SET created_at = created_at - 400 * 86400
    WHERE account_id = (SELECT id FROM accounts WHERE email = 'u1@fairo.test')"
echo "a token created 400 days ago and used just now: $(req 127.0.12.1 "$API/getTopScorers" -H "Authorization: Bearer $old")"
urls=()
for _ in $(seq 611); do urls+=(-o /dev/null "$API/login"); done
curl -s --cacert "$DIR/cert.pem" --interface 127.0.12.2 \
    -d email=u2@fairo.test -d password=bench-password "${urls[@]}"
live=$(sqlite3 "$DIR/fairo.db" "SELECT count(*) FROM tokens
    WHERE account_id = (SELECT id FROM accounts WHERE email = 'u2@fairo.test')")
echo "611 sign-ins of one account: $live live tokens"

echo "== scores"
for value in 2147483647 1000000; do
    reply=$(curl -s --cacert "$DIR/cert.pem" --interface 127.0.7.1 -H "Authorization: Bearer $token" \
        "$API/leaderboard" -d "user_id=$user&games=1&scores=$value")
    echo "a score of $value: $reply"
done
req 127.0.7.1 "$API/leaderboard" -H "Authorization: Bearer $token" -d "user_id=$user&games=3&scores=1000000" > /dev/null
echo "two games at the ceiling, the top scorers: $(curl -s --cacert "$DIR/cert.pem" --interface 127.0.7.1 \
    -H "Authorization: Bearer $token" "$API/getTopScorers")"
