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
# A window shown before the window manager runs is never framed, nor one
# whose program started before it said what it supports (Qt reads that
# once). Waited for, however long a loaded machine takes (CTest's limit
# ends a real hang), until openbox lists the windows it manages, the last
# of what it says as it starts: xprop -spy says the root window's
# properties as they are and again at each change, a line each.
coproc spy { exec stdbuf -oL xprop -root -spy 2>/dev/null; }
while read -r line <&"${spy[0]}"; do
    [[ $line == _NET_CLIENT_LIST\(* ]] && break
done
kill "$spy_PID" 2>/dev/null
"$@"
status=$?
kill $wm 2>/dev/null
exit $status
