# A Scribble room of headless apps, shared by the runners that play one against a server or a
# cluster. Sourced after common.sh; the runner defines `run_app N SCRIPT`, which runs app N on
# its own data in $work/appN with the flags in `content`, its output appended to $work/outN and
# its log to $work/logN, and may define `on_waiting N`, run once app N waits in its room.

emails=(demo@fairo.test demo2@fairo.test demo3@fairo.test)
names=("Demo Visitor" "Second Visitor" "Third Visitor")

# Usage: play_match DIR. One app for each DIR/playerN.fairo (up to three), signed in as the demo
# accounts, with the content folder DIR/content when there is one (a word list of one word).
# Scripts cannot branch, so the apps are started one at a time, each once the one before has
# joined its room (printed its waiting text): the first to join draws first. Checks each app's
# output against DIR/playerN.expect; when the apps played a turn, that the printed score tables
# agree and that each player's Scribble score at the server (the leaderboard's, printed last) is
# the one its table gives it; and that the pictures DIR/same-shots pairs match.
play_match() {
    local dir=$1 players n status
    players=$(find "$dir" -maxdepth 1 -name 'player*.fairo' | wc -l)
    content=()
    [ -d "$dir/content" ] && content=(--content "$dir/content")

    # Each account's first sign-in leads to the intro; the match scripts then sign in to the hub.
    for n in $(seq "$players"); do
        printf 'await scene Login\nfill UserName %s\nfill Password fairo-demo\nclick Login\nawait scene Start 15\n' \
            "${emails[n - 1]}" >"$work/first$n.fairo"
        run_app "$n" "$work/first$n.fairo" || { echo "first sign-in $n failed:"; cat "$work/log$n"; exit 1; }
        : >"$work/out$n"
    done

    # The third to join starts the match and never waits.
    local pids=()
    for n in $(seq "$players"); do
        run_app "$n" "$dir/player$n.fairo" &
        pids+=($!)
        [ "$n" -eq 3 ] && break
        for _ in $(seq 600); do
            grep -q "^$n out of 3$" "$work/out$n" && break
            kill -0 "${pids[n - 1]}" 2>/dev/null || break
            sleep 0.1
        done
        grep -q "^$n out of 3$" "$work/out$n" ||
            { echo "app $n did not wait in a room:"; cat "$work/out$n" "$work/log$n"; exit 1; }
        if declare -F on_waiting >/dev/null; then on_waiting "$n"; fi
    done
    for n in $(seq "$players"); do
        status=0
        wait "${pids[n - 1]}" || status=$?
        [ "$status" -eq 0 ] || { echo "player$n.fairo failed ($status):"; cat "$work/out$n" "$work/log$n"; exit 1; }
    done
    for n in $(seq "$players"); do check_expect "$dir/player$n.expect" "$work/out$n"; done

    # Pictures that must be identical pixel for pixel, two a line of DIR/same-shots.
    local first second
    if [ -f "$dir/same-shots" ]; then
        while read -r first second; do
            cmp -s "$work/$first" "$work/$second" || { echo "$first and $second differ"; exit 1; }
        done <"$dir/same-shots"
    fi

    # The score table is the printed line holding "pts"; the server's score, the last line.
    grep -q ' pts ' "$work/out1" || return 0
    local table listed held
    table=$(grep -m 1 ' pts ' "$work/out1")
    for n in $(seq "$players"); do
        [ "$(grep -m 1 ' pts ' "$work/out$n")" = "$table" ] ||
            { echo "the tables differ:"; grep ' pts ' "$work"/out*; exit 1; }
        listed=$(printf '%b' "$table" | sed -n "s/^${names[n - 1]}      pts \([0-9]*\)$/\1/p")
        held=$(tail -n 1 "$work/out$n")
        [ -n "$listed" ] && [ "$listed" = "$held" ] ||
            { echo "${names[n - 1]}: the table gives '$listed', the server holds '$held'"; exit 1; }
    done
}
