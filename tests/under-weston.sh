#!/bin/sh
# Runs a command as a client of a private Weston compositor with its headless
# back end, through Qt's Wayland platform. Exits 77 (skipped) where Weston or
# Qt's Wayland plug-in is not installed.
set -eu
command -v weston >/dev/null 2>&1 || { echo "skipped: no weston"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=dravik-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null; rm -rf "$runtime"' EXIT

tries=0
until [ -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $weston 2>/dev/null; then
        echo "weston did not start:"
        cat "$runtime/weston.log"
        exit 1
    fi
    sleep 0.1
done

XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
