#!/usr/bin/env bash
# The installer under wine: a silent per-user installation, the Start-menu
# entry, the installed tools working on the user's own dictionary (copied
# at the first start, never overwritten), the user's data folder refused as
# the programs' folder under every spelling, the choice of a dictionary of
# every structure (made for a new user only), an update over an earlier
# installer's folder, and the uninstaller removing the programs that are
# still as installed and keeping the dictionary unless asked.
#   installer_test.sh zelk-setup-x64.exe zelk-setup-helper.exe zelk-test-helper
#   (WINEPREFIX: a prefix of its own)
set -u
setup=$(realpath "$1")
setup_helper=$(realpath "$2")
helper=$3
here=$(dirname "$(realpath "$0")")
source "$here/../lib/check.sh"
enter_work_dir
run() { "$here/wine-run.sh" "$@"; }
# The prefix is the test's own, new at each run: what a run stopped half-way
# installed would otherwise be found by the next.
wineserver -k > /dev/null 2>&1
rm -rf "${WINEPREFIX:?}"
unix() { winepath -u "$1" 2> /dev/null; }
# The uninstaller runs from a copy of itself (%TEMP%\~nsuN.tmp\Un.exe), so
# that it can remove itself: waits until the path is gone or the copy has
# ended (the check after it then says what was left).
uninstaller_running() { grep -qsa 'nsu[^\\]*\.tmp\\Un\.exe' /proc/[0-9]*/cmdline; }
wait_removed() { while [[ -e $1 ]] && uninstaller_running; do sleep 0.1; done; }

local_app_data=$(run cmd /c echo %LOCALAPPDATA% | tr -d '\r')
data=$(unix "$local_app_data\\zelk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zelk'

# --- On a fresh system, the data folder under any spelling ---------------------
# (It does not exist yet: no full path of it can be asked of the system.)
in_data() { [[ -e $data/zelk.exe || -e $data/zelk-installed.txt ]] && echo "programs in the data folder"; }
for spelling in "$local_app_data\\zelk" "$local_app_data\\.\\zelk" "$local_app_data\\\\zelk" \
    "$local_app_data\\Programs\\..\\zelk" "${local_app_data^^}\\ZELK\\" "$local_app_data\\zelk\\."; do
    run "$setup" /S "/D=$spelling"; status=$?
    check "the data folder is refused as $spelling" "2:" "$status:$(in_data)"
done
check "and no uninstall entry is made" 1 "$(run reg query "$key" > /dev/null 2>&1; echo $?)"
# NSIS takes a /D= with forward slashes for no folder, and installs in the
# default one; the helper reads it as the data folder all the same.
run "$setup" /S "/D=${local_app_data//\\//}/zelk"
check "forward slashes never reach the data folder" "" "$(in_data)"
short_name() { run "$helper" short-path "$(winepath -w "$1" 2> /dev/null)" | tr -d '\r'; }
mkdir -p "a long folder name/another long name"
long_windows=$(winepath -w "$PWD/a long folder name/another long name" 2> /dev/null)
for pair in "$(short_name "$PWD/a long folder name")\\another long name|$long_windows" \
    "$(short_name "$PWD/a long folder name/another long name")\\new|$long_windows\\NEW\\" \
    "${long_windows//\\//}|$long_windows" "$long_windows\\..\\another long name\\\\|$long_windows"; do
    run "$setup_helper" same-folder "${pair%%|*}" "${pair#*|}"
    check "one folder however spelled: ${pair%%|*}" 0 $?
done
run "$setup_helper" same-folder "$long_windows" "$long_windows\\..\\other"
check "and another folder is another" 1 $?

run "$setup" /S; check "the installer runs silently" 0 $?
programs=$(unix 'C:\users\'"${USER:-root}"'\AppData\Local\Programs\zelk')
[[ -d $programs ]] || programs=$(unix "$(run cmd /c echo %LOCALAPPDATA% | tr -d '\r')\\Programs\\zelk")
menu=$(unix "$(run cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
check "the programs are installed" "NOTICE.txt README.txt Zelk.dll alternatives.tsv join-model.bin structures.tsv top-bottom.tsv uninstall.exe zelk-clip.exe zelk-dict.exe zelk-installed.txt zelk-rime.zip zelk-split.exe zelk.exe" \
    "$(ls "$programs" | sort | tr '\n' ' ' | sed 's/ $//')"
cp -r "$programs" installed  # as an earlier installer would have left them
check "README.txt has a byte-order mark and Windows' line ends" "efbbbf:yes" \
    "$(head -c 3 "$programs/README.txt" | od -An -tx1 | tr -d ' \n'):$(grep -q $'\r$' "$programs/README.txt" && echo yes)"
check "the Start-menu entry 澄墨拆字" "yes" "$([[ -f $menu/澄墨拆字.lnk ]] && echo yes || echo no)"
# A shortcut's hot key: the .lnk's HotKey field (at 0x40: the key, then
# HOTKEYF_CONTROL 2 | HOTKEYF_ALT 4), and what it runs, by name.
hot_key() { python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print("%02x%02x" % (d[0x41], d[0x40]))' "$1"; }
check "the shortcut 拆分剪贴板 on Ctrl+Alt+Z" "065a" "$(hot_key "$menu/澄墨拆字 - 拆分剪贴板.lnk")"
check "the shortcut 还原剪贴板 on Ctrl+Alt+X" "0658" "$(hot_key "$menu/澄墨拆字 - 还原剪贴板.lnk")"
check "拆分剪贴板 runs zelk-clip.exe" yes \
    "$(grep -aq 'z.e.l.k.-.c.l.i.p...e.x.e\|zelk-clip\.exe' "$menu/澄墨拆字 - 拆分剪贴板.lnk" && echo yes)"
check "还原剪贴板 gives it --join" yes \
    "$(grep -aq -e '-.-.j.o.i.n' "$menu/澄墨拆字 - 还原剪贴板.lnk" && echo yes)"
check "the user's folder is made for the window" "yes" "$([[ -d $data ]] && echo yes || echo no)"

# The installed tools use the user's own dictionary, copied at the first use.
check "the installed zelk-split splits" "女子讠青" "$(run "$programs/zelk-split.exe" 好请)"
check "with the default dictionary, unless every structure was chosen" "是" \
    "$(run "$programs/zelk-split.exe" 是)"
check "on the user's copy of the dictionary" "yes" "$([[ -f $data/Zelk.dll ]] && echo yes || echo no)"
printf '好\t子女\n' | run "$programs/zelk-dict.exe" import --replace-keys - 2> /dev/null
check "which keeps the user's changes" "子女" "$(run "$programs/zelk-split.exe" 好)"
check "and the join model beside the programs" "好" "$(run "$programs/zelk-split.exe" --join 子女 2>&1)"

# A second installation (an update) leaves the user's dictionary alone.
run "$setup" /S
check "an update keeps the user's dictionary" "子女" "$(run "$programs/zelk-split.exe" 好)"

# --- Folders that must not take the programs -----------------------------------
listing() { ls "$1" | sort | tr '\n' ' '; }
before=$(listing "$data")
run "$setup" /S "/D=$(run cmd /c echo %LOCALAPPDATA% | tr -d '\r')\zelk"; status=$?
check "the data folder is refused as the install folder" "2:$before" "$status:$(listing "$data")"
check "and the user's dictionary is untouched" "子女" "$(run "$programs/zelk-split.exe" 好)"
mkdir -p other && printf 'mine' > other/Zelk.dll
run "$setup" /S "/D=$(winepath -w "$PWD/other" 2> /dev/null)"; status=$?
check "a folder with a Zelk.dll it did not put there is refused" "2:mine:Zelk.dll " \
    "$status:$(cat other/Zelk.dll):$(listing other)"


# --- An uninstallation while a program runs changes nothing ---------------------
mkfifo hold
run "$programs/zelk-split.exe" < hold > /dev/null 2>&1 &
exec 7> hold
# The program runs once wine has mapped its file.
until grep -qs 'Programs/zelk/zelk-split.exe' /proc/[0-9]*/maps; do sleep 0.1; done
installed=$(listing "$programs")
run "$programs/uninstall.exe" /S "_?=$(winepath -w "$programs" 2> /dev/null)"; status=$?
check "uninstalling while zelk-split runs fails" 2 "$status"
check "and removes nothing" "$installed" "$(listing "$programs")"
check "not even the uninstall entry" 0 "$(run reg query "$key" > /dev/null 2>&1; echo $?)"
exec 7>&-
wait

# A Zelk.dll beside the programs changed since the installation (used as a
# dictionary with --database) is somebody's: the uninstaller keeps it.
before=$(sha256sum < "$programs/Zelk.dll")
printf '林\t双木\n' | run "$programs/zelk-dict.exe" import --replace-keys \
    --database "$(winepath -w "$programs/Zelk.dll" 2> /dev/null)" - 2> /dev/null
changed=$(sha256sum < "$programs/Zelk.dll")
check "the Zelk.dll beside the programs is changed" yes "$([[ $changed != "$before" ]] && echo yes)"

run "$programs/uninstall.exe" /S
wait_removed "$programs/zelk-installed.txt"
check "the uninstaller removes the programs, and keeps a Zelk.dll changed since" "Zelk.dll " \
    "$(listing "$programs")"
check "as it was" "$changed" "$(sha256sum < "$programs/Zelk.dll")"
# Its last step: the uninstall entry goes.
while uninstaller_running && run reg query "$key" > /dev/null 2>&1; do :; done
check "and the Start-menu entry" "no" "$([[ -e $menu/澄墨拆字.lnk ]] && echo yes || echo no)"
check "and the clipboard's shortcuts" "no" \
    "$(ls "$menu" | grep -q '剪贴板' && echo yes || echo no)"
check "and keeps the user's dictionary" "yes" "$([[ -f $data/Zelk.dll ]] && echo yes || echo no)"
rm -r "$programs"

# A file that cannot be written (a folder stands in its place) fails the
# installation, which leaves nothing behind.
mkdir -p blocked/zelk.exe
run "$setup" /S "/D=$(winepath -w "$PWD/blocked" 2> /dev/null)"; status=$?
check "an installation that cannot write its files fails" "2:zelk.exe " "$status:$(listing blocked)"
check "and leaves no Start-menu entry" "no" "$([[ -e $menu/澄墨拆字.lnk ]] && echo yes || echo no)"
check "and no uninstall entry" 1 "$(run reg query "$key" > /dev/null 2>&1; echo $?)"

# Asked to, it removes the dictionary too.
run "$setup" /S
run "$programs/uninstall.exe" /S /REMOVEDATA
wait_removed "$programs"
wait_removed "$data"
check "/REMOVEDATA removes the user's folder" "no" "$([[ -e $data ]] && echo yes || echo no)"

# --- 所有结构都拆: a dictionary of every structure for a user with none ------------
run "$setup" /S /ALLSTRUCTURES
check "chosen, a new user's dictionary splits every structure" "日疋木子" \
    "$(run "$programs/zelk-split.exe" 是李)"
printf '是\t日正\n' | run "$programs/zelk-dict.exe" import --replace-keys - 2> /dev/null
before=$(sha256sum < "$data/Zelk.dll")
run "$setup" /S /ALLSTRUCTURES
check "and an existing dictionary is never touched" "$before" "$(sha256sum < "$data/Zelk.dll")"
run "$programs/uninstall.exe" /S /REMOVEDATA
wait_removed "$programs"
wait_removed "$data"

# --- An update over an earlier installer's folder (no marker) --------------------
# What that installer left: its programs, its Zelk.dll, its uninstaller, and
# its uninstall entry naming the folder.
mkdir -p earlier
for file in zelk.exe zelk-dict.exe zelk-split.exe Zelk.dll uninstall.exe; do cp "installed/$file" earlier/; done
earlier_windows=$(winepath -w "$PWD/earlier" 2> /dev/null)
run reg add "$key" /v InstallLocation /d "$earlier_windows" /f > /dev/null 2>&1
run "$setup" /S "/D=$earlier_windows"; status=$?
check "an earlier installer's folder is updated" "0:yes" \
    "$status:$([[ -f earlier/zelk-installed.txt ]] && echo yes || echo no)"
run "$setup" /S "/D=$(winepath -w "$PWD/other" 2> /dev/null)"; status=$?
check "a foreign Zelk.dll is still refused" "2:mine" "$status:$(cat other/Zelk.dll)"
wineserver -k
report
