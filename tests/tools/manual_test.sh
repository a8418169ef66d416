#!/usr/bin/env bash
# The tools' manual pages and shell completions, as the tools write them
# from their option tables: each page without a warning of groff, and every
# option that --help lists in the page and in the completions of bash, zsh
# and fish, each shell run on the file the package installs.
# usage: manual_test.sh ZELK_DICT ZELK_SPLIT
set -u
dict=$(realpath "$1")
split=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir

# The options --help lists: "  -d, --database PATH" and "  --join".
help_options() {
    "$1" --help | sed -n 's/^  \(-[a-z], \)\?\(--[a-z-]*\).*/\2/p' | sort -u
}
# What of the wanted options (one a line) the list lacks.
missing() {  # WANTED FOUND
    comm -23 <(sort -u <<< "$1") <(sort -u <<< "$2") | tr '\n' ' '
}

for tool in "$dict" "$split"; do
    name=$(basename "$tool")
    wanted=$(help_options "$tool")
    check "$name --help lists options" yes "$([[ $(wc -l <<< "$wanted") -gt 5 ]] && echo yes || echo no)"
    "$tool" --generate man > "$name.1"; check "$name --generate man" 0 $?
    check "$name's page: no warning of groff" "" "$(groff -man -ww -z -Tutf8 "$name.1" 2>&1)"
    in_page=$(grep -o '^\\fB\\-\\-[a-z\\-]*\\fR\|^\\fB\\-[a-z]\\fR, \\fB\\-\\-[a-z\\-]*\\fR' "$name.1" |
        sed 's/.*\\fB\(\\-\\-[a-z\\-]*\)\\fR$/\1/; s/\\-/-/g')
    check "$name's page has every option" "" "$(missing "$wanted" "$in_page")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
        check "$name's page has $section" 1 "$(grep -c "^\.SH \"\?$section\"\?$" "$name.1")"
    done
    check "$name's page lists the sets of data/sets.tsv" "top\\-bottom structures" \
        "$(sed -n '/^\.SH SETS/,/^\.SH /s/^\.B //p' "$name.1" | tr '\n' ' ' | sed 's/ $//')"
    check "$name's page renders" yes \
        "$(MANWIDTH=80 man -l "$name.1" 2>/dev/null | grep -q 'EXIT STATUS' && echo yes || echo no)"

    "$tool" --generate bash > "$name.bash"
    "$tool" --generate zsh > "_$name"
    "$tool" --generate fish > "$name.fish"
    function=_${name//-/_}
    # bash: the completions offered after "-", for each command of zelk-dict.
    words=(""); [[ $name == zelk-dict ]] && words=(create export import coverage find)
    offered=""
    for command in "${words[@]}"; do
        offered+=$(bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '"$function"'; printf "%s\n" "${COMPREPLY[@]}"' \
            _ "$name.bash" "$name" $command -)$'\n'
    done
    check "bash completes every option of $name" "" "$(missing "$wanted" "$offered")"
    check "bash completes $name's sets" $'top-bottom\nstructures' \
        "$(bash -c 'source "$1"; COMP_WORDS=('"$name"' '"${words[0]:+${words[0]} }"'--with ""); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); '"$function"'; printf "%s\n" "${COMPREPLY[@]}"' _ "$name.bash")"
    # zsh: the option entries the completion function hands _arguments.
    entries=$(zsh -f -c 'compdef() { :; }; source "$1"; for array in ${(k)parameters[(I)'"$function"'_*]}; do print -rl -- ${(P)array}; done' \
        _ "_$name" | sed -n 's/^\*\?\(-[-a-z]*\)\[.*/\1/p')
    check "zsh completes every option of $name" "" "$(missing "$wanted" "$entries")"
    # fish: what it offers for "-" on the command line.
    offered=""
    for command in "${words[@]}"; do
        offered+=$(fish --no-config -c 'source $argv[1]; complete -C "$argv[2] -"' "$name.fish" "$name${command:+ $command}" | cut -f1)$'\n'
    done
    check "fish completes every option of $name" "" "$(missing "$wanted" "$offered")"
done
check "zelk-dict commands in bash" "coverage create export find import rime" \
    "$(bash -c 'source "$1"; COMP_WORDS=(zelk-dict ""); COMP_CWORD=1; _zelk_dict; printf "%s\n" "${COMPREPLY[@]}"' _ zelk-dict.bash | grep -v '^-' | sort | tr '\n' ' ' | sed 's/ $//')"
check "an unknown kind" "2" "$("$split" --generate html > /dev/null 2>&1; echo $?)"

report
