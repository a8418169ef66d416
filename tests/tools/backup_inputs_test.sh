#!/usr/bin/env bash
# Backups and inputs: an export restored gives back the table it was made
# of (rows that share a key, bytes that are no UTF-8), a backup that could
# not be restored is never reported as made; input files that are no files,
# standard input asked for twice, word lists as people write them, and a
# database of another SQLCipher's default settings.
# usage: backup_inputs_test.sh ZELK_DICT ZELK_SPLIT RUN_SQL
set -u
dict=$(realpath "$1")
split=$(realpath "$2")
run_sql=$(realpath "$3")
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir
"$dict" create 2>/dev/null
rows() { "$run_sql" Zelk.dll "select typeof(chr1), hex(chr1), typeof(chr2), hex(chr2) from chr12 order by _rowid_"; }

# --- A restore gives back the table ------------------------------------------
"$dict" import --replace --force - < /dev/null 2>/dev/null
"$run_sql" Zelk.dll "insert into chr12 values ('好', '女子'), ('好', 'DUP'), ('A', 'upper'),
    ('a', 'lower'), ('林', x'ff00fe'), (x'ff41', '坏'), (null, 'no key'), ('', 'empty key'),
    (x'E5A5BD', 'blob key'), (char(65279) || '好', 'bomfirst'), ('号', char(65279) || '口'),
    ('好', '女' || char(13) || '子');"
before=$(rows | grep -av $'^null\|^text\t\t')
"$dict" export backup.tsv 2>err; status=$?
check "an export with rows no lookup reaches is made" 0 "$status"
check "and says what it left out" \
    "zelk-dict: warning: 2 rows without a key (null or empty) left out: no lookup can reach them" \
    "$(cat err)"
check "bytes that are no UTF-8 are escaped, a blob marked as one" \
    $'林\t\\B\\xff\\0\\xfe\n\\B\\xffA\t坏' "$(grep -a 'xff' backup.tsv)"
check "a key's leading U+FEFF is written as its bytes" $'\\xef\\xbb\\xbf好\tbomfirst' \
    "$(grep -a 'bomfirst' backup.tsv)"
for through in file pipe; do
    if [[ $through == file ]]; then
        "$dict" import --replace --force backup.tsv 2>err
    else
        "$dict" import --replace --force - < backup.tsv 2>err
    fi
    check "the restore from a $through adds every line" "zelk-dict: 10 entries added, 0 changed" "$(cat err)"
    check "and gives back every row, in order, each cell of its kind" "$before" "$(rows)"
    check "好 still splits as its first row says" "女子" "$("$split" 好)"
done
printf '好\t女\r子\n' > cr.tsv
"$dict" import cr.tsv 2>err; status=$?
check "a bare carriage return in a field is named" \
    "1:zelk-dict: cr.tsv:1: the replacement holds a carriage return (write one in a field as \\r)" \
    "$status:$(cat err)"
# A million rows for one key come back whole.
"$run_sql" Zelk.dll "delete from chr12; with recursive n(i) as (select 1 union all select i + 1
    from n where i < 1000000) insert into chr12 select '好', 'x' || i from n;"
"$dict" export big.tsv 2>/dev/null && "$dict" import --replace --force big.tsv 2>/dev/null
check "a million rows of one key survive a restore" "1000000|x1|x1000000" \
    "$("$run_sql" Zelk.dll "select count(*) || '|' || min(chr2) || '|' ||
        (select chr2 from chr12 order by _rowid_ desc limit 1) from chr12" | tr -d '\r')"
check "the merging import keeps its rules" "zelk-dict: 0 entries added, 1 changed; 1 line named a key again (the last line for a key counts)" \
    "$(printf '好\tA\n好\tB\n' | "$dict" import --replace-keys - 2>&1)"
"$dict" create --force 2>/dev/null

# --- Input files that are no files --------------------------------------------
if not_on_windows "devices and FIFOs by name" "wine has neither /dev/zero nor FIFOs"; then
    "$split" --only-file /dev/zero 好 2>err; status=$?
    check "a device as a word list" "1:zelk-split: cannot read '/dev/zero': it is a device, not a file" \
        "$status:$(head -1 err)"
    "$dict" import /dev/urandom 2>err; status=$?
    check "a device to import" "1:zelk-dict: cannot read '/dev/urandom': it is a device, not a file" \
        "$status:$(cat err)"
    "$split" --file /dev/zero 2>err; status=$?
    check "a device as text" "1:zelk-split: cannot read '/dev/zero': it is a device, not a file" \
        "$status:$(cat err)"
    mkfifo fifo
    "$dict" import fifo 2>err; status=$?
    check "a FIFO that nothing writes to" "1:zelk-dict: cannot read 'fifo': it is a FIFO that nothing writes to" \
        "$status:$(cat err)"
    check "a pipe with a writer is read" "女子" "$("$split" --file <(printf 好))"
    check "a word list from a pipe" "米青礻申好" "$("$split" --only-file <(printf '精神\n') 精神好)"
    # An endless pipe is read until the bound, never until memory ends.
    (ulimit -v 2000000; "$split" --only-file <(cat /dev/zero) 好 2>err); status=$?
    check "an endless word list stops at the bound" \
        "1:zelk-split: '/dev/fd/63' is larger than 512 MiB, more than any dictionary or word list; nothing was read" \
        "$status:$(sed 's|/dev/fd/[0-9]*|/dev/fd/63|' err | head -1)"
fi

# --- Standard input is read once -------------------------------------------------
out=$(printf '精神\n' | "$split" --only-file - 2>err); status=$?
check "a list and the text both from standard input" \
    "2::zelk-split: standard input can be read once: give the text as arguments or with --file, or the word list as a file" \
    "$status:$out:$(head -1 err)"
check "the list from standard input, the text as an argument" "米青礻申好" \
    "$(printf '精神\n' | "$split" --only-file - 精神好)"
printf '好\n' > text.txt
check "the list from standard input, the text from a file" "女子" \
    "$(printf '好\n' | "$split" --only-file - --file text.txt)"
"$split" --file - --file - < /dev/null 2>err; check "standard input twice as text" 2 $?

# --- Word lists as people write them -----------------------------------------------
printf '\xEF\xBB\xBF精神\r阴阳\r\n 骆驼 \n\xEF\xBB\xBF好人\n精神病 100 n\n  # comment\nabc\n' > words.txt
"$split" --only-file words.txt 精神阴阳骆驼好人 > out 2>err; status=$?
check "CR, CR LF and LF end lines; blanks around a word go" "0:米青礻申阝月阝日马各马它好人" "$status:$(cat out)"
check "lines that match nothing are named" \
    "zelk-split: warning: words.txt:4: --only: the line '﻿好人' has a blank or a byte-order mark inside a word; the line is skipped
zelk-split: warning: words.txt:5: --only: the line '精神病 100 n' has a blank or a byte-order mark inside a word; the line is skipped
zelk-split: warning: words.txt:7: --only: the word 'abc' has no Chinese character; the line is skipped" \
    "$(cat err)"

# --- A long word costs what a short one does -----------------------------------------
python3 -c 'print("好" * 100000)' > long.txt
python3 -c 'print("好" * 300000)' > text.txt
check "a word of 100,000 characters is found in 300,000" 600000 \
    "$("$split" --only-file long.txt --file text.txt | tr -d '\n' | wc -m)"

# --- What Windows says ---------------------------------------------------------------
if not_on_linux "the database by other spellings, a closed pipe, files held, odd arguments" \
    "the checks of the Windows programs' own paths and reasons"; then
    helper=$(dirname "$run_sql")/zelk-test-helper
    database=$(winepath -w "$work/Zelk.dll" 2> /dev/null)
    for spelling in "\\\\?\\$database" "\\\\.\\$database" "\\??\\$database"; do
        "$dict" export --force "$spelling" 2>err; status=$?
        check "export onto the database as $spelling is refused" "1:yes" \
            "$status:$(grep -q 'is the database being exported; nothing was written' err && echo yes || cat err)"
    done
    # The same file under C: and under Z:, through the prefix's drive.
    mkdir -p "$WINEPREFIX/drive_c/zelk-test" && cp Zelk.dll "$WINEPREFIX/drive_c/zelk-test/"
    "$dict" export --database 'C:\zelk-test\Zelk.dll' --force \
        "$(winepath -w "$WINEPREFIX/drive_c/zelk-test/Zelk.dll" 2> /dev/null)" 2>err; status=$?
    check "and as the same file on another drive" "1:yes" \
        "$status:$(grep -q 'is the database being exported' err && echo yes || cat err)"
    check "which is left whole" "女子" "$("$split" --database "$WINEPREFIX/drive_c/zelk-test/Zelk.dll" 好)"

    "$dict" export - 2>err | head -1 > /dev/null
    check "a reader that closed the pipe" "zelk-dict: cannot write standard output: Broken pipe" "$(cat err)"

    mkfifo held-in && printf '好\t女子\n' > held.tsv
    "$helper" hold Zelk.dll < held-in > holding & exec 8> held-in
    until [[ -s holding ]]; do sleep 0.1; done
    "$split" 好 2>err
    check "a database another program holds" \
        "zelk-split: Could not open file '$work/Zelk.dll': another program has it open without sharing it." "$(cat err)"
    exec 8>&-; wait
    "$helper" hold held.tsv < held-in > holding2 & exec 8> held-in
    until [[ -s holding2 ]]; do sleep 0.1; done
    "$dict" import held.tsv 2>err
    check "a file to import another program holds" \
        "zelk-dict: cannot open 'held.tsv': another program has it open without sharing it" "$(cat err)"
    exec 8>&-; wait

    out=$("$helper" run "$(winepath -w "$split.exe" 2> /dev/null)" '好\uD800' 2>err)
    check "an argument with a lone surrogate is split" "女子�" "$out"
    check "and said" "zelk-split: warning: argument 1 holds a lone surrogate, which no text can carry; it is read as U+FFFD" \
        "$(cat err)"
fi

# --- Another SQLCipher's default settings ---------------------------------------------
if not_on_linux "a database of SQLCipher 4's defaults" \
    "Debian's SQLCipher 3.4.1 neither writes nor reads SQLCipher 4's settings"; then
    "$run_sql" --sqlcipher-defaults four.dll "create table chr12 (chr1, chr2); create table sv (oid, val);"
    "$split" --database four.dll 好 2>err; status=$?
    check "is named, with how to convert it" "1:yes" \
        "$status:$(grep -q "^zelk-split: The database '.*four.dll' was written with SQLCipher 4's default settings, which this program does not use" err && echo yes || cat err)"
    printf 'x%.0s' $(seq 4096) > garbage.dll
    "$split" --database garbage.dll 好 2>err
    check "a file of neither settings keeps the old words" "zelk-split: Not a valid password for the database '$work/garbage.dll'." "$(cat err)"
fi
report
