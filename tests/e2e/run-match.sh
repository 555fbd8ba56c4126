#!/usr/bin/env bash
# A Scribble room of headless apps (see match.sh), each its own process with its own data,
# against one freshly seeded reference server.
# Usage: run-match.sh SERVER APP DIR
set -euo pipefail
server=$1 app=$2 dir=$3
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/match.sh"
start_server "$server"
cd "$work"

run_app() {  # run_app N SCRIPT: app N on its own data, output to $work/outN
    "$app" --headless --repeatable --data-dir "$work/app$1" "${content[@]}" \
        --server "https://127.0.0.1:$port/admin/" --ca-file "$work/server/cert.pem" \
        --script "$2" >>"$work/out$1" 2>"$work/log$1"
}

play_match "$dir"
