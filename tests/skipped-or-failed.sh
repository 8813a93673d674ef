#!/bin/sh
# Runs a Qt Test program for CTest and says what became of the cases it ran:
# failed when any failed (the program's own status), skipped (77) when none
# failed and one was skipped because the system could not make it, passed
# otherwise. CTest's SKIP_REGULAR_EXPRESSION would call a run that both
# skipped and failed skipped, hiding the failure.
#   skipped-or-failed.sh PROGRAM [ARGUMENT...]
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -eq 0 ] && grep -q '^SKIP   :' "$out"; then
    exit 77
fi
exit "$status"
