#!/usr/bin/env bash
# Takes the README's screenshot of the Rime package at work: fcitx5 with
# fcitx5-rime under Xvfb, a fresh user whose Rime folder holds the package
# that zelk-dict rime writes, the switch turned on with Ctrl+Shift+6 and
# qingrang typed into the window's sentence box.
# Needs xvfb-run, openbox, xdotool, ImageMagick's import, dbus, fcitx5,
# fcitx5-rime, fcitx5-frontend-qt6 and rime-data-luna-pinyin.
#   scripts/rime-screenshot.sh [OUT.png]       (default docs/rime.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/rime.png}")
work=$(mktemp -d)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
rime=$XDG_DATA_HOME/fcitx5/rime
mkdir -p "$rime" "$XDG_CONFIG_HOME/fcitx5"
cd "$work"
"$root/build/tools/zelk-dict" create --database "$work/Zelk.dll" 2>/dev/null
"$root/build/tools/zelk-dict" rime --database "$work/Zelk.dll" "$rime" 2>/dev/null
printf 'patch:\n  schema_list:\n    - schema: luna_pinyin_simp\n' > "$rime/default.custom.yaml"
cat > "$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=rime

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=rime
Layout=

[GroupOrder]
0=Default
PROFILE
mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf"
printf 'Font="Noto Sans CJK SC 15"\n' > "$XDG_CONFIG_HOME/fcitx5/conf/classicui.conf"
[[ $(id -u) -eq 0 ]] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--host-resolver-rules=MAP * ~NOTFOUND"
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
cat > "$work/shoot.sh" <<SHOT
#!/usr/bin/env bash
set -e
# A window manager, that the window is made active and fcitx5 sees its focus.
openbox > /dev/null 2>&1 &
fcitx5 --disable=wayland,notificationitem > "$work/fcitx5.log" 2>&1 &
# Rime deploys the package at its first start.
for _ in \$(seq 150); do [[ -e $rime/build/luna_pinyin_simp.schema.yaml ]] && break; sleep 0.2; done
QT_DEBUG_PLUGINS=1 "$root/build/app/zelk" 2> "$work/app.log" &
for _ in \$(seq 50); do
    wid=\$(xdotool search --name "澄墨 - 拆字工具" 2>/dev/null | head -1) && [[ -n \$wid ]] && break
    sleep 0.2
done
sleep 2
eval "\$(xdotool getwindowgeometry --shell "\$wid")"
xdotool mousemove --window "\$wid" 200 92 click 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool key ctrl+space
sleep 0.5
xdotool key ctrl+shift+6
sleep 0.5
xdotool type --delay 80 qingrang
sleep 1.5
import -window root -crop "\${WIDTH}x110+\${X}+\$((Y + 35))" "$out"
SHOT
chmod +x "$work/shoot.sh"
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$work/shoot.sh"
echo "screenshot: $out"; [[ -n ${KEEP:-} ]] && echo "kept: $work"
