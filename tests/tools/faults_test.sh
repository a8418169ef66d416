#!/usr/bin/env bash
# The command-line tools against faults: closed standard streams, targets
# that are no files, a database replaced or locked while it is written, files
# with a schema of their own, and statements that never end.
# usage: faults_test.sh ZELK_DICT ZELK_SPLIT RUN_SQL
set -u
dict=$(realpath "$1")
split=$(realpath "$2")
run_sql=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir
"$dict" create 2>/dev/null
count() { "$dict" export --database "${1:-Zelk.dll}" | grep -c .; }
full=$(count)

# --- Closed and failing standard streams -------------------------------------
if not_on_windows "closed standard input in zelk-dict" "$wine_closed_streams"; then
    "$dict" import --replace - <&- 2>err; status=$?
    check "closed standard input fails" "1:zelk-dict: cannot read standard input: it is closed" "$status:$(cat err)"
    check "closed standard input changes nothing" "$full" "$(count)"
fi
"$dict" import --replace - < /dev/null 2>err; status=$?
check "emptying import needs --force" 1 "$status"
check "emptying import message" \
    "zelk-dict: standard input holds no entries, and --replace would leave the dictionary empty; nothing was changed. Add --force to empty it." \
    "$(cat err)"
check "emptying import changed nothing" "$full" "$(count)"
if not_on_windows "closed standard input" "$wine_closed_streams"; then
    "$split" --file - <&- 2>err; check "closed standard input in zelk-split" 1 $?
fi
for tool in "$dict" "$split"; do
    name=$(basename "$tool")
    "$tool" --help > /dev/full 2>/dev/null; check "$name --help on a full disk" 1 $?
    if not_on_windows "$name --help with standard output closed" "$wine_closed_streams"; then
        "$tool" --help >&- 2>/dev/null; check "$name --help with standard output closed" 1 $?
    fi
    check "$name --version" "$name 1.0.0" "$("$tool" --version)"
done
"$split" --frobnicate 2>err; status=$?
check "usage mistake" $'2:zelk-split: unknown option --frobnicate\nTry \'zelk-split --help\' for more information.' \
    "$status:$(cat err)"

# A split whose output fills the disk: the fault of the thread that writes
# the output, said once, and the run fails.
"$dict" create --database split-full.dll 2>/dev/null
python3 -c 'print("请让精神好" * 200000)' > long.txt
"$split" --database split-full.dll --file long.txt > /dev/full 2>err; status=$?
check "a split to a full disk fails" 1 "$status"
if not_on_windows "the reason of a full standard output" "wine words the system's reason its own way"; then
    check "and says so once" "zelk-split: cannot write standard output: No space left on device" "$(cat err)"
fi
rm -f split-full.dll long.txt

# Out of file descriptors: the reason, not a missing conversion.
# (The descriptors the shell holds beyond the standard three are closed first.)
if not_on_windows "no file descriptor left" "Windows converts code pages without opening files; the limit is Linux's"; then
    out=$(python3 -c '
import os, resource, sys
os.closerange(3, 1024)
resource.setrlimit(resource.RLIMIT_NOFILE, (4, 4))
os.execv(sys.argv[1], sys.argv[1:])' "$dict" find 女 子 2>&1 > /dev/null)
    check "no file descriptor left" \
        "zelk-dict: Code page conversion from UTF-16LE to CP936 could not start: Too many open files" "$out"
fi

# A disk that fills up while a database is made: the reason and the file.
(ulimit -f 64; trap '' XFSZ; "$dict" create --database filled.dll 2>err); status=$?
check "a full disk fails create" 1 "$status"
if not_on_windows "the reason of a full disk" "wine reports Linux's file size limit as a failing device"; then
    check "and names the file and the reason" "yes" \
        "$(grep -q "^zelk-dict: Cannot create 'filled.dll': Disk I/O error on the database file '.*filled.dll.new-[0-9-]*': File too large.$" err && echo yes || cat err)"
fi
check "nothing is left of it" "" "$(ls -A | grep filled || true)"
"$dict" create --database counted.dll 2>err
check "create counts what the file holds" "$(count counted.dll)" "$(sed -n 's/.* with \([0-9]*\) entries$/\1/p' err)"

# The join model: named by --model, or found beside the program; a plain
# split never opens it.
# (A Windows program under test is a runner beside its .exe: both go.)
mkdir -p lonely/bin && cp "$split" lonely/bin/
[[ -e $split.exe ]] && cp "$split.exe" lonely/bin/
installed=share/zelk
[[ ${ZELK_TEST_SYSTEM:-} == windows ]] && installed=bin  # beside the programs
check "a plain split needs no model" "女子" "$(lonely/bin/zelk-split 好)"
lonely/bin/zelk-split --join 女子 2>err; status=$?
check "a join without its model" \
    "1:zelk-split: the join model is missing (looked for '$work/lonely/$installed/join-model.bin', '$work/lonely/data/join-model.bin'); install it, or name one with --model" \
    "$status:$(cat err)"
printf 'ZELKJOIN and nothing more' > cut.bin
"$split" --join --model cut.bin 女子 2>err; status=$?
check "a model cut short" "1:zelk-split: the join model 'cut.bin' is cut short; build or install it again" "$status:$(cat err)"
"$split" --join --model "$work" 女子 2>err; status=$?
check "a folder as the model" "1:zelk-split: cannot read the join model '$work': Is a directory" "$status:$(cat err)"

# --- Export targets that are no files ----------------------------------------
"$dict" export > backup.tsv
if not_on_windows "export targets that are no files" "FIFOs, devices, sockets and Unix links are Linux's; wine shows them as plain files"; then
    mkfifo fifo
    timeout 10 "$dict" export fifo 2>err; status=$?
    check "export onto a FIFO refused" "1" "$status"
    check "export onto a FIFO message" \
        "zelk-dict: 'fifo' is a FIFO (a pipe), not a file; nothing was written. Name '-' to write to standard output." \
        "$(cat err)"
    ln -s /dev/null devlink
    "$dict" export devlink 2>err; status=$?
    check "export onto a device through a link refused" \
        "1:zelk-dict: 'devlink' is a device, not a file; nothing was written. Name '-' to write to standard output." \
        "$status:$(cat err)"
    check "the device link stays a link" "/dev/null" "$(readlink devlink)"
    if [[ $(id -u) -eq 0 ]]; then
        mknod devnull c 1 3
        "$dict" export devnull 2>/dev/null; check "export onto a device node refused" 1 $?
        check "the device node stays a device" "character special file" "$(stat -c %F devnull)"
    fi
    ln -s /proc/self/fd/1 stdout-link
    timeout 10 "$dict" export stdout-link 2>/dev/null | cat > /dev/null
    check "export onto a link to a pipe refused" "1" "${PIPESTATUS[0]}"
    python3 -c 'import socket; s = socket.socket(socket.AF_UNIX); s.bind("sock")'
    "$dict" export sock 2>/dev/null; check "export onto a socket refused" 1 $?
    mkdir -p saved && printf 'old\tbackup\n' > saved/real.tsv
    ln -s saved/real.tsv link.tsv
    "$dict" export link.tsv; check "export through a link" 0 $?
    check "the link stays a link" "saved/real.tsv" "$(readlink link.tsv)"
    check "the link's target was written" "$(sha256sum < backup.tsv)" "$(sha256sum < saved/real.tsv)"
    check "nothing left beside the target" "real.tsv" "$(ls -A saved)"
fi

# --- Left-overs of killed writers are removed; those of live ones stay --------
if not_on_windows "left-overs of killed writers" "the test's processes are Linux processes, whose ids Windows does not know"; then
    sleep infinity & alive=$!
    bash -c 'exit 0' & dead=$!; wait $dead
    touch ".backup.tsv.exp-$dead-1" ".backup.tsv.exp-$alive-2" "Zelk2.dll.new-$dead-3" "Zelk2.dll.new-$dead-3-journal"
    "$dict" export backup.tsv
    "$dict" create --database Zelk2.dll 2>/dev/null
    check "dead writers' left-overs removed, a live one's kept" ".backup.tsv.exp-$alive-2" \
        "$(ls -A | grep -E '\.exp-|\.new-')"
    kill $alive
fi

# --- A database replaced or locked while it is written -----------------------
python3 -c '
with open("big.tsv", "w") as f:
    for i in range(600000): f.write("k%d\tv%d\n" % (i, i))'
wait_for_journal() { until [[ -e $1-journal ]]; do sleep 0.05; done; }
"$dict" create --database t.dll 2>/dev/null
printf 'marker\tm\n' | "$dict" import --database t.dll - 2>/dev/null
# A writer in mid-change holds the file's write lock until the check is done.
mkfifo writer-in
"$run_sql" --hold t.dll "begin immediate; insert into chr12 values ('q', 'q');" < writer-in > holder.out & holder=$!
exec 9> writer-in
until [[ -s holder.out ]]; do sleep 0.05; done
"$dict" create --force --database t.dll 2>err; status=$?
check "create --force waits for no writer" \
    "1:zelk-dict: 't.dll' is being written by another process; it was left as it is. Try again when that has finished." \
    "$status:$(cat err)"
exec 9>&-
wait $holder
check "the database was left as it was" "$((full + 1))" "$(count t.dll)"

if not_on_windows "an import into a replaced file" "Windows lets no program replace a database that another has open; Linux's mv does it behind wine's back"; then
    "$dict" create --force --database t.dll 2>/dev/null
    "$dict" create --database restored.dll 2>/dev/null
    "$dict" import --database t.dll big.tsv 2>import.err & importer=$!
    wait_for_journal t.dll
    mv restored.dll t.dll
    wait $importer; status=$?
    check "an import into a replaced file fails" 1 "$status"
    check "and says so" "yes" "$(grep -q 'moved or replaced' import.err && echo yes || echo no)"
    check "the file now there is as it was" "$full" "$(count t.dll)"
fi

# --- A file with a schema of its own ----------------------------------------
"$dict" create --database hostile.dll 2>/dev/null
"$run_sql" hostile.dll "create trigger wipe after insert on chr12 begin delete from chr12 where rowid <> new.rowid; end;"
printf 'x\ty\n' | "$dict" import --database hostile.dll - 2>err
check "a trigger of the file does not run" "zelk-dict: 1 entry added, 0 changed" "$(cat err)"
check "no row lost to it" "$((full + 1))" "$(count hostile.dll)"
"$dict" create --force --database hostile.dll 2>/dev/null
"$run_sql" hostile.dll "drop table chr12; create table chr12 (chr1 text, chr2 text unique on conflict replace); insert into chr12 values ('好', '女子');"
printf '妤\t女子\n' | "$dict" import --database hostile.dll - 2>err; status=$?
check "a write that would replace another row fails" 1 "$status"
check "with the reason" "yes" "$(grep -q 'changed other rows of chr12' err && echo yes || echo no)"
check "the other row is kept" "好	女子" "$("$dict" export --database hostile.dll)"

# --- A statement that never ends --------------------------------------------
"$dict" create --database slow.dll 2>/dev/null
"$run_sql" slow.dll "drop table chr12; create view chr12 as with recursive r(n) as (select 1 union all select n + 1 from r) select cast(n as text) as chr1, 'y' as chr2 from r where n < 0;"
start=$(date +%s)
timeout 60 "$split" --database slow.dll 好 2>err; status=$?
check "a view that never ends is stopped" 1 "$status"
check "with a message" \
    "zelk-split: The database file '$work/slow.dll' gave no answer within 10 seconds, and the command was stopped: a table of it may be a view that does not end." \
    "$(cat err)"
check "after about the limit" "yes" "$([[ $(($(date +%s) - start)) -lt 30 ]] && echo yes || echo no)"

# --- What is no file, a damaged model, and a model changed under a join -------
if not_on_windows "FIFOs, devices and loops of links by name" "they are Linux's; wine shows them as plain files"; then
    timeout 10 "$split" --join --model fifo 女子 2>err < /dev/null; status=$?
    check "a FIFO as the model is refused at once" \
        "1:zelk-split: cannot read the join model 'fifo': it is no regular file (a FIFO or a device)" "$status:$(cat err)"
    timeout 10 "$split" --database fifo 好 2>err; status=$?
    check "a FIFO as the database is refused at once" \
        "1:zelk-split: '$work/fifo' is a FIFO (a pipe), not a database file." "$status:$(cat err)"
    "$split" --database /dev/null 好 2>err; status=$?
    check "a device as the database is named" "1:zelk-split: '/dev/null' is a device, not a database file." \
        "$status:$(cat err)"
    ln -s loop-b loop-a && ln -s loop-a loop-b
    "$dict" export --database loop-a 2>err; status=$?
    check "a loop of links as the database is named" \
        "1:zelk-dict: Cannot open '$work/loop-a': Too many levels of symbolic links." "$status:$(cat err)"
fi
cp "$(dirname "$split")/../data/join-model.bin" model.bin
not_refused=""
for k in $(seq 0 36); do
    python3 -c '
import sys
data = bytearray(open("model.bin", "rb").read())
at = int(sys.argv[1]) * (len(data) - 1) // 36
data[at] ^= 0x40
open("damaged.bin", "wb").write(data)
open("cut.bin", "wb").write(data[:at] if at else b"")' "$k"
    for model in damaged.bin cut.bin; do
        # The program is deterministic: an outcome that a second run does
        # not repeat was the system's (wine under load), and is shown.
        for run in first second; do
            "$split" --join --model "$model" 女子 > /dev/null 2>err; status=$?
            [[ $status -eq 1 ]] && grep -q "^zelk-split: the join model '$model' " err && break
            outcome="$model at place $k: $status: $(head -c 300 err)"
            [[ $run == second ]] && not_refused+="$outcome"$'\n' || echo "NOTE run again: $outcome"
        done
    done
done
check "a model changed or cut at 37 places is refused by name every time" "" "$not_refused"
# Read whole before the input: emptying the file under a running join
# neither kills it nor changes what it reads.
if not_on_windows "a model emptied under a running join" "the input is a FIFO, which wine shows as a plain file"; then
    cp model.bin shrinking.bin
    mkfifo input
    "$split" --join --model shrinking.bin --file input > joined.out 2> joined.err & joiner=$!
    # The FIFO opens once the join opens its input, after its model, however
    # long that takes; a join that ends before it lets the writer go.
    bash -c 'exec 3> input; : > shrinking.bin; printf "女子木木\n" >&3' & writer=$!
    wait $joiner; status=$?
    kill $writer 2> /dev/null; wait $writer 2> /dev/null
    check "a model emptied under a running join" "0:好林:" "$status:$(cat joined.out):$(cat joined.err)"
fi

# --- Long runs and long forms, in bounded memory -------------------------------
python3 -c 'import sys; sys.stdout.write("女子木木" * 1500000)' > run.txt
if not_on_windows "long runs in bounded memory" "wine cannot start under a limit on address space"; then
    (ulimit -v 500000; "$split" --join --file run.txt > run.out 2> run.err); status=$?
    check "a run of 6 million code units with no place to cut joins in bounded memory" "0:" \
        "$status:$(cat run.err)"
    check "and reads back whole" "好林好林" "$(head -c 12 run.out)"
    check "every piece of it" 9000000 "$(wc -c < run.out)"
    python3 -c 'print("好" * 10000)' > marks.txt
    (ulimit -v 400000; "$split" --mark "{p}$(printf '%*s' 100000 '')" --file marks.txt | wc -c > marked.count); status=$?
    check "a long mark format is written as it is made" "0:1000060001" "$status:$(cat marked.count)"
fi

# --- Separators that could not be read back, options after -- ----------------
"$split" --join --separator $'\n' 女子 2>err; status=$?
check "a line break as the join's separator is refused" \
    $'2:zelk-split: --join needs a separator without a line break in it\nTry \'zelk-split --help\' for more information.' \
    "$status:$(cat err)"
out=$("$split" --separator $'\r\n' 好的 2>err); status=$?
check "a split with one is written, with a warning" "0:女子"$'\r\n'"白勺" "$status:$out"
check "the warning" \
    "zelk-split: warning: text split with this separator cannot be read back (--join needs a separator without a line break in it)" \
    "$(cat err)"
"$dict" find -- -x > /dev/null 2>err; status=$?
check "zelk-dict takes -- before a part that starts with -" \
    "1:zelk-dict: no character of the dictionary is written with -x" "$status:$(cat err)"
report
