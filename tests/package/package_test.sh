#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian when that is installed, unpacks it into a
# temporary root and runs what it holds from there, away from the build tree: the editor under
# Xvfb in the picture folder its launcher names, with an image as a file manager passes it and
# with a path it cannot open, and the tool on the demo image.
#   package_test.sh CPACK CPACK_CONFIG ASSETS_DIR MAKE_DEMO_IMAGE TOOL_BUILT(1|0)
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Number of distinct 32-bit words in a screenshot: a bare Xvfb screen has two or three.
colours() {
    od -An -v -tx4 -w4 "$1" | sort -u | wc -l
}

if [[ ${1:-} == --on-display ]]; then
    # Runs on a display of its own, in the start directory. The editor loads its tile, item and enemy
    # pictures from there before it shows its window, and reports a missing one in a message
    # box, so the window must come up painted and without such a box; the image it is given
    # opens without one too.
    editor=$2 shots=$3 image=$4
    "$editor" "$image" >"$shots/editor.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
    check_editor() {
        # The box is titled just "DunmoraEditor"; Qt's hidden group leader window has that
        # name too, but no class.
        if xwininfo -root -tree | grep -q '"DunmoraEditor": ("dunmora-editor"'; then
            fail "the editor showed a message box: its pictures are not found from $PWD, or $image did not open"
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$shots/editor.log" >&2
            fail "the editor ended"
        fi
    }

    for ((i = 0; ; i++)); do
        check_editor
        xwininfo -name "DunmoraEditor  ver.1.0" 2>/dev/null | grep -q IsViewable && break
        ((i < 300)) || fail "no window \"DunmoraEditor  ver.1.0\" shown after 30 s"
        sleep 0.1
    done
    for ((i = 0; ; i++)); do
        xwd -root -silent >"$shots/window.xwd"
        (($(colours "$shots/window.xwd") > 64)) && break
        ((i < 100)) || fail "the screen stayed blank after the window was shown"
        sleep 0.1
    done
    check_editor
    echo "window shown and painted ($(colours "$shots/window.xwd") colours) from $PWD, $image open"
    exit 0
fi

if [[ ${1:-} == --unopenable-on-display ]]; then
    # An image path that cannot be opened: Open ROM's own message, in its box.
    editor=$2 shots=$3
    "$editor" "$shots/no such image.nes" >"$shots/editor.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
    for ((i = 0; ; i++)); do
        xwininfo -root -tree | grep -q '"DunmoraEditor": ("dunmora-editor"' && break
        kill -0 "$pid" 2>/dev/null || { cat "$shots/editor.log" >&2; fail "the editor ended"; }
        ((i < 300)) || fail "no message box after 30 s for an image that cannot be opened"
        sleep 0.1
    done
    echo "an image that cannot be opened is reported in a message box"
    exit 0
fi

cpack=$1 config=$2 assets=$3 make_demo_image=$4 tool_built=$5
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    {
        # The logs of the step that failed go with the temporary folder.
        cat "$work/cpack.log" "$work"/out/_CPack_Packages/*/*/*.log >&2 2>/dev/null || true
        fail "cpack could not build the package"
    }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

if command -v lintian >/dev/null; then
    # Informational lines (I:) are advice; an error or a warning is a fault of the package.
    lintian "$deb" >"$work/lintian.txt" 2>&1 || true
    if grep -E '^[EW]: ' "$work/lintian.txt" >&2; then
        fail "lintian finds errors or warnings in the package"
    fi
    echo "lintian: no error, no warning"
else
    echo "SKIP: lintian is not installed"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
    grep -qw -- "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Anything outside /usr, or under /usr/local, would be left to the administrator's files.
stray=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
stray+=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep '^\./usr/local' || true)
[[ -z $stray ]] || fail "files outside /usr or in /usr/local: $stray"

root=$work/root
dpkg-deb -x "$deb" "$root"

desktop=$root/usr/share/applications/dunmora-editor.desktop
[[ -f $desktop ]] || fail "no launcher at ${desktop#"$root"}"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the launcher"
else
    echo "SKIP: desktop-file-validate is not installed (package desktop-file-utils)"
fi
start=$(sed -n 's/^Path=//p' "$desktop")
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
editor=${exec_line%% *}
[[ $start == /usr/share/dunmora-editor ]] || fail "the launcher starts in \"$start\""
[[ $exec_line == "$editor %f" ]] || fail "the launcher does not pass the file it opens: $exec_line"
grep -qx 'MimeType=application/x-nes-rom;' "$desktop" || fail "the launcher declares no image type"
mime=$root/usr/share/mime/packages/dunmora-editor.xml
grep -q '<mime-type type="application/x-nes-rom">' "$mime" && grep -q '<glob pattern="\*.nes"/>' "$mime" ||
    fail "the package does not declare application/x-nes-rom for *.nes"
[[ -f $root/usr/share/man/man1/dunmora-editor.1.gz ]] || fail "the package lacks the editor's manual page"
[[ -x $root$editor ]] || fail "the launcher runs \"$editor\", which the package does not hold"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256; do
    [[ -f $root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png ]] ||
        fail "no ${size}x${size} icon \"$icon\""
done
[[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon \"$icon\""

diff -r "$assets" "$root$start" >/dev/null ||
    fail "the packaged pictures in $start differ from $assets"

mkdir "$work/shots"
"$make_demo_image" "$work/shots/Dunmora.nes"
(cd "$root$start" &&
    "$(dirname "$self")/../../tools/on-own-display.sh" \
        "$self" --on-display "$root$editor" "$work/shots" "$work/shots/Dunmora.nes")
(cd "$root$start" &&
    "$(dirname "$self")/../../tools/on-own-display.sh" \
        "$self" --unopenable-on-display "$root$editor" "$work/shots")

if [[ $tool_built != 1 ]]; then
    echo "SKIP: dunmora-tool is not built in this tree yet; its part of the package is not checked"
    exit 0
fi
tool=$root/usr/bin/dunmora-tool
[[ -x $tool ]] || fail "the package lacks usr/bin/dunmora-tool"
"$make_demo_image" "$work/Dunmora.nes"
(cd "$work" && "$tool" info Dunmora.nes --pictures "$root$start") >"$work/info.txt" ||
    fail "dunmora-tool info failed with status $?"
[[ -s $work/info.txt ]] || fail "dunmora-tool info printed nothing"
echo "dunmora-tool info: $(wc -l <"$work/info.txt") lines"

man_page=$root/usr/share/man/man1/dunmora-tool.1.gz
[[ -f $man_page ]] || fail "the package lacks the tool's manual page"
# A command the tool gains must be documented too.
for command in $("$tool" --help | awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }'); do
    gzip -dc "$man_page" | grep -q "^\.BI \"$command " ||
        fail "the manual page does not describe \"$command\""
done
echo "manual page describes every command of dunmora-tool --help"

completion=$root/usr/share/bash-completion/completions/dunmora-tool
[[ -f $completion ]] || fail "the package lacks the tool's bash completion"
"$(dirname "$self")/../tool/completion_test.sh" "$completion" "$tool" ||
    fail "the packaged bash completion does not complete as it should"
