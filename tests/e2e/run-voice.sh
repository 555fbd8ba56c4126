#!/usr/bin/env bash
# Voice between two headless apps in one Scribble room (waiting for a third), each its own
# process signed in as a demo account, against a freshly seeded reference server: the second's
# microphone is a 440 Hz tone (--microphone), and the first's --audio-out must hold that tone
# (checked by CHECKER, the dominant frequency of its loudest second).
# Usage: run-voice.sh SERVER APP CHECKER DIR
set -euo pipefail
server=$1 app=$2 checker=$3 dir=$4
source "$(dirname "$0")/common.sh"
start_server "$server"
cd "$work"

# Two seconds of the tone at 48 kHz, mono, 16-bit, at a third of full scale.
python3 - "$work/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(48000)
    out.writeframes(b"".join(struct.pack("<h", int(10000 * math.sin(2 * math.pi * 440 * i / 48000)))
                             for i in range(96000)))
PY

emails=(demo@fairo.test demo2@fairo.test)
run_app() {  # run_app N SCRIPT FLAGS...: app N on its own data, output to $work/outN
    local n=$1 script=$2
    shift 2
    "$app" --headless --data-dir "$work/app$n" --server "https://127.0.0.1:$port/admin/" \
        --ca-file "$work/server/cert.pem" --script "$script" "$@" >>"$work/out$n" 2>"$work/log$n"
}

# Each account's first sign-in leads to the intro; the scripts then sign in to the hub.
for n in 1 2; do
    printf 'await scene Login\nfill UserName %s\nfill Password fairo-demo\nclick Login\nawait scene Start 15\n' \
        "${emails[n - 1]}" >"$work/first$n.fairo"
    run_app "$n" "$work/first$n.fairo" || { echo "first sign-in $n failed:"; cat "$work/log$n"; exit 1; }
    : >"$work/out$n"
done

run_app 1 "$dir/listener.fairo" --audio-out "$work/heard.wav" &
listener=$!
for _ in $(seq 600); do
    grep -q "^1 out of 3$" "$work/out1" && break
    kill -0 "$listener" 2>/dev/null || break
    sleep 0.1
done
grep -q "^1 out of 3$" "$work/out1" || { echo "the listener did not wait in a room:"; cat "$work/out1" "$work/log1"; exit 1; }
run_app 2 "$dir/speaker.fairo" --microphone "$work/tone.wav" &
speaker=$!
for pid in "$listener" "$speaker"; do
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "an app failed ($status):"; cat "$work"/out* "$work"/log*; exit 1; }
done
grep -q "^2 out of 3$" "$work/out1" || { echo "the speaker never reached the listener's room:"; cat "$work/out1"; exit 1; }
grep -q "^2 out of 3$" "$work/out2" || { echo "the speaker sat in another room:"; cat "$work/out2"; exit 1; }
"$checker" "$work/heard.wav" 440 || { echo "the listener did not hear the tone"; exit 1; }
