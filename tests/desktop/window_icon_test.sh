#!/usr/bin/env bash
# The real program under a window manager: the window carries the program's
# own icon (_NET_WM_ICON), pixel for pixel the 32 x 32 picture it ships.
# usage: with_window_manager.sh window_icon_test.sh ZELK ZELK_DICT ICON_32_PNG
set -u
zelk=$(realpath "$1")
dict=$(realpath "$2")
icon=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:9"
"$dict" create 2> /dev/null
"$zelk" > zelk.log 2>&1 &
pid=$!
# Waits until the window is there with an icon, or the program has ended.
wid=""
until [[ -n $wid ]] && xprop -id "$wid" _NET_WM_ICON 2> /dev/null | grep -q 'Icon ('; do
    kill -0 "$pid" 2> /dev/null || { cat zelk.log; break; }
    wid=$(xdotool search --name "澄墨 - 拆字工具" 2> /dev/null | head -1)
    sleep 0.1
done
# The window's 32 x 32 icon as ARGB numbers, against the PNG's pixels.
xprop -id "$wid" -notype 32c _NET_WM_ICON > icon.txt
convert "$icon" -depth 8 rgba:- > icon.rgba
check "the window shows the program's 32 x 32 icon" "yes" "$(python3 - icon.txt icon.rgba <<'PY'
import sys
numbers = [int(n) for n in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
icons, at = {}, 0
while at + 2 <= len(numbers):
    w, h = numbers[at], numbers[at + 1]
    icons[(w, h)] = numbers[at + 2:at + 2 + w * h]
    at += 2 + w * h
raw = open(sys.argv[2], "rb").read()
want = [(raw[i + 3] << 24) | (raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 4)]
# A pixel that is wholly transparent has no colour to compare.
same = lambda a, b: a == b or (a >> 24 == 0 and b >> 24 == 0)
got = icons.get((32, 32), [])
differ = sum(not same(a, b) for a, b in zip(got, want)) if len(got) == len(want) else len(want)
print("yes" if differ == 0 else f"no: sizes {sorted(icons)}, {differ} pixels differ")
PY
)"
kill "$pid" 2> /dev/null
wait "$pid"
report
