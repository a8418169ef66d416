#!/usr/bin/env bash
# What the Rime package adds while one types: the Debian text of
# fortunes-zh typed into luna_pinyin_simp through librime (rime_bench), in
# a user folder without the package, and with it switched off and on, in
# turn, rounds times; and the time Lua takes to read the package's data.
#   bench/rime_bench.sh BUILD_DIR [ROUNDS]      (e.g. bench/rime_bench.sh build)
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-3}
[[ -x $build/bench/rime_bench ]] || { echo "rime_bench not built (librime-dev missing?)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/zelk-dict" create --database "$work/Zelk.dll" 2> /dev/null
for folder in plain zelk; do
    mkdir -p "$work/$folder"
    printf 'patch:\n  schema_list:\n    - schema: luna_pinyin_simp\n' > "$work/$folder/default.custom.yaml"
done
"$build/tools/zelk-dict" rime --database "$work/Zelk.dll" "$work/zelk" 2> /dev/null
# The typed text: the first 3,000 bytes of Debian's Chinese fortunes.
head -c 3000 /usr/share/games/fortunes/chinese > "$work/text.txt"

echo "The Rime package while typing (the command: bench/rime_bench.sh $1 $rounds):"
for round in $(seq "$rounds"); do
    echo "round $round"
    printf '  without the package:    '; "$build/bench/rime_bench" "$work/plain" "$work/text.txt" 0
    printf '  with it, switched off:  '; "$build/bench/rime_bench" "$work/zelk" "$work/text.txt" 0
    printf '  with it, switched on:   '; "$build/bench/rime_bench" "$work/zelk" "$work/text.txt" 1
done
printf "The package's data read by Lua 5.4 (lua5.4, as librime-lua): "
lua5.4 -e "
package.path = '$work/zelk/lua/?.lua;' .. package.path
local start = os.clock()
local data = require('zelk_split_data')
local count = 0
for _ in pairs(data) do count = count + 1 end
print(string.format('%.1f ms for %d characters', (os.clock() - start) * 1000, count))"
