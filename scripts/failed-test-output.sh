#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the whole record of every test that failed in the last ctest run of a build folder: its
# command, its output and how it ended. ctest prints a failed test's output where it ran, which in
# a long log is far from the end; this puts it at the end.
#
#   bash scripts/failed-test-output.sh BUILD_FOLDER
set -euo pipefail

build=$1
failed=$build/Testing/Temporary/LastTestsFailed.log
log=$build/Testing/Temporary/LastTest.log
if [ ! -s "$failed" ] || [ ! -f "$log" ]; then
    echo "failed-test-output: no failed test on record in $build" >&2
    exit 0
fi
echo "== the tests that failed, each whole"
while IFS=: read -r number _; do
    # A test's record runs from its "N/M Testing:" line to the dashes after its "Test Failed."
    # (or other end) line.
    awk -v number="$number" '
        $0 ~ "^" number "/[0-9]+ Testing:" { printing = 1 }
        printing { print }
        printing && /^".*" time elapsed:/ { printing = 0; print "" }
    ' "$log"
done <"$failed"
