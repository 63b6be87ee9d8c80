#!/usr/bin/env bash
# Screenshots of the real window under Xvfb: after start-up, after opening
# the demo image, its world overview (F2) and problems window (F8), and the
# grid with a selection painted.
# Writes screenshot-start.png, screenshot-loaded.png, screenshot-overview.png,
# screenshot-problems.png and screenshot-selection.png into
# the folder given (default: build/screenshots). DUNMORA_BUILD_DIR names the
# build folder when it is not build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUNMORA_BUILD_DIR:-$root/build}
out=$(mkdir -p "${1:-$build/screenshots}" && cd "${1:-$build/screenshots}" && pwd)
start=$(mktemp -d)
trap 'rm -rf "$start"' EXIT
cp -r "$root/assets/." "$start/"
"$build/tools/demo/make_demo_image" "$start/Dunmora.nes"
cd "$start"
"$root/tools/on-own-display.sh" \
    "$build/tools/screenshot/window_screenshot" "$start/Dunmora.nes" \
    "$out/screenshot-start.png" "$out/screenshot-loaded.png" \
    "$out/screenshot-overview.png" "$out/screenshot-problems.png" \
    "$out/screenshot-selection.png"
echo "$out/screenshot-start.png $out/screenshot-loaded.png $out/screenshot-overview.png" \
    "$out/screenshot-problems.png $out/screenshot-selection.png"
