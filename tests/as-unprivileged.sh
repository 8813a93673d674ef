#!/bin/sh
# Runs a test program as an ordinary user, so that permissions hold: root may
# write into a read-only folder. Without root it runs as it is. Exits 77
# (skipped) when that user cannot reach the program, as in a private checkout.
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
as_nobody="setpriv --reuid=nobody --regid=nogroup --clear-groups"
if ! $as_nobody test -x "$1"; then
    echo "skipped: the user nobody cannot run $1"
    exit 77
fi
exec $as_nobody env HOME=/tmp "$@"
