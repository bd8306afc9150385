#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test (installing what is missing): the Windows cross build of the
# toolkit-free libraries, the run command's optimised build, then the normal build and the sanitizer
# build with all their tests — unit, in-process widget tests, the end-to-end tests of the real
# program under Xvfb, the package test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
jobs=$(nproc)

echo "== the outside music-theory library that the chord dictionary is checked against"
(cd tests/chord/theorycheck && npm ci --no-audit --no-fund --loglevel=error)
echo "== the outside engraving library that reads the tool's MusicXML"
(cd tests/notation/readers && npm ci --no-audit --no-fund --loglevel=error)
echo "== the music font's package, which the committed font is checked against"
(cd resources/musicfont && npm ci --no-audit --no-fund --loglevel=error)

echo "== windows: Qt-free libraries and their tests, cross-compiled with mingw-w64"
bash scripts/cross-windows.sh build/windows

# The run command's optimised build first: an optimiser sees (and warns of) what a debug build
# does not, and with warnings as errors a warning there would keep the tool from being built.
echo "== app: the optimised build of the run command"
cmake --preset app >/dev/null
cmake --build --preset app -j "$jobs"

for preset in default asan; do
    echo "== ${preset}: configure and build"
    # The outside MusicXML readers are installed above: their checks run here, never skip.
    cmake --preset "$preset" -DKLANGLUPE_READERS_REQUIRED=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

# Runs one preset's tests; when one fails, its whole record is printed again at the end.
run_tests() {
    local preset=$1
    shift
    if ! ctest --preset "$preset" -j "$jobs" "$@"; then
        bash scripts/failed-test-output.sh "build/$preset"
        exit 1
    fi
}

echo "== default: unit and in-process tests"
run_tests default -LE 'e2e|package'
# Each test of the real program runs its own X server and window manager, so they run side by side.
echo "== default: the real program under Xvfb, and the package"
run_tests default -L 'e2e|package'
echo "== asan: all tests but the end-to-end ones"
run_tests asan -LE e2e
