# Shared by the window test and the window bench: Xvfb on a free display, waits on conditions,
# and the app's frame counts (SIGUSR1 makes the app log "Frames drawn: N of M"). Sourced; the
# caller sets `work` (a temporary folder holding NAME.out and NAME.log of each app run) and
# `app_pid` (the app running now), and stops Xvfb ($xvfb_pid) when done.

fail() {
    {
        echo "$*"
        for f in "$work"/*.out "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
    } >&2
    exit 1
}

# Usage: wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_until() {
    local limit=$1 what=$2
    shift 2
    for _ in $(seq $((limit * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited ${limit} s for $what"
}

# Starts Xvfb, which takes a free display number itself and writes it to descriptor 3, and
# points DISPLAY at it.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 60 "Xvfb" test -s "$work/display"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

counts_logged() { grep -c "Frames drawn:" "$work/$1.log" || true; }
more_counts_than() { [ "$(counts_logged "$1")" -gt "$2" ]; }

# Usage: frame_count NAME: asks the app for its counts and prints "DRAWN RUN".
frame_count() {
    local before
    before=$(counts_logged "$1")
    kill -USR1 "$app_pid"
    wait_until 60 "a frame count" more_counts_than "$1" "$before"
    grep "Frames drawn:" "$work/$1.log" | tail -n 1 |
        sed -E 's/.*Frames drawn: ([0-9]+) of ([0-9]+).*/\1 \2/'
}
