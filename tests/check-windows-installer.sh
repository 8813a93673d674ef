#!/bin/sh
# The Windows installer under Wine, on a private X server, in a Wine prefix
# of its own: a silent install, the installed program opens its window from
# the Start-menu folder's program, and a silent uninstall leaves nothing.
#   check-windows-installer.sh BUILD_DIR      (after `make windows-package`)
set -eu
# All of it on one private X server: Wine keeps the display it started with.
if [ -z "${DRAVIK_UNDER_XVFB:-}" ]; then
    DRAVIK_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(cd "$1" && pwd)
installer=$(ls "$build"/Dravik-*-win64.exe 2>/dev/null | head -n 1)
[ -n "$installer" ] || { echo "no installer in $build: make windows-package first" >&2; exit 1; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX="$build/wineprefix-installer" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1
fail() { echo "installer: $*" >&2; exit 1; }

"$wine" "$installer" /S
folder="$WINEPREFIX/drive_c/Program Files/Dravik"
[ -f "$folder/dravik.exe" ] || fail "no dravik.exe in $folder"
[ -f "$folder/platforms/qwindows.dll" ] || fail "no platform plug-in installed"
find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Dravik.lnk' | grep -q . || fail "no Start-menu entry"
version=$("$wine" "$folder/dravik.exe" --version | tr -d '\r' | head -n 1)
[ "$version" = "Dravik 1.0.0" ] || fail "the installed program says '$version'"

# The installed program opens its window with Windows' own platform.
"$wine" "$folder/dravik.exe" &
program=$!
shown=no
for i in $(seq 1 60); do
    if xwininfo -root -tree | grep -q '"Dravik V1 R0"'; then
        shown=yes
        break
    fi
    sleep 1
done
kill "$program" 2>/dev/null || true
"$wineserver" -k 2>/dev/null || true
[ "$shown" = yes ] || fail "the installed program showed no window"

"$wine" "$folder/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself: wait for it to finish.
for i in $(seq 1 60); do
    [ -e "$folder" ] || break
    sleep 1
done
[ ! -e "$folder" ] || fail "$folder is still there after the uninstall"
if find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Dravik*' | grep -q .; then
    fail "the Start-menu entry is still there"
fi
if "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik' >/dev/null 2>&1; then
    fail "the uninstall entry is still in the registry"
fi
"$wineserver" -k 2>/dev/null || true
echo "installer: installed, started and uninstalled, nothing left"
