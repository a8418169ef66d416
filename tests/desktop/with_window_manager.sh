#!/usr/bin/env bash
# Runs a command on a virtual X display with a real window manager (openbox),
# as the program meets a desktop: usage: with_window_manager.sh COMMAND [ARG]...
set -u
if [[ -z ${ZELK_WM_DISPLAY:-} ]]; then
    export ZELK_WM_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
openbox > /dev/null 2>&1 &
wm=$!
# A window shown before the window manager runs is never framed: wait for
# it, however long a loaded machine takes (CTest's limit ends a real hang).
# It names the frame extents among what it supports a moment after it
# names itself; Qt reads that list once, as the program starts, and
# measures frames by it.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window &&
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS; do sleep 0.1; done
"$@"
status=$?
kill $wm 2>/dev/null
exit $status
