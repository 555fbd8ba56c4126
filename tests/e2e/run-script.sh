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
source "$(dirname "$0")/common.sh"
start_server "$server"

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
check_expect "$expect" "$work/stdout"
