#!/usr/bin/env bash
# zelk-clip on an X display (run by with_window_manager.sh): the clipboard's
# text split as zelk-split --keep-markup splits it and read back with
# --join, the result still served after the command has ended and given up
# once another program takes the clipboard, an empty clipboard and text
# with nothing to split left as they were, and each said in a notification
# (a notify-send of the test's own on PATH writes what it is given).
#   clip_test.sh ZELK_CLIP ZELK_SPLIT ZELK_DICT
set -u
source "$(dirname "$0")/../lib/check.sh"
clip=$1
split=$2
dict=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$dict" create --database Zelk.dll 2> /dev/null
mkdir bin
cat > bin/notify-send << 'NOTIFY'
#!/bin/sh
for message; do :; done
printf '%s\n' "$message" >> "$NOTIFIED"
NOTIFY
chmod +x bin/notify-send
export PATH="$work/bin:$PATH" NOTIFIED="$work/notified.txt" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
: > "$NOTIFIED"

# xclip serves what it is given in the background. Its command may return
# before the server it leaves owns the clipboard (a zelk-clip run at once
# was seen answered by the owner before), which may then take the clipboard
# from the next program. A put waits until the clipboard gives what it put
# there, which only the new owner can give: a text that the clipboard
# already holds is first replaced by another.
clipboard() { xclip -selection clipboard -o 2> /dev/null; }
own() {
    printf '%s' "$1" | xclip -selection clipboard -i
    until [[ $(clipboard) == "$1" ]]; do :; done
}
put() {
    [[ $(clipboard) == "$1" ]] && own "(the clipboard changing hands)"
    own "$1"
}
# Held by a program that serves it empty.
empty_clipboard() { put ""; }
notified() { tail -n 1 "$NOTIFIED"; }

post='回复@李明明：请让精神好，骆驼 #今日话题# [微笑] https://例子.中国/路径?q=好 谢谢'
split_post=$("$split" --keep-markup --database Zelk.dll -- "$post")
# The split is served by zelk-clip's own process after the command ended;
# it lets go once another program takes the clipboard. Its end is seen as an
# event: it holds the writing end of a FIFO (fd 7, inherited), whose reader
# ends once no writer is left.
mkfifo served
cat served > /dev/null &
reader=$!
put "$post"
"$clip" --database Zelk.dll 7> served
check "a split ends with status 0" 0 $?
check "the clipboard's text split as zelk-split --keep-markup splits it" "$split_post" "$(clipboard)"
check "nothing said when all went well" "" "$(notified)"
check "zelk-clip serves the clipboard after the command ended" serving \
    "$(kill -0 "$reader" 2> /dev/null && echo serving)"
put "another text"
wait "$reader"
check "it ended once another program took the clipboard" "another text" "$(clipboard)"

put "$split_post"
"$clip" --join --database Zelk.dll
check "--join reads the split back" "$post" "$(clipboard)"

put "$post"
"$clip" --separator '|' --database Zelk.dll
check "--separator as zelk-split's" \
    "$("$split" --keep-markup --separator '|' --database Zelk.dll -- "$post")" "$(clipboard)"
"$clip" --join --separator '|' --database Zelk.dll
check "read back with the separator" "$post" "$(clipboard)"

# A text whose every varied way reads back (not so of every text: 让's
# 言上 reads as the two characters).
thanks='@王五 谢谢你的帮助，精神好 #话题# [微笑]'
put "$thanks"
"$clip" --vary --database Zelk.dll
varied=$(clipboard)
check "--vary writes a split" yes "$([[ $varied != "$thanks" ]] && echo yes)"
check "--vary's split reads back" "$thanks" \
    "$("$split" --join --keep-markup --database Zelk.dll -- "$varied")"

put "$post"
"$clip" --with structures --database Zelk.dll
check "--with SET as zelk-split's" \
    "$("$split" --keep-markup --with structures --database Zelk.dll -- "$post")" "$(clipboard)"

put "abc 123 :)"
"$clip" --database Zelk.dll
check "text with nothing to split: status 0" 0 $?
check "text with nothing to split is left as it was" "abc 123 :)" "$(clipboard)"
check "and the user is told" "剪贴板里没有可以拆分的字，保持原样。" "$(notified)"

empty_clipboard
"$clip" --database Zelk.dll
check "an empty clipboard: status 1" 1 $?
check "an empty clipboard stays empty" "" "$(clipboard)"
check "and the user is told to copy first" "剪贴板里没有文字：请先复制要拆分的文字。" "$(notified)"

printf 'no database' > damaged.dll
put "$post"
"$clip" --database damaged.dll 2> /dev/null
check "a damaged database: status 1" 1 $?
check "the clipboard is left as it was" "$post" "$(clipboard)"
check "the failure is told" yes "$([[ $(notified) == 拆分剪贴板失败：* ]] && echo yes)"

"$clip" --bogus 2> /dev/null
check "a mistake in the command line: status 2" 2 $?
check "and it is told too" "unknown option --bogus (zelk-clip --help)" "$(notified)"

report
