#!/bin/sh
# Mounts, or unmounts, a disk whose syncs fail, for the run's test of a table
# that cannot be sent to the disk: an ext4 file system without a journal, on a
# loop device whose image lies sparse in a tmpfs of one megabyte, the store.
# The test fills the store; a file written on the disk then goes into the
# system's cache, and its sync fails, as the image cannot grow beneath it.
# Exits 77 (skipped) where this user may not make one; the test then skips too.
#   failing-disk.sh mount|unmount FOLDER
set -eu
folder=$2
store=$folder/store
disk=$folder/disk

unmount() {
    # Room first, so that whatever the cache still holds reaches the image.
    rm -f "$store/filler"
    if mountpoint -q "$disk"; then umount "$disk"; fi
    # The disk's loop device should let go of the image with the unmount,
    # but may not, or only a moment later: the store is busy till then.
    if [ -e "$store/image" ]; then
        losetup -j "$store/image" | cut -d: -f1 | while read -r loop; do
            losetup -d "$loop" 2>/dev/null || true
        done
    fi
    tries=0
    while mountpoint -q "$store" && ! umount "$store" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -ge 100 ]; then
            umount "$store"
        fi
        sleep 0.1
    done
}

skip() {
    echo "skipped: $1"
    unmount
    exit 77
}

case $1 in
mount)
    unmount
    mkdir -p "$store" "$disk"
    mount -t tmpfs -o size=1m dravik-failing-store "$store" 2>/dev/null ||
        skip "no tmpfs can be mounted here"
    truncate -s 8m "$store/image"
    mkfs.ext4 -q -F -O ^has_journal -b 1024 "$store/image" >/dev/null 2>&1 ||
        skip "no ext4 file system can be made here"
    # A loop device that goes with the unmount; errors=continue, as the test
    # makes writes fail on purpose and the disk is used again after it.
    mount -t ext4 -o loop,errors=continue "$store/image" "$disk" 2>/dev/null ||
        skip "no loop device can be mounted here"
    rmdir "$disk/lost+found"
    chmod 0777 "$disk"
    : >"$disk/mounted"
    # All of it on the image while the store still has room.
    sync -f "$disk/mounted"
    ;;
unmount)
    unmount
    ;;
esac
