#!/usr/bin/env bash
# Compiles the join model from the committed counts without the other ways
# of writing splits, as the join was before them, into OUT (for --model).
#   bench/model_without_alternatives.sh BUILD_DIR OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
none=$(mktemp)
trap 'rm -f "$none"' EXIT
"$1/tools/compile-join-model" "$root/data/character-bigrams.txt" \
    "$root/data/character-trigrams.txt" "$none" "$(printf '0%.0s' {1..64})" "$2"
