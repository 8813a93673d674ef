#!/bin/sh
# The Windows installer under Wine, on a private X server, in a Wine prefix
# of its own, twice: run by an administrator (for every user, in Program
# Files) and by a user who is none (for that user alone). Each time a silent
# install, the installed program answers and opens its window, and a silent
# uninstall leaves nothing.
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
fail() { echo "installer ($who): $*" >&2; exit 1; }
profile="$WINEPREFIX/drive_c/users/$(id -un)"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik'

as_administrator() { "$wine" "$@"; }
# Wine's user is an administrator even with its limited token; the helper
# runs a program without that group, as Windows runs a standard user's.
as_standard_user() { "$wine" "$build/as_standard_user.exe" "$@"; }

# round WHO RUN_AS FOLDER START_MENU REGISTRY_ROOT OTHER_FOLDER
round() {
    who=$1 as=$2 folder=$3 menu=$4 root=$5 other=$6
    $as "$installer" /S
    [ -f "$folder/dravik.exe" ] || fail "no dravik.exe in $folder"
    [ ! -e "$other" ] || fail "files in $other too"
    [ -f "$folder/platforms/qwindows.dll" ] || fail "no platform plug-in installed"
    [ -f "$menu/Dravik/Dravik.lnk" ] || fail "no Start-menu entry in $menu"
    "$wine" reg query "$root\\$key" >/dev/null 2>&1 || fail "no uninstall entry in $root"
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

    $as "$folder/Uninstall.exe" /S
    # The uninstaller runs on from a copy of itself: wait for it to finish.
    for i in $(seq 1 60); do
        [ -e "$folder" ] || break
        sleep 1
    done
    [ ! -e "$folder" ] || fail "$folder is still there after the uninstall"
    if find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Dravik*' | grep -q .; then
        fail "a Start-menu entry is still there"
    fi
    for any in HKLM HKCU; do
        if "$wine" reg query "$any\\$key" >/dev/null 2>&1; then
            fail "the uninstall entry is still in $any"
        fi
    done
    "$wineserver" -k 2>/dev/null || true
    echo "installer ($who): installed, started and uninstalled, nothing left"
}

machine="$WINEPREFIX/drive_c/Program Files/Dravik"
user="$profile/AppData/Local/Programs/Dravik"
round administrator as_administrator "$machine" \
    "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" HKLM "$user"
round "standard user" as_standard_user "$user" \
    "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" HKCU "$machine"
