#!/usr/bin/env bash
# The set for every structure on real running text that no data of the
# program was made from or tuned on: the Chinese translations of Qt
# (Debian's qt6-translations-l10n), simplified and traditional. With the set,
# at least 80 % of the Chinese characters split; the default dictionary
# alone stays left-right only (under 60 %).
# usage: structures_coverage_test.sh ZELK_DICT
set -u
dict=$(realpath "$1")
bench=$(dirname "$(realpath "$0")")/../../bench
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir
"$dict" create --database default.dll 2>/dev/null
"$dict" create --with structures --database structures.dll 2>/dev/null
# The share (a percentage with two decimals) the coverage report gives.
share() {
    "$dict" coverage --database "$1" "$2" | sed -n '1s/.*(\([0-9.]*\) %).*/\1/p'
}
at_least() { python3 -c "import sys; print('yes' if float(sys.argv[1]) >= float(sys.argv[2]) else 'no: ' + sys.argv[1])" "$@"; }
below() { python3 -c "import sys; print('yes' if float(sys.argv[1]) < float(sys.argv[2]) else 'no: ' + sys.argv[1])" "$@"; }
for locale in zh_CN zh_TW; do
    python3 "$bench/qt_translations.py" "$locale" > "$locale.txt"
    characters=$("$dict" coverage --database default.dll "$locale.txt" | sed -n '1s/^Chinese characters: \([0-9]*\),.*/\1/p')
    check "$locale: Qt's translations hold real text" yes "$([[ $characters -ge 10000 ]] && echo yes || echo "no: $characters")"
    check "$locale: the set for every structure splits at least 80 %" yes \
        "$(at_least "$(share structures.dll "$locale.txt")" 80)"
    check "$locale: the default splits left-right characters only" yes \
        "$(below "$(share default.dll "$locale.txt")" 60)"
done
report
