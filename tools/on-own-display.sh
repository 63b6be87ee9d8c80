#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own (1024x768, 24 bits) and ends the server after it.
#   on-own-display.sh COMMAND [ARGUMENT...]
# Exit status: the command's own, or 125 when no display could be had (an environment failure,
# reported with the server's log; it never stands for the command's result).
#
# Xvfb chooses a free display number itself and names it only once it listens (-displayfd), so
# runs started side by side never race for one number, as xvfb-run -a can; the number stays
# ours, since a server binds the abstract socket of a number before anything else and gives the
# number up when that is taken.
#
# -noreset: without it the server resets whenever its last client leaves, and a client that
# connects during the reset has its connection dropped ("could not connect to display"). A test
# that looks at the screen with xwininfo before the program under test has connected is just
# that: the looker leaves, the server resets, the program's connection is refused. Measured
# with other servers starting and stopping beside it, the reset dropped 59 of 2,000 connections
# made right after another client left; without the reset, none of 6,000.
set -euo pipefail

ready=$(mktemp -d)
mkfifo "$ready/display"
server=
cleanup() {
    if [[ -n $server ]]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$ready"
}
trap cleanup EXIT

environment_failure() {
    echo "on-own-display.sh: environment failure: $1; the X server's log follows" >&2
    sed 's/^/    Xvfb: /' "$ready/xvfb.log" >&2 2>/dev/null || true
    exit 125
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$ready/display" 2>"$ready/xvfb.log" &
server=$!
display=
read -r -t 60 display <"$ready/display" || true
[[ $display =~ ^[0-9]+$ ]] || environment_failure "Xvfb named no display within 60 s"

# Proven to accept a client before the command starts: a bounded number of tries, each one a
# full connection with its set-up reply.
for ((try = 1; ; try++)); do
    xdpyinfo -display ":$display" >/dev/null 2>"$ready/client.log" && break
    kill -0 "$server" 2>/dev/null || environment_failure "Xvfb on :$display ended before it took a client"
    if ((try == 50)); then
        cat "$ready/client.log" >>"$ready/xvfb.log"
        environment_failure "Xvfb on :$display refused 50 clients in a row"
    fi
    sleep 0.1
done

status=0
DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
