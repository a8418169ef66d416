#!/usr/bin/env bash
# Whether two builds' tools write the same bytes: zelk-split in every form
# (and --join, --vary, several texts), zelk-dict find, coverage and create,
# on real text (Debian's translations on this machine, bench/translations.sh,
# and posts made of them with links, mentions, topics and emoji codes).
# For a change that must not change any output: build the commit before it
# into another folder, then
#   bench/same_output.sh OLD_BUILD NEW_BUILD
# Prints "same:" or "DIFF:" for each; exits 1 on any difference.
set -u
old=$(realpath "$1")/tools
new=$(realpath "$2")/tools
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
bash "$here/translations.sh" zh_CN > cn.txt
bash "$here/translations.sh" zh_TW > tw.txt
python3 - <<'PY'
import random
random.seed(5)
out = []
for line in open("cn.txt", encoding="utf-8").read().splitlines()[:20000]:
    if random.random() < 0.1:
        line = "回复@李明：" + line + " #精神# https://例子.中国/好 [微笑]"
    out.append(line)
open("posts.txt", "w", encoding="utf-8").write("\n".join(out) + "\n")
# Bytes of every kind: lines in GBK and broken UTF-8 among Chinese ones,
# supplementary characters, CR LF, and a line far longer than a chunk read.
lines = open("cn.txt", encoding="utf-8").read().splitlines()[:3000]
mixed = bytearray()
for i, line in enumerate(lines):
    mixed += line.encode("utf-8")
    if i % 50 == 0: mixed += "你好，世界".encode("gbk") + b"\xe5\xa5" + "𠮷𪚥".encode("utf-8")
    mixed += b"\r\n" if i % 3 == 0 else b"\n"
mixed += "".join(lines).encode("utf-8") * 3
open("mixed.txt", "wb").write(bytes(mixed))
open("utf16.txt", "wb").write(b"\xff\xfe" + "\n".join(lines[:2000]).encode("utf-16-le"))
PY
"$old/zelk-dict" create --database old.dll 2>/dev/null
"$new/zelk-dict" create --database new.dll 2>/dev/null
for tools in "$old" "$new"; do
    database=$([[ $tools == "$old" ]] && echo old.dll || echo new.dll)
    printf '好\t女孑\n' | "$tools/zelk-dict" import --replace-keys --database $database - 2>/dev/null
done
differences=0
same() {  # NAME, then the arguments of both runs
    local name=$1
    shift
    "$old/$1" "${@:2}" --database old.dll < "${input:-/dev/null}" > old.out 2> old.err
    local old_status=$?
    "$new/$1" "${@:2}" --database new.dll < "${input:-/dev/null}" > new.out 2> new.err
    local new_status=$?
    if cmp -s old.out new.out && [[ $old_status == "$new_status" ]] &&
        cmp -s <(sed 's/old\.dll/DB/g' old.err) <(sed 's/new\.dll/DB/g' new.err); then
        echo "same: $name"
    else
        echo "DIFF: $name (status $old_status, $new_status)"
        differences=1
    fi
}
for text in cn.txt tw.txt posts.txt; do
    same "$text" zelk-split --file $text
    same "$text --per-char" zelk-split --per-char --file $text
    same "$text --separator --mark" zelk-split --separator ' ' --mark '{c}({p})' --file $text
    same "$text --keep-markup" zelk-split --keep-markup --file $text
    same "$text --vary" zelk-split --vary 7 --file $text
    same "$text --vary --keep-markup" zelk-split --vary 12345 --keep-markup --file $text
    same "$text --only --keep" zelk-split --only 文件 --only 设置 --keep 文本 --file $text
    same "$text --one-per-word" zelk-split --only 文件 --only 设置 --one-per-word --file $text
    "$old/zelk-split" --database old.dll --file $text > split.txt
    same "$text --join" zelk-split --join --file split.txt
    "$old/zelk-split" --database old.dll --keep-markup --separator / --file $text > split.txt 2>/dev/null
    same "$text --join --keep-markup --separator" zelk-split --join --keep-markup --separator / --file split.txt
done
same "mixed bytes" zelk-split --file mixed.txt
same "mixed bytes --separator" zelk-split --separator / --file mixed.txt
same "mixed bytes --with structures" zelk-split --with structures --file mixed.txt
input=mixed.txt same "mixed bytes from standard input" zelk-split
same "UTF-16 with a byte-order mark" zelk-split --file utf16.txt
same "mixed bytes as arguments" zelk-split "$(head -c 3000 mixed.txt)" 好
same "several texts, --vary" zelk-split --vary 3 请让精神好 请让精神好 --file cn.txt
same "several texts, --one-per-word" zelk-split --only 文件 --one-per-word 请让 文件 --file cn.txt
for parts in "女 子" "--exact 女 子" "月" "丝 扁" "疋" "龘"; do
    same "find $parts" zelk-dict find $parts
done
same "coverage" zelk-dict coverage cn.txt
for set in "" top-bottom structures; do
    "$old/zelk-dict" create ${set:+--with $set} --database old-$set.dll 2>/dev/null
    "$new/zelk-dict" create ${set:+--with $set} --database new-$set.dll 2>/dev/null
    if cmp -s <("$old/zelk-dict" export --database old-$set.dll) <("$new/zelk-dict" export --database new-$set.dll); then
        echo "same: create ${set:+--with $set}"
    else
        echo "DIFF: create ${set:+--with $set}"
        differences=1
    fi
done
exit $differences
