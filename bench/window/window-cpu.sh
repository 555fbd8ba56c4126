#!/usr/bin/env bash
# What a still window costs against the same window running a game, in one run: the app's real
# window under Xvfb (software OpenGL), first left alone on the sign-in screen, then playing
# Vedu Rodo (a script flapping in a steady rhythm). For each it reports the CPU the app and the
# X server spent per second of wall time over the same span and the frames the app drew in it,
# then the ratios of the two.
# Usage: bench/window/window-cpu.sh [APP] [SECONDS]   (build/release/src/app/fairo, 8 s)
set -euo pipefail
app=${1:-build/release/src/app/fairo}
seconds=${2:-8}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/window/window.sh"
work=$(mktemp -d)
xvfb_pid= app_pid=
finish() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
start_xvfb

# CPU ticks (user and system) a process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Usage: measure NAME: prints "APP% XVFB% DRAWN RUN" over $seconds of the running app.
measure() {
    local counts drawn0 run0 drawn1 run1 app0 x0 t0 app1 x1 t1
    counts=$(frame_count "$1")
    read -r drawn0 run0 <<<"$counts"
    app0=$(ticks "$app_pid") x0=$(ticks "$xvfb_pid") t0=$(date +%s.%N)
    sleep "$seconds"
    counts=$(frame_count "$1")
    read -r drawn1 run1 <<<"$counts"
    app1=$(ticks "$app_pid") x1=$(ticks "$xvfb_pid") t1=$(date +%s.%N)
    awk -v a="$((app1 - app0))" -v x="$((x1 - x0))" -v t0="$t0" -v t1="$t1" \
        -v hz="$(getconf CLK_TCK)" -v d="$((drawn1 - drawn0))" -v r="$((run1 - run0))" \
        'BEGIN { s = t1 - t0; printf "%.1f %.1f %d %d\n", 100 * a / hz / s, 100 * x / hz / s, d, r }'
}

# Usage: run NAME SCRIPT [ARGS...]: starts the app's window on SCRIPT and waits for the
# script's first line of output, which it prints once its screen is up.
run() {
    local name=$1 script=$2
    shift 2
    "$app" --data-dir "$work/$name-data" --script "$script" "$@" >"$work/$name.out" \
        2>"$work/$name.log" &
    app_pid=$!
    wait_until 120 "the $name screen" test -s "$work/$name.out"
}

stop() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

run still "$here/still.fairo"
read -r still_app still_x still_drawn still_run <<<"$(measure still)"
stop
run game "$here/game.fairo" --scene Flappy --repeatable
read -r game_app game_x game_drawn game_run <<<"$(measure game)"
stop

printf '%-22s %8s %9s %14s\n' "over $seconds s" "app CPU" "Xvfb CPU" "frames drawn"
printf '%-22s %7s%% %8s%% %7s of %3s\n' "still sign-in screen" "$still_app" "$still_x" \
    "$still_drawn" "$still_run"
printf '%-22s %7s%% %8s%% %7s of %3s\n' "Vedu Rodo running" "$game_app" "$game_x" \
    "$game_drawn" "$game_run"
awk -v s="$still_app" -v g="$game_app" -v sx="$still_x" -v gx="$game_x" 'BEGIN {
    printf "still / running CPU: app %.3f, app and X server %.3f\n", s / g, (s + sx) / (g + gx) }'
