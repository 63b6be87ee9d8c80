#!/usr/bin/env bash
# Sources the bash completion of dunmora-tool into this shell and completes command lines as bash
# would, then checks the answers against the real tool's --help: every command and every option
# of every command must be offered, so the completion cannot fall behind the tool.
#   completion_test.sh COMPLETION_FILE DUNMORA_TOOL
set -euo pipefail

completion=$1 tool=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=/dev/null
source "$completion"
[[ $(complete -p dunmora-tool) == *"-F _dunmora_tool"* ]] ||
    fail "sourcing $completion registers no completion for dunmora-tool"

# Completes the last of the given words, as bash does after Tab; prints the candidates sorted.
candidates() {
    COMP_WORDS=(dunmora-tool "$@")
    COMP_CWORD=$#
    COMP_LINE="dunmora-tool $*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _dunmora_tool dunmora-tool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local want=$1
    shift
    local got
    got=$(candidates "$@" | paste -sd ' ')
    [[ $got == "$want" ]] || fail "dunmora-tool $* <Tab> gives \"$got\", not \"$want\""
}

offers() {
    local word=$1
    shift
    candidates "$@" | grep -qxF -- "$word" || fail "dunmora-tool $* <Tab> does not offer $word"
}

expect "render render-world" ren
expect "create" ips cr
expect "apply" bps ap
expect "--screen" info img.nes --sc
expect "--scale" render img.nes 5 out.png --sc
expect "1 2 3 4 5 6 7 8" render img.nes 5 out.png --scale ""
expect "12 120 121 122 123 124 125 126 127 128" play img.nes --screen 12
# Not offered where the command would refuse it.
expect "" export-map img.nes 5 out.map --pic

commands=$("$tool" --help | awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
[[ -n $commands ]] || fail "$tool --help lists no commands"
for command in $commands; do
    offers "$command" ""
    [[ $command == ips || $command == bps ]] && continue
    # Each option as the command's own help lists it: "  -h, --help" or "  --screen <N>".
    for option in $("$tool" "$command" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' |
        grep -oE -- '--[a-z-]+'); do
        offers "$option" "$command" x.nes --
    done
done
for action in create apply; do
    for option in $("$tool" ips "$action" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' |
        grep -oE -- '--[a-z-]+'); do
        offers "$option" ips "$action" --
    done
done

# Files and folders from the current directory.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/art folder" "$work/assets"
: >"$work/Dunmora.nes"
: >"$work/assets.txt"
cd "$work"
expect "Dunmora.nes" info Dun
expect "art folder assets" render Dunmora.nes 5 out.png --pictures a
expect "assets assets.txt" diff Dunmora.nes as
echo "completion offers every command and option of $tool"
