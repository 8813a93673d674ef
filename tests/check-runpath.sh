#!/bin/sh
# Every program built here finds its libraries only where it means to: no
# RUNPATH entry is empty or relative, since the loader reads those against the
# current folder, where anyone may have put a library of the same name.
#   check-runpath.sh BUILD_DIR
set -eu
found=0
bad=0
for program in $(find "$1" -type f -perm -u+x ! -name '*.so*' ! -path '*/CMakeFiles/*'); do
    head -c 4 "$program" | grep -q 'ELF' || continue
    found=$((found + 1))
    runpath=$(readelf -d "$program" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
    [ -n "$runpath" ] || continue
    # Empty entries: a leading or trailing colon, or two in a row.
    case ":$runpath:" in
    *::*) echo "$program: empty entry in RUNPATH '$runpath'"; bad=1; continue ;;
    esac
    old_ifs=$IFS
    IFS=:
    for entry in $runpath; do
        case $entry in
        /* | '$ORIGIN'*) ;;
        *) echo "$program: relative entry '$entry' in RUNPATH"; bad=1 ;;
        esac
    done
    IFS=$old_ifs
done
echo "$found programs checked"
[ "$found" -gt 0 ] && [ "$bad" -eq 0 ]
