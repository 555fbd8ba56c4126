#!/usr/bin/env bash
# A Scribble room of headless apps (see tests/e2e/match.sh) on the cluster of the tests
# (PostgreSQL, Redis, three fairo-server instances and nginx, started by CLUSTER): every app
# reaches the event API through the front, and its rooms and chat through the pinned port of
# an instance of its own, app N on instance N - 1. With AFTER and INSTANCE, once app AFTER waits
# in its room instance INSTANCE is killed (SIGKILL); when that was app AFTER's own instance, the
# next app starts only once app AFTER's session has resumed through another instance.
# Usage: run-match.sh CLUSTER APP DIR [AFTER INSTANCE]
set -euo pipefail
launcher=$1 app=$2 dir=$3 kill_after=${4:-} kill_instance=${5:-}
here=$(dirname "$0")
source "$here/../e2e/common.sh"
source "$here/../e2e/match.sh"

work=$(mktemp -d)
logs=()
stop_cluster() {
    local status=$?
    if [ "$status" -ne 0 ] && [ "${#logs[@]}" -gt 0 ]; then
        for n in "${!logs[@]}"; do echo "instance $n:"; tail -n 15 "${logs[n]}" 2>/dev/null || true; done
    fi
    # The end of its input stops the cluster (bash forgets the descriptors of one that ended).
    if [ -n "${CLUSTER[1]:-}" ]; then eval "exec ${CLUSTER[1]}>&-"; fi
    if [ -n "${CLUSTER_PID:-}" ]; then wait "$CLUSTER_PID" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap stop_cluster EXIT
coproc CLUSTER { "$launcher" 2>"$work/cluster.log"; }
pinned=()
while read -r -t 120 -u "${CLUSTER[0]}" name first second; do
    case $name in
        front) front=$first ;;
        certificate) certificate=$first ;;
        pinned) pinned[first]=$second ;;
        log) logs[first]=$second ;;
        ready) break ;;
    esac
done
[ -n "${front:-}" ] && [ "${#pinned[@]}" -eq 3 ] ||
    { echo "the cluster did not start:"; cat "$work/cluster.log"; exit 1; }
cd "$work"

instance_of() { echo $(($1 - 1)); }
run_app() {  # run_app N SCRIPT: app N on its own data and instance, output to $work/outN
    local at=${pinned[$(instance_of "$1")]}
    "$app" --headless --repeatable --data-dir "$work/app$1" "${content[@]}" \
        --server "https://127.0.0.1:$front/admin/" --rooms "wss://127.0.0.1:$at/rooms" \
        --chat "wss://127.0.0.1:$at/chat" --ca-file "$certificate" \
        --script "$2" >>"$work/out$1" 2>"$work/log$1"
}

on_waiting() {
    [ "$1" = "$kill_after" ] || return 0
    local reply
    echo "kill $kill_instance" >&"${CLUSTER[1]}"
    read -r -t 30 -u "${CLUSTER[0]}" reply
    [ "$reply" = "killed $kill_instance" ] || { echo "the cluster did not kill $kill_instance"; exit 1; }
    [ "$(instance_of "$1")" = "$kill_instance" ] || return 0
    # Within its seat (15 s), through another instance.
    for _ in $(seq 200); do
        grep -q 'Room session resumed' "$work/log$1" && return 0
        grep -q 'Room session could not be resumed' "$work/log$1" && break
        sleep 0.1
    done
    echo "app $1 did not resume its session:"; cat "$work/out$1" "$work/log$1"; exit 1
}

play_match "$dir"
