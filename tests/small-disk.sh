#!/bin/sh
# Mounts, or unmounts, a file system of two pages for the full-disk test of
# the Windows build under Wine. Exits 77 (skipped) where this user may not
# mount one; the test then skips too.
#   small-disk.sh mount|unmount FOLDER
set -eu
folder=$2
case $1 in
mount)
    mkdir -p "$folder"
    if mountpoint -q "$folder"; then umount "$folder"; fi
    if ! mount -t tmpfs -o size=8k,mode=0777 dravik-small-disk "$folder" 2>/dev/null; then
        echo "skipped: no small disk can be mounted here"
        exit 77
    fi
    : >"$folder/mounted"
    ;;
unmount)
    if mountpoint -q "$folder"; then umount "$folder"; fi
    ;;
esac
