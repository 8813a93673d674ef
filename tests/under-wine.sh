#!/bin/sh
# Runs a Windows program of the cross build under Wine, in a Wine prefix of
# the build's own, with Qt's and MinGW's DLLs on its path. Wine passes no QT_*
# variable on, so QT_QPA_PLATFORM, QT_SCALE_FACTOR and QT_STYLE_OVERRIDE go as
# WINEQT_*.
#   under-wine.sh BUILD_DIR PROGRAM [ARGUMENTS]
# A test on an X server of its own names its own prefix in DRAVIK_WINE_PREFIX:
# Wine's server keeps the display its prefix first met, so programs on other
# displays must not share it. Such a prefix can be set as a Windows user sets
# theirs: DRAVIK_WINE_DARK=1 for apps in dark mode, DRAVIK_WINE_DPI for the
# screen's dpi (144 for 150 %).
set -eu
build=$1
shift
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || { echo "skipped: no wine64"; exit 77; }
export WINEPREFIX="$build/wineprefix${DRAVIK_WINE_PREFIX:+-$DRAVIK_WINE_PREFIX}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Each prefix made once, however many tests start together.
(
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
    # Text files open in Notepad, as on a new Windows.
    [ -f "$WINEPREFIX/.dravik-txt" ] || {
        "$wine" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 &&
            touch "$WINEPREFIX/.dravik-txt"
    }
    # Windows' own settings, where Qt reads them.
    if [ -n "${DRAVIK_WINE_DARK:-}" ] && [ ! -f "$WINEPREFIX/.dravik-dark" ]; then
        "$wine" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
            /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
            touch "$WINEPREFIX/.dravik-dark"
    fi
    if [ -n "${DRAVIK_WINE_DPI:-}" ] && [ ! -f "$WINEPREFIX/.dravik-dpi" ]; then
        # Where Wine's own settings keep it, and where Windows' do.
        "$wine" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD \
            /d "$DRAVIK_WINE_DPI" /f >/dev/null 2>&1 &&
            "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
                /d "$DRAVIK_WINE_DPI" /f >/dev/null 2>&1 &&
            touch "$WINEPREFIX/.dravik-dpi"
        # The desktop takes its dpi as it starts: it starts again.
        "$wineserver" -k 2>/dev/null || true
    fi
) 9>"$WINEPREFIX.lock"

path=""
while read -r folder; do
    path="$path;$("$wine" winepath -w "$folder" 2>/dev/null)"
done <"$build/wine-dll-folders"
export WINEPATH="${path#;}"
export WINEQT_FORCE_STDERR_LOGGING=1
[ -z "${QT_QPA_PLATFORM:-}" ] || export WINEQT_QPA_PLATFORM="$QT_QPA_PLATFORM"
[ -z "${QT_SCALE_FACTOR:-}" ] || export WINEQT_SCALE_FACTOR="$QT_SCALE_FACTOR"
[ -z "${QT_STYLE_OVERRIDE:-}" ] || export WINEQT_STYLE_OVERRIDE="$QT_STYLE_OVERRIDE"
status=0
"$wine" "$@" || status=$?
# The prefix's server ends with the test, and with it the display it knew.
# A prefix of the test's own goes too: Wine 10 copies its DLLs into every
# prefix (three quarters of a gigabyte), which some forty legs would leave
# behind. DRAVIK_KEEP_WINE_PREFIX=1 keeps it, for looking into a failure.
if [ -n "${DRAVIK_WINE_PREFIX:-}" ]; then
    "$wineserver" -k 2>/dev/null || true
    timeout 60 "$wineserver" -w 2>/dev/null || true
    [ -n "${DRAVIK_KEEP_WINE_PREFIX:-}" ] || rm -rf --one-file-system "$WINEPREFIX" "$WINEPREFIX.lock"
fi
exit "$status"
