#!/usr/bin/env bash
# End-to-end checks of the command-line tools: zelk-dict and zelk-split.
# usage: cli_test.sh ZELK_DICT ZELK_SPLIT
set -u
dict=$(realpath "$1")
split=$(realpath "$2")
data=$(dirname "$(realpath "$0")")/../../data
source "$(dirname "$(realpath "$0")")/../lib/check.sh"
enter_work_dir

# Without a database: an error on standard error, nothing on standard output.
out=$("$split" 好 2>err); status=$?
check "missing database status" 1 "$status"
check "missing database output" "" "$out"
check "missing database message" "zelk-split: Could not find file '$work/Zelk.dll'." "$(cat err)"
check "no file created" "no" "$([[ -e Zelk.dll ]] && echo yes || echo no)"

"$dict" create 2>/dev/null; check "create" 0 $?
"$dict" create 2>err; status=$?
check "create refuses to overwrite" 1 "$status"
check "create refusal message" "zelk-dict: 'Zelk.dll' already exists; it was left as it is." "$(cat err)"
"$dict" create --force 2>/dev/null; check "create --force" 0 $?
# What zelk-split builds in to read back while a database opens: a new
# database's entries, as the build composed them.
"$dict" export > new.tsv 2>/dev/null
check "a new database holds the entries zelk-split builds in" same \
    "$(cmp -s new.tsv "$(dirname "$split")/../data/new-database.tsv" && echo same || echo differs)"

check "initial sentence" "扌斥工力，阝月阝日，讠青讠上米青礻申女子，马各马它，又隹扌足犭句" \
    "$("$split" 拆功，阴阳，请让精神好，骆驼，难捉狗)"
check "one line per argument" $'女子\n木木' "$("$split" 好 林)"
check "text after --" "-x" "$("$split" -- -x)"

# Standard input and files, through the memory and the per-character paths.
python3 - > text.txt <<'PY'
import random
random.seed(7305)
keys = "拆功阴阳请让精神好骆驼难捉狗能林明aAzZ'\" ，。\n𠮷"
print("".join(random.choice(keys) if random.random() < .6 else chr(0x4E00 + random.randrange(20000))
              for _ in range(200000)), end="")
PY
"$dict" import - 2>/dev/null <<'TSV'
a	[a]
Z	[Z]
'	[quote]
𠮷	士口
TSV
out=$(printf 'a\t[kept?]\n' | "$dict" import - 2>&1)
check "import keeps a key's entry" \
    "zelk-dict: 0 entries added, 0 changed, 1 kept as they were (their keys have entries; --replace-keys changes them)" \
    "$out"
out=$(printf 'a\t[second a]\n' | "$dict" import --replace-keys - 2>&1)
check "import --replace-keys changes it" "zelk-dict: 0 entries added, 1 changed" "$out"
"$split" < text.txt > memory.out; check "stdin split" 0 $?
"$split" --per-char --file text.txt > perchar.out; check "per-char split" 0 $?
check "memory and per-character paths agree" "$(sha256sum < perchar.out)" "$(sha256sum < memory.out)"
check "output is not empty" "yes" "$([[ -s memory.out ]] && echo yes || echo no)"
check "letters in other case" "[second a][second a][Z][Z][quote]士口" "$("$split" aAzZ"'"𠮷)"

# Export, then import into an empty database: the same dictionary.
"$dict" export > exported.tsv; check "export" 0 $?
"$dict" create --empty --database copy.dll 2>/dev/null
"$dict" import --database copy.dll exported.tsv 2>/dev/null; check "import" 0 $?
check "export round trip" "$(sha256sum < exported.tsv)" \
    "$("$dict" export --database copy.dll | sha256sum)"
check "entry count" "$(grep -c . exported.tsv)" "$("$dict" export --database copy.dll | grep -c .)"

# Export never writes over the database it reads, nor over a file that is not
# text, and replaces a backup only whole.
db_sum=$(sha256sum < Zelk.dll)
ln -s Zelk.dll link.dll
"$dict" export Zelk.dll 2>err; status=$?
check "export onto the database refused" 1 "$status"
check "export onto the database message" \
    "zelk-dict: 'Zelk.dll' is the database being exported; nothing was written. Name another file for the export." \
    "$(cat err)"
"$dict" export --force --database link.dll ./Zelk.dll 2>/dev/null
check "export onto the database through a link refused, also forced" 1 $?
cp copy.dll other.dll
"$dict" export other.dll 2>err; status=$?
check "export onto another database refused" 1 "$status"
check "export onto another database message" \
    "zelk-dict: 'other.dll' exists and is not a text file (it may be a database); nothing was written. Use --force to replace it." \
    "$(cat err)"
check "database intact" "$db_sum" "$(sha256sum < Zelk.dll)"
check "other database intact" "$(sha256sum < copy.dll)" "$(sha256sum < other.dll)"
"$dict" export --force other.dll 2>/dev/null; check "forced export over a database" 0 $?
check "forced export wrote the text" "$(sha256sum < exported.tsv)" "$(sha256sum < other.dll)"
printf 'old\tbackup\n' > backup.tsv
chmod 640 backup.tsv
"$dict" export backup.tsv; check "export over an earlier export" 0 $?
check "earlier export replaced" "$(sha256sum < exported.tsv)" "$(sha256sum < backup.tsv)"
if not_on_windows "replaced export keeps its mode" "Windows files have no Unix mode"; then
    check "replaced export keeps its mode" "640" "$(stat -c %a backup.tsv)"
fi
printf 'old\tbackup\n' > backup.tsv
(ulimit -f 16; trap '' XFSZ; "$dict" export backup.tsv 2>err); status=$?
check "export that runs out of space fails" 1 "$status"
check "old backup intact after a failed export" $'old\tbackup' "$(cat backup.tsv)"
check "no temporary file left" "" "$(ls -A | grep '^\.backup' || true)"

# Closed standard output and unreadable inputs are reported with their reason.
if not_on_windows "closed standard output" "$wine_closed_streams"; then
    "$split" 好 >&- 2>err; status=$?
    check "closed standard output status" 1 "$status"
    check "closed standard output message" "zelk-split: cannot write standard output: it is closed" "$(cat err)"
    "$dict" export >&- 2>/dev/null; check "closed standard output in zelk-dict" 1 $?
fi
"$split" --file nothing.txt 2>err
check "missing input reason" "zelk-split: cannot open 'nothing.txt': No such file or directory" "$(cat err)"
mkdir adir
"$split" --file adir 2>err
check "folder as input" "zelk-split: cannot read 'adir': Is a directory" "$(cat err)"
"$dict" import adir 2>err
check "folder as import" "zelk-dict: cannot read 'adir': Is a directory" "$(cat err)"

# A database in a folder that allows no new files: reading works, a change
# says why it cannot be written. Root ignores permissions: run as nobody.
if [[ $(id -u) -eq 0 ]] && command -v runuser > /dev/null &&
    not_on_windows "read-only folder" "wine runs no program of another user in this user's prefix, nor keeps Windows' folder permissions"; then
    shared=$(mktemp -d /tmp/zelk-ro-XXXXXX)
    "$dict" create --database "$shared/Zelk.dll" 2>/dev/null
    chmod 666 "$shared/Zelk.dll"
    printf 'x\ty\n' > "$shared/x.tsv"
    chmod 555 "$shared"
    out=$(runuser -u nobody -- "$split" --database "$shared/Zelk.dll" 好 2>&1)
    check "read-only folder: reading works" "女子" "$out"
    out=$(runuser -u nobody -- "$dict" import --database "$shared/Zelk.dll" "$shared/x.tsv" 2>&1)
    check "read-only folder: the journal is named" \
        "zelk-dict: Cannot update the database: the folder '$shared' does not allow the journal file to be created beside the database file." \
        "$out"
    chmod 755 "$shared"
    rm -rf "$shared"
fi

# The top-bottom set: in a new database beside the default, or imported by
# name into an existing one without touching the user's own entries.
"$dict" create --with top-bottom --database both.dll 2>/dev/null; check "create --with top-bottom" 0 $?
check "both sets split" "木子立早女子囗玉" "$("$split" --database both.dll 李章好国)"
"$dict" create --database user.dll 2>/dev/null
printf '李\t十八子\n' | "$dict" import --database user.dll - 2>/dev/null
"$dict" import --database user.dll top-bottom 2>/dev/null; check "import top-bottom by name" 0 $?
check "user's entry kept, set added" "十八子立早" "$("$split" --database user.dll 李章)"
"$dict" import --replace-keys --database user.dll top-bottom 2>/dev/null
check "--replace-keys takes the set's entry" "木子" "$("$split" --database user.dll 李)"
"$dict" create --with nonsense --database x.dll 2>/dev/null; check "unknown set" 2 $?
out=$("$dict" create --with top-bottom --with structures --database x.dll 2>&1)
check "one set at a time" "zelk-dict: --with names one set" "$(head -1 <<< "$out")"
# The set for every structure: the top-bottom set's splits and the other
# structures', imported by name or chosen at creation.
"$dict" create --with structures --database every.dll 2>/dev/null; check "create --with structures" 0 $?
check "every structure splits" "木子立早女子囗玉日疋手戈田土山山" "$("$split" --database every.dll 李章好国是我里出)"
"$dict" create --database named.dll 2>/dev/null
"$dict" import --database named.dll structures 2>/dev/null; check "import structures by name" 0 $?
check "imported by name" "日疋" "$("$split" --database named.dll 是)"

# A set for one run: composed in memory as create --with composes it, the
# database's own entries over it, the database itself left as it was.
"$dict" create --database run.dll 2>/dev/null
printf '李\t十八子\n好\t女孑\n' | "$dict" import --replace-keys --database run.dll - 2>/dev/null
before=$("$dict" export --database run.dll | sha256sum)
check "a set for one run" "十八子立早女孑囗玉日疋手戈" \
    "$("$split" --with structures --database run.dll 李章好国是我)"
check "and without it, the database's own" "十八子章女孑国是我" "$("$split" --database run.dll 李章好国是我)"
check "the database is left as it was" "$before" "$("$dict" export --database run.dll | sha256sum)"
check "read back with the same set" "李章好国是我" \
    "$("$split" --join --with structures --database run.dll 十八子立早女孑囗玉日疋手戈)"
check "a varied split with the set the database holds already" \
    "$("$split" --vary 3 --database every.dll 是我好请林)" \
    "$("$split" --vary 3 --with structures --database every.dll 是我好请林)"
"$split" --with topBottom 是 > /dev/null 2>err; status=$?
check "an unknown set" "2:zelk-split: unknown set topBottom (known: top-bottom, structures)" "$status:$(head -1 err)"
"$split" --with structures --per-char 是 > /dev/null 2>err; status=$?
check "--per-char looks the database up" "2:zelk-split: --per-char goes without --with: a set is composed in memory" \
    "$status:$(head -1 err)"
check "--help lists the sets" "  structures  every structure: the top-bottom set and more (是 日疋, 我 手戈, 里 田土)" \
    "$("$split" --help | grep '^  structures ')"

# Text in other encodings: named with --encoding, or told by a byte-order
# mark of UTF-16; the output is UTF-8, and a byte the encoding cannot read
# ends the run before anything is written.
python3 - <<'PY'
text = "请让，精神好。\n骆驼难捉狗\n"
open("gbk.txt", "wb").write(text.encode("gbk"))
open("gb18030.txt", "wb").write(("𠮷" + text).encode("gb18030"))
open("utf16le.txt", "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
open("utf16be.txt", "wb").write(b"\xfe\xff" + text.encode("utf-16-be"))
open("plain-le.txt", "wb").write(text.encode("utf-16-le"))
open("words-gbk.txt", "wb").write("精神\n".encode("gbk"))
open("entries-gbk.tsv", "wb").write("骆\t马夂口\n".encode("gbk"))
open("entries-utf16.tsv", "wb").write(b"\xff\xfe" + "驼\t马它它\n".encode("utf-16-le"))
open("bad-gbk.txt", "wb").write("请让".encode("gbk") + b"\xff" + "好".encode("gbk"))
PY
expected=$(printf '请让，精神好。\n骆驼难捉狗\n' | "$split" --database both.dll)
check "a GBK file, named" "$expected" "$("$split" --database both.dll --encoding GBK --file gbk.txt)"
if not_on_windows "GB18030, with a character beyond the BMP" "wine has no code page 54936 (GB18030); Windows has"; then
    check "GB18030, with a character beyond the BMP" "𠮷$expected" \
        "$("$split" --database both.dll --encoding gb18030 --file gb18030.txt)"
fi
check "UTF-16LE told by its mark" "$expected" "$("$split" --database both.dll --file utf16le.txt)"
check "UTF-16BE told by its mark, from standard input" "$expected" \
    "$("$split" --database both.dll < utf16be.txt)"
check "UTF-16LE without a mark, named" "$expected" \
    "$("$split" --database both.dll --encoding utf-16le --file plain-le.txt)"
check "read back from UTF-16" "请让，精神好。" \
    "$(printf '讠青讠上，米青礻申女子。' | iconv -f UTF-8 -t UTF-16 | "$split" --join --database both.dll)"
check "a word list in the same encoding" "请让，米青礻申好。" \
    "$(printf '请让，精神好。' | iconv -t GBK | "$split" --database both.dll --encoding GBK --only-file words-gbk.txt)"
out=$("$split" --database both.dll --encoding GBK 好 --file gbk.txt --file bad-gbk.txt 2>err); status=$?
check "a byte GBK cannot read" "1::zelk-split: 'bad-gbk.txt': the byte 0xFF at offset 4 is no GBK text; nothing was written" \
    "$status:$out:$(cat err)"
"$split" --encoding latin-1 好 > /dev/null 2>err; status=$?
check "an unknown encoding" "2:zelk-split: --encoding takes one of UTF-8, UTF-16LE, UTF-16BE, GB18030, GBK, BIG5, not 'latin-1'" \
    "$status:$(head -1 err)"
"$dict" create --database encodings.dll 2>/dev/null
"$dict" import --replace-keys --encoding GBK --database encodings.dll entries-gbk.tsv 2>/dev/null
check "an import in GBK" "0" "$?"
"$dict" import --replace-keys --database encodings.dll entries-utf16.tsv 2>/dev/null
check "an import told UTF-16 by its mark" "0" "$?"
check "both imported" "马夂口马它它" "$("$split" --database encodings.dll 骆驼)"
check "coverage of a GBK file" "Chinese characters: 10," \
    "$("$dict" coverage --encoding GBK --database encodings.dll gbk.txt | head -1 | cut -d' ' -f1-3)"

# Coverage: the share of Chinese characters split, and the most frequent left whole.
printf '好好人人人，一 abc 林𠮷\n' > small.txt
out=$("$dict" coverage --database both.dll small.txt)
check "coverage report" $'Chinese characters: 8, split by the dictionary: 3 (37.50 %)\nMost frequent characters left whole:\n人\t3\n一\t1\n𠮷\t1' "$out"
check "coverage from standard input" "$out" "$("$dict" coverage --database both.dll < small.txt)"

# Output forms for batch use, the same on both lookup paths.
for path in "" --per-char; do
    check "separator $path" "讠青 讠上，女子 abc 1" "$("$split" $path --database both.dll --separator ' ' '请让，好 abc 1')"
    check "mark $path" "请(讠青)让(讠上)，abc" "$("$split" $path --database both.dll --mark '{c}({p})' 请让，abc)"
    check "separator keeps line ends $path" $'女子|木木\n木子' \
        "$(printf '好林\n李' | "$split" $path --database both.dll --separator '|')"
done
"$split" --mark nothing 好 2>/dev/null; check "mark without {c} or {p}" 2 $?

# With the separator it was written with, split text reads back exactly, on
# real text: Debian's fortunes-zh (poems, prose, and modern text with Latin
# letters, digits and blanks), every line without a blank of its own between
# two Chinese characters; the split reports those.
fortunes=/usr/share/games/fortunes
if [[ -r $fortunes/chinese ]]; then
    python3 - "$(dirname "$(realpath "$0")")/../../data/chinese-characters.txt" \
        "$fortunes/chinese" "$fortunes/tang300" "$fortunes/song100" > clean.txt 3> ambiguous.txt <<'PY'
import os, re, sys
ranges = []
for line in open(sys.argv[1], encoding="utf-8"):
    m = re.match(r"([0-9A-F]+)\.\.([0-9A-F]+)\s", line)
    if m: ranges.append(chr(int(m[1], 16)) + "-" + chr(int(m[2], 16)))
han = "[" + "".join(ranges) + "]"
ambiguous = re.compile(han + " " + han)
with os.fdopen(3, "w", encoding="utf-8") as other:
    for path in sys.argv[2:]:
        for line in open(path, encoding="utf-8"):
            (other if ambiguous.search(line) else sys.stdout).write(line)
PY
    "$split" --database both.dll --separator ' ' --file clean.txt > clean-split.txt 2>err
    check "real text without a blank between Chinese: no report" "" "$(cat err)"
    # Exactly, but where two characters share one piece (朓 脁 are both 月兆,
    # 请 and 請 are both written 言青): then the likelier in its place.
    "$dict" export --database both.dll > both.tsv
    "$split" --join --separator ' ' --database both.dll --file clean-split.txt > clean-joined.txt
    check "and it reads back exactly, but for characters that share a piece" "0 lines differ otherwise" \
        "$(python3 - both.tsv "$data/alternatives.tsv" "$data/readings.tsv" clean.txt \
            clean-joined.txt <<'PY'
import collections, sys
pieces = dict(line.rstrip("\n").split("\t", 1) for line in open(sys.argv[1], encoding="utf-8"))
writers = collections.defaultdict(set)  # the characters each piece is read back as
for key, piece in pieces.items():
    writers[piece].add(key)
for ways in sys.argv[2:4]:
    for line in open(ways, encoding="utf-8"):
        if not line.startswith("#"):
            key, piece = line.rstrip("\n").split("\t", 1)
            if key in pieces: writers[piece].add(key)
differ = 0
for original, joined in zip(open(sys.argv[4], encoding="utf-8"), open(sys.argv[5], encoding="utf-8")):
    if original == joined: continue
    same_pieces = len(original) == len(joined) and all(
        a == b or (a in pieces and b in writers[pieces[a]]) for a, b in zip(original, joined))
    if not same_pieces:
        differ += 1
        print(original, joined, file=sys.stderr, end="")
print(differ, "lines differ otherwise")
PY
)"
    check "as many lines" "$(wc -l < clean.txt)" "$(wc -l < clean-joined.txt)"
    check "real text has Latin letters, digits and blanks" "yes" \
        "$(grep -q '[A-Za-z0-9] [A-Za-z0-9]' clean.txt && grep -q '[A-Za-z0-9] ' clean-split.txt && echo yes)"
    "$split" --database both.dll --separator ' ' --file ambiguous.txt > /dev/null 2>err
    check "a blank of the text between Chinese characters is reported once" \
        "zelk-split: the text holds the separator ' ' between Chinese characters itself; a reading back with --join --separator takes it for one the split wrote and drops it there" \
        "$(cat err)"
fi
"$split" --join --separator '丨' 好 2>/dev/null; check "join with a Chinese separator refused" 2 $?

# Bytes that are not UTF-8 come out as they went in, reported once with
# their offset: every byte of the input that was not a split character is in
# the output. A GBK file is split where it happens to hold UTF-8 (好).
out=$(printf 'ab\xff好\xfe\n' | "$split" --database both.dll 2>err | od -An -tx1 | tr -d ' \n')
check "invalid UTF-8 passed through" "6162ff$(printf 女子 | od -An -tx1 | tr -d ' \n')fe0a" "$out"
check "invalid UTF-8 reported once" \
    "zelk-split: standard input: invalid UTF-8 at byte 2; such bytes are written out as they are" "$(cat err)"
printf '\xb2\xf0\xb9\xa6 好\n' > gbk.txt
"$split" --database both.dll --file gbk.txt > gbk.out 2>/dev/null
check "a GBK file keeps its bytes" "$(printf '\xb2\xf0\xb9\xa6 女子\n' | od -An -tx1)" "$(od -An -tx1 < gbk.out)"
printf '\xb2\xf0好林\xb9 http://a.b/\xa6好\n' | "$split" --database both.dll --keep-markup --separator '/' > gbk.out 2>/dev/null
check "also with markup kept and a separator" "$(printf '\xb2\xf0女子/木木\xb9 http://a.b/\xa6好\n' | od -An -tx1)" \
    "$(od -An -tx1 < gbk.out)"
check "and the join gives them back too" "$(od -An -tx1 < gbk.txt)" \
    "$("$split" --database both.dll --file gbk.txt 2>/dev/null | "$split" --join --database both.dll 2>/dev/null | od -An -tx1)"
if not_on_windows "invalid UTF-8 in an argument" "Windows passes arguments as UTF-16: a program is never given bytes that are not UTF-8"; then
    out=$("$split" --database both.dll "$(printf '好\xc3')" 2>err | od -An -tx1 | tr -d ' \n')
    check "invalid UTF-8 in an argument" \
        "zelk-split: argument 1: invalid UTF-8 at byte 3; such bytes are written out as they are" "$(cat err)"
    check "passes through too" "$(printf '女子\xc3\n' | od -An -tx1 | tr -d ' \n')" "$out"
fi

# Split text read back.
check "join" "请让精神好，abc 😀" "$("$split" --join --database both.dll "讠青讠上米青礻申女子，abc 😀")"
check "join round trip of the first sentence" "拆功，阴阳，请让精神好，骆驼，难捉狗" \
    "$("$split" --database both.dll 拆功，阴阳，请让精神好，骆驼，难捉狗 | "$split" --join --database both.dll)"
check "join with a separator reads back exactly" $'好女子林\n李' \
    "$(printf '好女子林\n李' | "$split" --database both.dll --separator '|' | "$split" --join --separator '|' --database both.dll)"
# A line longer than a read chunk: no piece is torn where the chunks meet.
python3 -c 'print(("请" * 1000 + "，") * 600, end="")' > long.txt
"$split" --database both.dll --file long.txt > long-split.txt
check "long line joins back whole" "$(cat long.txt)" "$("$split" --join --database both.dll --file long-split.txt)"
"$split" --database both.dll --separator '|' --file long.txt > long-separated.txt
check "long separated line joins back whole" "$(cat long.txt)" \
    "$("$split" --join --separator '|' --database both.dll --file long-separated.txt)"
"$split" --join --mark '{c}' 好 2>/dev/null; check "join with mark refused" 2 $?

# Characters by their parts.
"$dict" find --database both.dll 女 子 > found.txt
check "find by parts: those that hold them first" "好	女子" "$(head -1 found.txt)"
check "find by parts: then a level further (孬 through 好)" "孬	不好" "$(grep '^孬' found.txt)"
check "find by a part's other form (言 for 讠)" "请	讠青" \
    "$("$dict" find --database both.dll 言 青 2> find.err | head -1)$(cat find.err)"
check "find --exact" "林	木木" "$("$dict" find --exact --database both.dll 木 木)"
"$dict" find --database both.dll 木 > found.txt
check "find lists 林" "林	木木" "$(grep '^林' found.txt)"
check "find puts the most frequent first, as the help says" "相 机 林" "$(head -3 found.txt | cut -f1 | paste -sd ' ')"
check "find searches the other ways of writing splits (kfcd's 丝扁)" "编	纟扁" \
    "$("$dict" find --database both.dll 丝 扁 | head -1)"
"$dict" create --database left-right.dll 2>/dev/null
check "find a level further through a part the left-right dictionary leaves whole (青)" "请	讠青" \
    "$("$dict" find --database left-right.dll 月 | grep '^请')"
check "find --pinyin: by the parts' readings (nv zi)" "好	女子" \
    "$("$dict" find --pinyin --database both.dll nv zi | head -1)"
check "find --pinyin: tones marked, a radical by its standalone form" "湖	氵胡" \
    "$("$dict" find --pinyin --database both.dll "shuǐ gǔ yuè" | head -1)"
out=$("$dict" find --pinyin --database both.dll nv 子 2>&1); status=$?
check "find --pinyin refuses what is not pinyin" "2:zelk-dict: --pinyin takes the parts' pinyin (nv zi), not 'nv 子'" \
    "$status:$(printf '%s' "$out" | head -1)"
out=$("$dict" find --database both.dll 龘 2>err); status=$?
check "find a part with no character exits 1, as grep" "1:" "$status:$out"
check "and says so" "zelk-dict: no character of the dictionary is written with 龘" "$(cat err)"
"$dict" find --database both.dll 2>/dev/null; check "find without a part" 2 $?
"$dict" find --database both.dll '' 2>/dev/null; check "find an empty part" 2 $?

printf 'good\tline\nbad line\n' > bad.tsv
"$dict" import bad.tsv 2>err; status=$?
check "bad import status" 1 "$status"
check "bad import message" "zelk-dict: bad.tsv:2: no tab between key and replacement" "$(cat err)"

# Only the listed words are split: overlapping and touching occurrences,
# one character, pairs of surrogates, every output form, the top-bottom set,
# and reading such text back.
check "--only splits the words, overlapping and touching" "米青礻申女子米青礻申病人很好" \
    "$("$split" --database both.dll --only 精神 --only 神好 精神好精神病人很好)"
check "--only a character splits every occurrence" "女子人女子事" "$("$split" --database both.dll --only 好 好人好事)"
check "--only with a separator" "请 让 米青 礻申 好" "$("$split" --database both.dll --only 精神 --separator ' ' 请让精神好)"
check "--only with a mark" "好(女子)人好(女子)事" "$("$split" --database both.dll --only 好 --mark '{c}({p})' 好人好事)"
check "--only with the top-bottom set" "木子白" "$("$split" --database both.dll --only 李 李白)"
printf '# the words\n\n精神\n骆驼\n' > words.txt
check "--only-file, comments and blank lines skipped" "拆功，阴阳，请让米青礻申好，马各马它，难捉狗" \
    "$("$split" --database both.dll --only-file words.txt 拆功，阴阳，请让精神好，骆驼，难捉狗)"
check "--only's split reads back" "请让精神好，骆驼" \
    "$("$split" --database both.dll --only 精神 --only 骆驼 请让精神好，骆驼 | "$split" --join --database both.dll)"
python3 -c 'print("精神" * 800000 + "好")' > only-long.txt
check "--only across the chunks of a long line" \
    "$("$split" --database both.dll --file only-long.txt | md5sum)" \
    "$("$split" --database both.dll --only 精 --only 神 --only 神好 --only 好 --file only-long.txt | md5sum)"
for list in $'x\n' "" $'\xff\n'; do
    printf '%s' "$list" > bad-words.txt
    "$split" --database both.dll --only-file bad-words.txt 好 > /dev/null 2>err; status=$?
    check "a bad word list is a usage mistake ($(head -1 err))" 2 "$status"
done
"$split" --database both.dll --only abc 好 2>err; status=$?
check "a word with no Chinese character is named" "2:zelk-split: --only: the word 'abc' has no Chinese character" \
    "$status:$(head -1 err)"
"$split" --join --only 好 好 2>/dev/null; check "--join with --only refused" 2 $?

# Real posts: markup kept whole, and words the user keeps.
post='回复@李明明：哈哈[微笑] #精神好# https://例子.中国/路径?q=好 发到zhang.san@mail.qq.com。好'
check "--keep-markup keeps links, mentions, topics, emoji codes and addresses" \
    '回复@李明明：口合口合[微笑] #精神好# https://例子.中国/路径?q=好 发至刂zhang.san@mail.qq.com。女子' \
    "$("$split" --database both.dll --keep-markup "$post")"
check "--keep-markup with a separator writes none at the edges of markup" \
    '回 复@李明明：口合 口合[微笑] #精神好# https://例子.中国/路径?q=好 发 至刂zhang.san@mail.qq.com。女子' \
    "$("$split" --database both.dll --keep-markup --separator ' ' "$post" 2>err)"
check "--keep-markup: a blank after markup is no separator a reading back could drop" "" "$(cat err)"
check "--join --keep-markup reads the rest back" "$post" \
    "$("$split" --database both.dll --keep-markup "$post" | "$split" --join --keep-markup --database both.dll)"
check "--join --keep-markup with a separator" "$post" \
    "$("$split" --database both.dll --keep-markup --separator / "$post" |
        "$split" --join --keep-markup --separator / --database both.dll)"
check "--keep keeps its words, whatever --only asks" "李明女子米青神" \
    "$("$split" --database both.dll --keep 李明 --keep 神 --only 明好 --only 精神 李明好精神)"
printf '李明\n# a comment\n神\n' > keep.txt
check "--keep-file" "李明女子米青神" "$("$split" --database both.dll --keep-file keep.txt --only 明好 --only 精神 李明好精神)"
"$split" --database both.dll --keep abc 好 2>err; status=$?
check "--keep's words are judged as --only's" "2:zelk-split: --keep: the word 'abc' has no Chinese character" \
    "$status:$(head -1 err)"
printf '# nothing\n' > keep-none.txt
"$split" --database both.dll --keep-file keep-none.txt 好 2>err; status=$?
check "an empty --keep-file is named" "2:zelk-split: keep-none.txt: --keep: no word to keep" "$status:$(head -1 err)"
"$split" --join --keep 好 好 2>err; status=$?
check "--join with --keep refused" "2:zelk-split: --keep goes with a split only" "$status:$(head -1 err)"

# One character per listed word, read back.
out=$("$split" --database both.dll --only 精神 --only 骆驼 --only 一二 --one-per-word '请让精神好，骆驼，一二三' 2>err)
check "--one-per-word splits one character of each occurrence ($out)" yes \
    "$([[ $out =~ ^请让(米青神|精礻申)好，(马各驼|骆马它)，一二三$ ]] && echo yes)"
check "--one-per-word reads back" "请让精神好，骆驼，一二三" "$("$split" --join --database both.dll "$out")"
check "--one-per-word counts the occurrences left whole" \
    "zelk-split: warning: 1 occurrence of listed words left whole: no character of the word has an entry" "$(cat err)"
"$split" --database both.dll --one-per-word 好 2>err; status=$?
check "--one-per-word without --only refused" "2:zelk-split: --one-per-word goes with --only" "$status:$(head -1 err)"
"$split" --database both.dll --only 好 --one-per-word --model missing.bin 好 2>err; status=$?
check "--one-per-word names a missing model" 1 "$status"

# Varied splits: the same seed gives the same bytes, another seed others,
# and the join reads them back; the user's own entry never varies.
sentence='请让精神好，谢谢你们帮我拆字。语言请说清楚，精神很好。'
a=$("$split" --database every.dll --vary 1 "$sentence" "$sentence")
check "--vary: the same seed, the same bytes" "$a" "$("$split" --database every.dll --vary 1 "$sentence" "$sentence")"
check "--vary varies" yes "$([[ $a != "$("$split" --database every.dll "$sentence" "$sentence")" ]] && echo yes || echo no)"
others=0
for seed in 2 3 4 5 6; do
    [[ $("$split" --database every.dll --vary $seed "$sentence" "$sentence") != "$a" ]] && others=$((others + 1))
done
check "--vary: other seeds, other splits" 5 "$others"
check "--vary reads back" "$sentence"$'\n'"$sentence" "$("$split" --join --database every.dll <<< "$a")"
# One count of places over all the input: the second argument is not split
# as the first.
first=$(head -1 <<< "$a"); second=$(tail -1 <<< "$a")
check "--vary counts places across arguments" yes "$([[ $first != "$second" ]] && echo yes || echo no)"
check "--vary with a separator and --only reads back" "请让精神好" \
    "$("$split" --database every.dll --vary 9 --separator ' ' --only 请让 请让精神好 | "$split" --join --separator ' ' --database every.dll)"
cp every.dll own.dll
printf '请\t言青青\n' | "$dict" import --replace-keys --database own.dll - 2>/dev/null
check "--vary keeps the user's own entry" "言青青言青青言青青" "$("$split" --database own.dll --vary 3 请请请)"
"$split" --vary 12x 好 2>err; check "--vary takes a number" "2 zelk-split: --vary takes a number from 0 to 4294967295, not '12x'" "$? $(head -1 err)"
"$split" --vary 4294967296 好 2>/dev/null; check "--vary takes at most 4294967295" 2 $?
"$split" --join --vary 1 好 2>err; check "--vary goes with a split" "2 zelk-split: --vary goes with a split only" "$? $(head -1 err)"

"$split" --nonsense 2>/dev/null; check "usage error" 2 $?
"$dict" frobnicate 2>/dev/null; check "unknown command" 2 $?

report
