#!/usr/bin/env bash
# Renders the committed PNG icons from dunmora-editor.svg, so that a build needs no SVG
# renderer. Run it after changing the SVG (needs rsvg-convert, package librsvg2-bin).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/dunmora-editor.svg" -o "$here/dunmora-editor-$size.png"
done
