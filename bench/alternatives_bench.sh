#!/usr/bin/env bash
# How much of a text the join reads back when its split characters are
# written as another data set writes them (kfcd's first split of each), and
# when they are the sets' own splits, plain and varied (--vary); with the
# build's join model (which carries data/alternatives.tsv) and with one
# compiled from the same counts without it (the join before alternatives).
# The text: Qt's Chinese translations, held out of all tuning.
#   bench/alternatives_bench.sh [BUILD_DIR] [CHAIZI_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
chaizi=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
bash "$root/bench/model_without_alternatives.sh" "$build" without.bin
for set in default structures; do
    with=()
    [[ $set == structures ]] && with=(--with structures)
    "$build/tools/zelk-dict" create "${with[@]}" --database "$set.dll" 2> /dev/null
    "$build/tools/zelk-dict" export --database "$set.dll" > "$set.tsv"
done
for locale in zh_CN zh_TW; do
    python3 "$root/bench/qt_translations.py" "$locale" > "$locale.txt"
    for set in default structures; do
        python3 "$root/bench/other_convention.py" "$set.tsv" "$locale.txt" "$locale" \
            ${chaizi:+"$chaizi"} > "$locale.$set.other" 2> /dev/null
        "$build/tools/zelk-split" --database "$set.dll" --file "$locale.txt" > "$locale.$set.own"
        "$build/tools/zelk-split" --database "$set.dll" --vary 12345 --file "$locale.txt" \
            > "$locale.$set.vary"
        for kind in other own vary; do
            for model in build without; do
                args=()
                [[ $model == without ]] && args=(--model without.bin)
                "$build/tools/zelk-split" --join --database "$set.dll" "${args[@]}" \
                    --file "$locale.$set.$kind" > joined.txt
                [[ $kind == vary && $model == without ]] && continue
                python3 "$root/bench/round_trip.py" "$locale $set, $kind, model: $model" \
                    "$locale.txt" joined.txt | head -1 | cut -d';' -f1
            done
        done
    done
done
