#!/bin/sh
# The Windows installer under Wine, on a private X server, in a Wine prefix
# and a home folder of its own, as a Windows user meets it:
# - run by an administrator (for every user, in Program Files) and by a user
#   who is none (for that user alone): a silent install, and another over it,
#   which uninstalls the first; the Start-menu entry starts Dravik in the
#   user's Documents folder, where a two-depth run writes Output.txt; a
#   silent uninstall leaves nothing of Dravik's, in the files, the registry
#   or this machine's own menus;
# - an install of one kind while one of the other kind is there: silent, it
#   ends with a non-zero status; with a window, it says so in a box; either
#   way it changes nothing, and every entry still points at a program.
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
# What the build made the package of.
cpack_value() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build/CPackConfig.cmake"; }
version=$(cpack_value CPACK_PACKAGE_VERSION)
vendor=$(cpack_value CPACK_PACKAGE_VENDOR)
setup_title="$(cpack_value CPACK_NSIS_PACKAGE_NAME) Setup"
caption=$(cpack_value CPACK_DRAVIK_CAPTION)

# Wine maps the user's Documents folder to the home folder; its menu builder,
# which would copy Start-menu entries into this machine's menus, is off, and
# the test looks that nothing got there all the same.
export HOME="$build/installer-home"
export WINEPREFIX="$build/wineprefix-installer" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX" "$HOME"
mkdir -p "$HOME"
"$wine" wineboot --init >/dev/null 2>&1
who=set-up
fail() {
    echo "installer ($who): $*" >&2
    "$wineserver" -k 2>/dev/null || true
    exit 1
}
profile="$WINEPREFIX/drive_c/users/$(id -un)"
documents="$profile/Documents"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik'
vendor_key="Software\\$vendor"
machine="$WINEPREFIX/drive_c/Program Files/Dravik"
user="$profile/AppData/Local/Programs/Dravik"
machine_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

as_administrator() { "$wine" "$@"; }
# Wine's user is an administrator even with its limited token; the helper
# runs a program without that group, as Windows runs a standard user's.
as_standard_user() { "$wine" "$build/as_standard_user.exe" "$@"; }
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
line_of() { sed -n "s/^$1: //p" | tr -d '\r'; }

# Waits up to a minute for a shown top-level window with this exact title
# that is not one of those named after it, and prints its id.
new_window() {
    title=$1
    shift
    for i in $(seq 1 120); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        sleep 0.5
    done
    return 1
}

# Gives the window the keyboard. A window that Wine has only just shown may
# not take it yet (X answers BadMatch): it is asked again, for up to ten seconds.
focus() {
    for i in $(seq 1 20); do
        timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
        sleep 0.5
    done
    return 1
}

# The Start-menu entry's shortcut, started as Windows' shell starts it; a
# two-depth run, typed as a person would, writes Output.txt in the folder it
# starts in. START_FOLDER is the working folder the shortcut must hold.
run_from_start_menu() {
    shortcut=$1 start_folder=$2
    [ -f "$shortcut" ] || fail "no Start-menu entry $shortcut"
    info=$("$wine" "$build/start_shortcut.exe" --print "$(windows_path "$shortcut")") ||
        fail "the Start-menu entry could not be read, or starts in no folder"
    stored=$(printf "%s\n" "$info" | line_of "stored folder")
    expanded=$(printf "%s\n" "$info" | line_of folder)
    [ "$stored" = "$start_folder" ] ||
        fail "the Start-menu entry starts in '$stored', not in '$start_folder'"
    [ "$(unix_path "$expanded")" = "$(unix_path "$(windows_path "$documents")")" ] ||
        fail "the Start-menu entry's folder '$expanded' is not the user's Documents folder"
    rm -f "$documents/Output.txt"

    "$wine" "$build/start_shortcut.exe" "$(windows_path "$shortcut")" >/dev/null &
    program=$!
    window=$(new_window "$caption") || fail "the program showed no window"
    focus "$window" || fail "the window took no keyboard"
    # The focus starts in z; Nzp is next.
    xdotool key Tab ctrl+a
    xdotool type 2
    xdotool key alt+r
    seen=""
    for answer in 5 10; do
        prompt=$(new_window Dravik $seen) || fail "no prompt for the depth $answer"
        seen="$seen $prompt"
        xdotool type "$answer"
        xdotool key Return
    done
    done_box=$(new_window Dravik $seen) || fail "no box saying the run is done"
    xdotool key Return
    for i in $(seq 1 60); do
        [ -s "$documents/Output.txt" ] && ! xdotool search --name '^Dravik$' >/dev/null 2>&1 &&
            break
        sleep 0.5
    done
    grep -q '^10  .*35\.80' "$documents/Output.txt" 2>/dev/null ||
        fail "the run from the Start menu wrote no table in the Documents folder"
    kill "$program" 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    rm -f "$documents/Output.txt"
}

# Every shortcut and uninstall entry of Dravik's points at a program that is there.
entries_point_at_programs() {
    for menu in "$machine_menu" "$user_menu"; do
        for shortcut in "$menu"/Dravik/*.lnk; do
            [ -f "$shortcut" ] || continue
            target=$("$wine" "$build/start_shortcut.exe" --print "$(windows_path "$shortcut")" |
                line_of target)
            [ -f "$(unix_path "$target")" ] || fail "$shortcut points at '$target', which is not there"
        done
    done
    for root in HKLM HKCU; do
        uninstaller=$("$wine" reg query "$root\\$key" /v UninstallString 2>/dev/null | tr -d '\r' |
            sed -n 's/.*REG_SZ *"\(.*\)"$/\1/p')
        [ -z "$uninstaller" ] || [ -f "$(unix_path "$uninstaller")" ] ||
            fail "the uninstall entry in $root points at '$uninstaller', which is not there"
    done
}

# What of Dravik's is on the machine: files with their times, and registry keys.
state() {
    for place in "$machine" "$user" "$machine_menu/Dravik" "$user_menu/Dravik"; do
        [ ! -e "$place" ] || find "$place" -printf "$place/%P %s %T@\n" | sort
    done
    for root in HKLM HKCU; do
        "$wine" reg query "$root\\$key" /s 2>/dev/null | tr -d '\r' || true
        "$wine" reg query "$root\\$vendor_key" /s 2>/dev/null | tr -d '\r' || true
    done
}

# Nothing of Dravik's is left on the machine.
nothing_left() {
    for place in "$machine" "$user"; do
        [ ! -e "$place" ] || fail "$place is still there after the uninstall"
    done
    if find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Dravik*' | grep -q .; then
        fail "a Start-menu entry is still there"
    fi
    for root in HKLM HKCU; do
        for any in "$key" "$vendor_key"; do
            if "$wine" reg query "$root\\$any" >/dev/null 2>&1; then
                fail "the registry key $root\\$any is still there"
            fi
        done
    done
    if find "$HOME" -name '*.desktop' | grep -q .; then
        fail "this machine's menus got an entry: $(find "$HOME" -name '*.desktop' | head -n 1)"
    fi
}

# install_dravik AS FOLDER MENU ROOT: a silent install, and what it made.
install_dravik() {
    as=$1 folder=$2 menu=$3 root=$4
    $as "$installer" /S || fail "the silent install ended with status $?"
    [ -f "$folder/dravik.exe" ] || fail "no dravik.exe in $folder"
    [ -f "$folder/platforms/qwindows.dll" ] || fail "no platform plug-in installed"
    # Qt 6.8's style plug-in, which holds the Windows 11 and Vista styles, and not Qt 6.4's.
    [ -f "$folder/styles/qmodernwindowsstyle.dll" ] || fail "no style plug-in installed"
    if find "$folder" -iname qwindowsvistastyle.dll | grep -q .; then
        fail "Qt 6.4's style plug-in is installed"
    fi
    [ -f "$menu/Dravik/Dravik.lnk" ] || fail "no Start-menu entry in $menu"
    "$wine" reg query "$root\\$key" >/dev/null 2>&1 || fail "no uninstall entry in $root"
    answer=$("$wine" "$folder/dravik.exe" --version | tr -d '\r' | head -n 1)
    [ "$answer" = "Dravik $version" ] || fail "the installed program says '$answer'"
}

# uninstall_dravik AS FOLDER
uninstall_dravik() {
    $1 "$2/Uninstall.exe" /S
    # The uninstaller runs on from a copy of itself: wait for it to finish.
    for i in $(seq 1 60); do
        [ -e "$2" ] || break
        sleep 1
    done
    "$wineserver" -k 2>/dev/null || true
}

# round WHO RUN_AS FOLDER START_MENU REGISTRY_ROOT START_FOLDER OTHER_FOLDER
round() {
    who=$1 as=$2 folder=$3 menu=$4 root=$5 start_folder=$6 other=$7
    install_dravik "$as" "$folder" "$menu" "$root"
    # Installed again, over itself: the earlier install is uninstalled first.
    install_dravik "$as" "$folder" "$menu" "$root"
    [ ! -e "$other" ] || fail "files in $other too"
    run_from_start_menu "$menu/Dravik/Dravik.lnk" "$start_folder"
    uninstall_dravik "$as" "$folder"
    nothing_left
    echo "installer ($who): installed, started from the Start menu in the Documents folder," \
        "uninstalled, nothing left"
}

# mixed WHO RUN_AS KIND FOLDER: an install of KIND ("every user", "you
# alone") is in FOLDER; this one, silent and with a window, changes nothing.
mixed() {
    who=$1 as=$2 kind=$3 there=$4
    before=$(state)
    status=0
    $as "$installer" /S || status=$?
    [ "$status" -ne 0 ] || fail "the silent install over the other kind ended with status 0"
    [ "$(state)" = "$before" ] || fail "the silent install over the other kind changed things"

    # Wine's trace of message boxes gives the box's text.
    WINEDEBUG=trace+msgbox $as "$installer" 2>"$build/installer-box.log" &
    setup=$!
    box=$(new_window "$setup_title") || fail "the installer showed no box"
    focus "$box" || fail "the box took no keyboard"
    xdotool key Return
    status=0
    wait "$setup" || status=$?
    [ "$status" -ne 0 ] || fail "the install over the other kind, with a window, ended with status 0"
    "$wineserver" -k 2>/dev/null || true
    said=$(grep -o 'MSGBOX_OnInit L".*"' "$build/installer-box.log" | head -n 1)
    there_said=$(windows_path "$there" | sed 's/\\/\\\\/g')
    case "$said" in
    *"already installed for $kind"*"in $there_said."*) ;;
    *) fail "the box does not say where the other install is: $said" ;;
    esac
    [ "$(state)" = "$before" ] || fail "the install over the other kind, with a window, changed things"
    entries_point_at_programs
    echo "installer ($who): left the install for $kind as it was, silent and with a window"
}

machine_start='%USERPROFILE%\Documents'
user_start=$(windows_path "$documents")
round administrator as_administrator "$machine" "$machine_menu" HKLM "$machine_start" "$user"
round "standard user" as_standard_user "$user" "$user_menu" HKCU "$user_start" "$machine"

who=administrator
install_dravik as_administrator "$machine" "$machine_menu" HKLM
mixed "standard user" as_standard_user "every user" "$machine"
uninstall_dravik as_administrator "$machine"
nothing_left
who="standard user"
install_dravik as_standard_user "$user" "$user_menu" HKCU
mixed administrator as_administrator "you alone" "$user"
uninstall_dravik as_standard_user "$user"
nothing_left
echo "installer: nothing left after the mixed rounds"
