# Shared by the end-to-end runners: a freshly seeded reference server in a temporary folder, and
# the check of a run's output against expected lines. Sourced; sets `work` and `port`.

# Usage: start_server SERVER. Makes $work, starts the server there (stopped and removed on exit)
# and sets $port.
start_server() {
    work=$(mktemp -d)
    server_pid=
    trap cleanup EXIT
    "$1" --data-dir "$work/server" --seed-demo --port 0 >"$work/port" 2>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 200); do
        [ -s "$work/port" ] && break
        sleep 0.1
    done
    port=$(head -n 1 "$work/port")
    [ -n "$port" ] || { echo "fairo-server did not start:"; cat "$work/server.log"; exit 1; }
}

cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}

# Usage: check_expect EXPECT OUTPUT. EXPECT holds extended regular expressions, one a line, that
# lines of OUTPUT must match in this order (other lines may come between).
check_expect() {
    awk -v expect="$1" '
        # i starts as a number: an unset index would name the element "", which matches any line.
        BEGIN {
            i = 0
            while ((getline line < expect) > 0) if (line != "" && line !~ /^#/) want[n++] = line
        }
        i < n && $0 ~ want[i] { i++ }
        END {
            if (i < n) { printf "expected a line matching: %s\n", want[i]; exit 1 }
        }' "$2" || { echo "output was:"; cat "$2"; exit 1; }
}
