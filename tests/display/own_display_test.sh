#!/usr/bin/env bash
# The display that tools/on-own-display.sh gives a command stays the command's: while other
# servers start and stop beside it, every client that connects right after another has left
# is taken; a server that cannot be had is reported as the environment's failure, with its log,
# and the command does not run; the command's own status comes back unchanged.
#   own_display_test.sh ON_OWN_DISPLAY DISPLAY_PROBE
set -euo pipefail
on_own_display=$1 probe=$2
work=$(mktemp -d)
neighbours=()
stop_neighbours() {
    touch "$work/stop"
    for pid in "${neighbours[@]}"; do wait "$pid" 2>/dev/null || true; done
    neighbours=()
}
trap 'stop_neighbours; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Two neighbours, each starting and stopping one short-lived server after another, as tests
# running side by side do; each server that came and went is a line of $work/cycles.
for neighbour in 1 2; do
    (while [[ ! -e $work/stop ]]; do
        "$on_own_display" xdpyinfo >/dev/null 2>&1 || true
        echo >>"$work/cycles"
    done) &
    neighbours+=($!)
done
# Clients one after another until 30 neighbouring servers have come and gone meanwhile.
touch "$work/cycles"
"$on_own_display" bash -c '
    for ((round = 0; $(wc -l <"$2") < 30; round++)); do
        "$1" 100 >/dev/null || exit 1
        ((round < 10000)) || { echo "the neighbours started no servers" >&2; exit 1; }
    done' probe "$probe" "$work/cycles" ||
    fail "clients were refused while servers came and went beside"
stop_neighbours

# No server to be had: a stand-in Xvfb that only complains.
mkdir "$work/bin"
printf '#!/bin/sh\necho "no screens found: stand-in" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
status=0
PATH=$work/bin:$PATH "$on_own_display" touch "$work/ran" 2>"$work/err.txt" || status=$?
((status == 125)) || fail "a server that did not start gave status $status, not 125"
grep -q "environment failure" "$work/err.txt" || fail "no environment failure named: $(cat "$work/err.txt")"
grep -q "no screens found: stand-in" "$work/err.txt" || fail "the server's log is not shown"
[[ ! -e $work/ran ]] || fail "the command ran without a display"

for expected in 0 1 3; do
    status=0
    "$on_own_display" sh -c "xdpyinfo >/dev/null && exit $expected" || status=$?
    ((status == expected)) || fail "the command's status $expected came back as $status"
done
echo "PASS"
