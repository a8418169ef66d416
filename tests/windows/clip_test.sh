#!/usr/bin/env bash
# zelk-clip.exe under wine, on a virtual display (wine's clipboard is X11's
# there): the clipboard's text split as zelk-split --keep-markup splits it
# and read back with --join, text with nothing to split left as it was, and
# what goes wrong said in a message box, read by the tests' helper. Each step
# waits for its effect, as long as it takes (CTest's limit ends a real hang).
#   clip_test.sh ZELK_CLIP_EXE ZELK_SPLIT ZELK_DICT TEST_HELPER
# WINEPREFIX names the tests' prefix; wine-run.sh beside this script starts
# its session.
set -u
clip=$(realpath "$1")
split=$(realpath "$2")
dict=$(realpath "$3")
helper=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
source "$here/../lib/check.sh"
enter_work_dir
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

start_display
"$here/wine-run.sh" wineboot
"$dict" create --database Zelk.dll 2> /dev/null

put() { printf '%s' "$1" | xclip -selection clipboard -i; }
clipboard() { "$helper" clipboard | tr -d '\r'; }
# zelk-clip.exe, waited for; its status in clip_status.
run_clip() {
    wine "$clip" "$@"
    clip_status=$?
}
# zelk-clip.exe when it tells something: started, its box read and answered
# by the helper; its status in clip_status, the clipboard it left in left.
told=
run_telling() {
    wine "$clip" "$@" &
    local pid=$!
    told=$("$helper" box 澄墨拆字 2> /dev/null)
    wait "$pid"
    clip_status=$?
    left=$(clipboard)
}

post='回复@李明明：请让精神好，骆驼 #今日话题# [微笑] https://例子.中国/路径?q=好 谢谢'
split_post=$("$split" --keep-markup --database Zelk.dll -- "$post" | tr -d '\r')
put "$post"
run_clip --database Zelk.dll
check "a split ends with status 0" 0 "$clip_status"
check "the clipboard's text split as zelk-split --keep-markup splits it" "$split_post" "$(clipboard)"
check "and it stays after the program ended (another program reads it)" "$split_post" \
    "$(xclip -o -selection clipboard)"

run_clip --join --database Zelk.dll
check "--join reads it back" "$post" "$(clipboard)"

# A text whose every varied way reads back (not so of every text: 让's
# 言上 reads as the two characters).
thanks='@王五 谢谢你的帮助，精神好 #话题# [微笑]'
put "$thanks"
run_clip --vary --separator '|' --database Zelk.dll
varied=$(clipboard)
check "--vary --separator's split reads back" "$thanks" \
    "$("$split" --join --keep-markup --separator '|' --database Zelk.dll -- "$varied" | tr -d '\r')"

put "abc 123 :)"
run_telling --database Zelk.dll
check "text with nothing to split is left as it was" "abc 123 :)" "$left"
check "and a box says so" "剪贴板里没有可以拆分的字，保持原样。" "$told"
check "status 0" 0 "$clip_status"

"$helper" clipboard-empty
run_telling --database Zelk.dll
check "an empty clipboard stays empty" "" "$left"
check "and a box says to copy first" "剪贴板里没有文字：请先复制要拆分的文字。" "$told"
check "status 1" 1 "$clip_status"

printf 'no database' > damaged.dll
put "$post"
run_telling --database damaged.dll
check "a damaged database leaves the clipboard" "$post" "$left"
check "and a box says it failed" yes "$([[ $told == 拆分剪贴板失败：* ]] && echo yes)"
check "status 1" 1 "$clip_status"

report
