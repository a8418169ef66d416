#!/usr/bin/env bash
# The installer under wine: a silent per-user installation, the Start-menu
# entry, the installed tools working on the user's own dictionary (copied
# at the first start, never overwritten), and the uninstaller removing the
# programs and keeping the dictionary unless asked.
#   installer_test.sh zelk-setup-x64.exe      (WINEPREFIX: a prefix of its own)
set -u
setup=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../lib/check.sh"
enter_work_dir
run() { "$here/wine-run.sh" "$@"; }
unix() { winepath -u "$1" 2> /dev/null; }
# The uninstaller runs from a copy of itself, so that it can remove itself:
# waits until the programs' folder is gone.
wait_removed() { while [[ -e $1 ]]; do sleep 0.1; done; }

run "$setup" /S; check "the installer runs silently" 0 $?
programs=$(unix 'C:\users\'"${USER:-root}"'\AppData\Local\Programs\zelk')
[[ -d $programs ]] || programs=$(unix "$(run cmd /c echo %LOCALAPPDATA% | tr -d '\r')\\Programs\\zelk")
data=$(unix "$(run cmd /c echo %LOCALAPPDATA% | tr -d '\r')\\zelk")
menu=$(unix "$(run cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
check "the programs are installed" "NOTICE.txt README.txt Zelk.dll alternatives.tsv join-model.bin structures.tsv top-bottom.tsv uninstall.exe zelk-dict.exe zelk-installed.txt zelk-split.exe zelk.exe" \
    "$(ls "$programs" | sort | tr '\n' ' ' | sed 's/ $//')"
check "README.txt has a byte-order mark and Windows' line ends" "efbbbf:yes" \
    "$(head -c 3 "$programs/README.txt" | od -An -tx1 | tr -d ' \n'):$(grep -q $'\r$' "$programs/README.txt" && echo yes)"
check "the Start-menu entry 澄墨拆字" "yes" "$([[ -f $menu/澄墨拆字.lnk ]] && echo yes || echo no)"
check "the user's folder is made for the window" "yes" "$([[ -d $data ]] && echo yes || echo no)"

# The installed tools use the user's own dictionary, copied at the first use.
check "the installed zelk-split splits" "女子讠青" "$(run "$programs/zelk-split.exe" 好请)"
check "on the user's copy of the dictionary" "yes" "$([[ -f $data/Zelk.dll ]] && echo yes || echo no)"
printf '好\t子女\n' | run "$programs/zelk-dict.exe" import --replace-keys - 2> /dev/null
check "which keeps the user's changes" "子女" "$(run "$programs/zelk-split.exe" 好)"
check "and the join model beside the programs" "好" "$(run "$programs/zelk-split.exe" --join 子女 2>&1)"

# A second installation (an update) leaves the user's dictionary alone.
run "$setup" /S
check "an update keeps the user's dictionary" "子女" "$(run "$programs/zelk-split.exe" 好)"

# --- Folders that must not take the programs -----------------------------------
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zelk'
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

run "$programs/uninstall.exe" /S
wait_removed "$programs"
check "the uninstaller removes the programs" "no" "$([[ -e $programs ]] && echo yes || echo no)"
check "and the Start-menu entry" "no" "$([[ -e $menu/澄墨拆字.lnk ]] && echo yes || echo no)"
check "and keeps the user's dictionary" "yes" "$([[ -f $data/Zelk.dll ]] && echo yes || echo no)"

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
wineserver -k
report
