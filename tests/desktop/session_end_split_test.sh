#!/usr/bin/env bash
# The real program under a window manager: the session ends (SIGTERM) while a
# long split runs. The split's read of the database ends, the sentence is
# stored at once, the split stops, and the exit status is that of the real
# store.
# usage: with_window_manager.sh session_end_split_test.sh ZELK ZELK_DICT RUN_SQL
set -u
zelk=$(realpath "$1")
dict=$(realpath "$2")
run_sql=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:9"

# Splits 1,500,000 characters, and sends SIGTERM once the split runs (the
# program holds its read lock on the database). A reader may
# hold the file meanwhile (holding: yes), until the program has ended,
# however long a loaded machine makes the split.
# Whether the process holds a read lock on Zelk.dll, as a reading
# transaction does.
reading() {
    awk -v pid="$1" -v file=":$(stat -c %i Zelk.dll)\$" \
        '$5 == pid && $4 == "READ" && $6 ~ file { found = 1 } END { exit !found }' /proc/locks
}
split_then_terminate() {
    local holding=$1 holder=""
    rm -f Zelk.dll zelk.log
    "$dict" create 2>/dev/null
    "$run_sql" Zelk.dll "update sv set val = replace(hex(zeroblob(300000)), '00', '请让精神好')"
    "$zelk" > zelk.log 2>&1 &
    local pid=$! wid=""
    # The window is mapped once it has read the sentence.
    until [[ -n $wid ]]; do
        wid=$(xdotool search --onlyvisible --name "澄墨 - 拆字工具" 2>/dev/null | head -1)
        [[ -n $wid ]] || sleep 0.1
    done
    "$run_sql" Zelk.dll "update sv set val = 'changed behind its back'"
    if [[ $holding == yes ]]; then
        rm -f reader-in && mkfifo reader-in
        "$run_sql" --hold Zelk.dll "begin; select 'holding' from sv;" < reader-in > holder.out & holder=$!
        exec 9> reader-in
        until [[ -s holder.out ]]; do sleep 0.05; done
    fi
    xdotool key --window "$wid" Tab space   # 拆分 comes after 关闭, which has the focus
    until reading "$pid"; do sleep 0.05; done
    kill -TERM "$pid"
    wait "$pid"
    echo "exit $?"
    if [[ -n $holder ]]; then exec 9>&-; wait "$holder"; fi
    grep '^zelk:' zelk.log
}

check "stored during the split, status 0" "exit 0" "$(split_then_terminate no)"
stored_length() { "$run_sql" Zelk.dll "select length(val) from sv where oid = 1"; }
check "the whole sentence was stored" 1500000 "$(stored_length)"
check "a store that cannot commit is reported, status 1" \
    $'exit 1\nzelk: the sentence could not be stored: The database file \''"$work"$'/Zelk.dll\' is in use by another process.' \
    "$(split_then_terminate yes)"
check "nothing was stored" 23 "$(stored_length)"
report
