#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own (1024x768, 24 bits) and ends the server after it.
# Xvfb chooses a free display number itself and names it only once it accepts clients
# (-displayfd), so runs started side by side never race for one number, as xvfb-run -a can.
#   on-own-display.sh COMMAND [ARGUMENT...]
set -euo pipefail
ready=$(mktemp -d)
mkfifo "$ready/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready/display" 2>"$ready/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$ready"' EXIT
display=
read -r display <"$ready/display" || true
if [[ -z $display ]]; then
    cat "$ready/xvfb.log" >&2
    echo "on-own-display.sh: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=:$display QT_QPA_PLATFORM=xcb "$@"
