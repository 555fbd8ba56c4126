#!/usr/bin/env bash
# Runs app scripts, one after the other on the same app data, against a freshly seeded
# reference server and checks their output.
# Usage: run-script.sh SERVER APP EXPECT SCRIPT [SCRIPT ...]
# EXPECT holds extended regular expressions, one a line, that lines of the script's output must
# match in this order (other lines may come between). The run happens in a temporary folder,
# so the script's screenshots land there. Runs are repeatable (a fixed random seed and frames
# of fixed length), so that a script's taps meet the game at the same moments every time:
# --repeatable, or the flags FAIRO_RUN_FLAGS names (--seed N --fixed-step).
set -euo pipefail
server=$1 app=$2 expect=$3
shift 3
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$server" --data-dir "$work/server" --seed-demo --port 0 >"$work/port" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 200); do
    [ -s "$work/port" ] && break
    sleep 0.1
done
port=$(head -n 1 "$work/port")
[ -n "$port" ] || { echo "fairo-server did not start:"; cat "$work/server.log"; exit 1; }

cd "$work"
for script in "$@"; do
    status=0
    # shellcheck disable=SC2086  # the flags are words
    "$app" --headless ${FAIRO_RUN_FLAGS:---repeatable} --data-dir "$work/app" \
        --server "https://127.0.0.1:$port/admin/" --ca-file "$work/server/cert.pem" \
        --script "$script" >>"$work/stdout" 2>"$work/log" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$script failed ($status):"; cat "$work/stdout" "$work/log"; exit 1
    fi
done
awk -v expect="$expect" '
    # i starts as a number: an unset index would name the element "", which matches any line.
    BEGIN {
        i = 0
        while ((getline line < expect) > 0) if (line != "" && line !~ /^#/) want[n++] = line
    }
    i < n && $0 ~ want[i] { i++ }
    END {
        if (i < n) { printf "expected a line matching: %s\n", want[i]; exit 1 }
    }' "$work/stdout" || { echo "output was:"; cat "$work/stdout"; exit 1; }
