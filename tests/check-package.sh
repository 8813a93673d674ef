#!/bin/sh
# Builds the Debian package from a build folder and checks its control fields,
# its file list and, where lintian is installed, what lintian says of it.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/dravik_*.deb)
fail() {
    echo "FAIL: $*"
    exit 1
}

[ "$(dpkg-deb -f "$deb" Package)" = dravik ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Debian 13 renamed the Qt libraries for 64-bit time: libqt6core6t64.
for needed in fonts-inconsolata libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    case ", $depends," in
    *", $needed "* | *", $needed,"* | *", ${needed}t64 "* | *", ${needed}t64,"*) ;;
    *) fail "Depends lacks $needed" ;;
    esac
done

[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends"

dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
sort >"$work/expected" <<'LIST'
./usr/bin/dravik
./usr/share/applications/org.example.Dravik.desktop
./usr/share/doc/dravik/changelog.gz
./usr/share/doc/dravik/copyright
./usr/share/icons/hicolor/128x128/apps/org.example.Dravik.png
./usr/share/icons/hicolor/16x16/apps/org.example.Dravik.png
./usr/share/icons/hicolor/24x24/apps/org.example.Dravik.png
./usr/share/icons/hicolor/256x256/apps/org.example.Dravik.png
./usr/share/icons/hicolor/32x32/apps/org.example.Dravik.png
./usr/share/icons/hicolor/48x48/apps/org.example.Dravik.png
./usr/share/icons/hicolor/64x64/apps/org.example.Dravik.png
./usr/share/icons/hicolor/scalable/apps/org.example.Dravik.svg
./usr/share/man/man1/dravik.1.gz
./usr/share/metainfo/org.example.Dravik.metainfo.xml
LIST
diff -u "$work/expected" "$work/files" || fail "file list"

if command -v lintian >/dev/null 2>&1; then
    # Errors and warnings fail; pedantic and informational tags are shown.
    lintian --pedantic --info --fail-on error,warning "$deb" || fail "lintian"
    echo "lintian: no error, no warning"
fi
echo "1 passed, 0 failed"
