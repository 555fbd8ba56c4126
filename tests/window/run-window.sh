#!/usr/bin/env bash
# The app's real window under Xvfb, used through the X server as a person would, against a
# freshly seeded reference server:
# - at 540 × 960, a click on the sign-in button (found with the script command `where`) signs
#   in, and the still sign-in screen draws next to no frames while it waits;
# - a window resized to 960 × 540 signs in the same way, its button where a landscape start
#   puts it, and still draws next to nothing while it waits.
# Every wait is on a condition, with a generous limit, never a fixed sleep.
# Usage: run-window.sh SERVER APP
set -euo pipefail
server=$1 app=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/common.sh"
source "$here/window.sh"
start_server "$server"

xvfb_pid= app_pid=
stop_window() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    cleanup
}
trap stop_window EXIT

start_xvfb

# Usage: start_app NAME SCRIPT: the app's window, its output in $work/NAME.out and .log.
start_app() {
    "$app" --data-dir "$work/$1" --server "https://127.0.0.1:$port/admin/" \
        --ca-file "$work/server/cert.pem" --script "$2" >"$work/$1.out" 2>"$work/$1.log" &
    app_pid=$!
}

has_line() { grep -Eq "$2" "$work/$1" 2>/dev/null; }

# Usage: check_still NAME WHAT: lets at least 120 frames run on a still screen and checks
# that it drew only a handful of them.
check_still() {
    local counts drawn0 run0 drawn run
    counts=$(frame_count "$1")
    read -r drawn0 run0 <<<"$counts"
    drawn=$drawn0 run=$run0
    while [ $((run - run0)) -lt 120 ]; do
        kill -0 "$app_pid" 2>/dev/null || fail "the app stopped"
        sleep 0.5
        counts=$(frame_count "$1")
        read -r drawn run <<<"$counts"
    done
    echo "$2: $((drawn - drawn0)) frames drawn in $((run - run0)) frames run"
    [ $((drawn - drawn0)) -le 5 ] || fail "$2 drew $((drawn - drawn0)) of $((run - run0)) frames"
}

# Usage: wait_frames NAME N: waits until the app has run N more frames.
wait_frames() {
    local counts run0 run
    counts=$(frame_count "$1")
    read -r _ run0 <<<"$counts"
    run=$run0
    while [ $((run - run0)) -lt "$2" ]; do
        sleep 0.05
        counts=$(frame_count "$1")
        read -r _ run <<<"$counts"
    done
}

# Usage: click_at NAME WINDOW "X Y W H" HEIGHT: clicks the middle of a rectangle given as the
# script's `where` prints it (origin at the bottom left) in a window HEIGHT pixels high, the
# button held for a few frames as a finger would.
click_at() {
    local x y w h
    read -r x y w h <<<"$3"
    xdotool mousemove --window "$2" $((x + w / 2)) $(($4 - y - h / 2)) mousedown 1
    wait_frames "$1" 3
    xdotool mouseup 1
}

window_size_is() {
    xdotool getwindowgeometry "$1" | grep -q "Geometry: $2"
}

signed_in_or_stopped() { has_line "$1.out" '^Start$' || ! kill -0 "$app_pid" 2>/dev/null; }

finish_app() {
    wait_until 180 "the sign-in of $1" signed_in_or_stopped "$1"
    has_line "$1.out" '^Start$' || fail "the click did not sign in ($1)"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the app ($1) exited with $status"
}

# Where a landscape start puts the sign-in button (headless, so away from the display).
env -u DISPLAY "$app" --headless --size 960x540 --data-dir "$work/probe" --script "$here/where-login.fairo" \
    >"$work/probe.out" 2>"$work/probe.log" || fail "the landscape probe failed"
landscape=$(tail -n 1 "$work/probe.out")

# Portrait: the button clicked through the X server signs in.
start_app portrait "$here/sign-in.fairo"
wait_until 120 "the portrait sign-in screen" has_line portrait.out '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'
window=$(xdotool search --sync --name '^Fairo$' | head -n 1)
window_size_is "$window" 540x960 || fail "the window is not 540x960"
check_still portrait "still sign-in screen at 540x960"
click_at portrait "$window" "$(tail -n 1 "$work/portrait.out")" 960
finish_app portrait

# Landscape: the window resized by the X server, its sign-in still usable.
start_app landscape "$here/sign-in-resized.fairo"
wait_until 120 "the second sign-in screen" has_line landscape.out '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'
window=$(xdotool search --sync --name '^Fairo$' | head -n 1)
xdotool windowsize "$window" 960 540
wait_until 60 "the window at 960x540" window_size_is "$window" 960x540
# Frames run after the resize: the app has taken the new size and laid the screen out.
check_still landscape "still sign-in screen at 960x540"
click_at landscape "$window" "$landscape" 540
finish_app landscape
echo "both sign-ins went through the window"
