#!/usr/bin/env bash
# A Scribble room of headless apps, one for each DIR/playerN.fairo (up to three), each its own
# process with its own data, signed in as the demo accounts, against one freshly seeded reference
# server, with the content folder DIR/content when there is one (a word list of one word).
# Scripts cannot branch, so the apps are started one at a time, each once the one before has
# joined its room (printed its waiting text): the first to join draws first. Checks each app's
# output against DIR/playerN.expect; when the apps played a turn, that the printed score tables
# agree and that each player's Scribble score at the server (the leaderboard's, printed last) is
# the one its table gives it; and that the pictures DIR/same-shots pairs match.
# Usage: run-match.sh SERVER APP DIR
set -euo pipefail
server=$1 app=$2 dir=$3
source "$(dirname "$0")/common.sh"
start_server "$server"
cd "$work"

emails=(demo@fairo.test demo2@fairo.test demo3@fairo.test)
names=("Demo Visitor" "Second Visitor" "Third Visitor")
players=$(find "$dir" -maxdepth 1 -name 'player*.fairo' | wc -l)
content=()
[ -d "$dir/content" ] && content=(--content "$dir/content")
run_app() {  # run_app N SCRIPT: app N on its own data, output to $work/outN
    "$app" --headless --repeatable --data-dir "$work/app$1" "${content[@]}" \
        --server "https://127.0.0.1:$port/admin/" --ca-file "$work/server/cert.pem" \
        --script "$2" >>"$work/out$1" 2>"$work/log$1"
}

# Each account's first sign-in leads to the intro; the match scripts then sign in to the hub.
for n in $(seq "$players"); do
    printf 'await scene Login\nfill UserName %s\nfill Password fairo-demo\nclick Login\nawait scene Start 15\n' \
        "${emails[n - 1]}" >"$work/first$n.fairo"
    run_app "$n" "$work/first$n.fairo" || { echo "first sign-in $n failed:"; cat "$work/log$n"; exit 1; }
    : >"$work/out$n"
done

pids=()
for n in $(seq "$players"); do
    run_app "$n" "$dir/player$n.fairo" &
    pids+=($!)
    [ "$n" -eq "$players" ] && break
    for _ in $(seq 600); do
        grep -q "^$n out of 3$" "$work/out$n" && break
        kill -0 "${pids[n - 1]}" 2>/dev/null || break
        sleep 0.1
    done
    grep -q "^$n out of 3$" "$work/out$n" ||
        { echo "app $n did not wait in a room:"; cat "$work/out$n" "$work/log$n"; exit 1; }
done
for n in $(seq "$players"); do
    status=0
    wait "${pids[n - 1]}" || status=$?
    [ "$status" -eq 0 ] || { echo "player$n.fairo failed ($status):"; cat "$work/out$n" "$work/log$n"; exit 1; }
done
for n in $(seq "$players"); do check_expect "$dir/player$n.expect" "$work/out$n"; done

# Pictures that must be identical pixel for pixel, two a line of DIR/same-shots.
if [ -f "$dir/same-shots" ]; then
    while read -r first second; do
        cmp -s "$work/$first" "$work/$second" || { echo "$first and $second differ"; exit 1; }
    done <"$dir/same-shots"
fi

# The score table is the printed line holding "pts"; the server's score, the last line.
grep -q ' pts ' "$work/out1" || exit 0
table=$(grep -m 1 ' pts ' "$work/out1")
for n in $(seq "$players"); do
    [ "$(grep -m 1 ' pts ' "$work/out$n")" = "$table" ] ||
        { echo "the tables differ:"; grep ' pts ' "$work"/out*; exit 1; }
    listed=$(printf '%b' "$table" | sed -n "s/^${names[n - 1]}      pts \([0-9]*\)$/\1/p")
    held=$(tail -n 1 "$work/out$n")
    [ -n "$listed" ] && [ "$listed" = "$held" ] ||
        { echo "${names[n - 1]}: the table gives '$listed', the server holds '$held'"; exit 1; }
done
