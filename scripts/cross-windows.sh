#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the toolkit-free libraries (chord/, controls/, practice/, keyboard/, sound/ without
# FluidSynth, midi/ without its Linux sources) and their tests for 64-bit Windows with Debian's
# mingw-w64 compilers, compiles the program's Windows resource script, and runs the tests through
# wine in a private prefix under the build folder, without a display; a failing Windows test fails
# the run. GoogleTest is built for Windows from Debian's source in /usr/src/googletest.
#
#   bash scripts/cross-windows.sh [build folder, default build/windows]
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/.."

# Debian's wine has no preloader to keep the low addresses Windows programs expect free, so now
# and then a randomly placed library of the loader lands on them and a test program cannot start
# ("failed to map the shared user data"). Without address randomisation the layout is the same on
# every start; the whole script runs so, and every wine process it starts inherits it.
if [ -z "${KLANGLUPE_FIXED_LAYOUT:-}" ]; then
    KLANGLUPE_FIXED_LAYOUT=1 exec setarch "$(uname -m)" --addr-no-randomize bash "$script" "$@"
fi

build=${1:-build/windows}
jobs=${JOBS:-$(nproc)}
toolchain=$PWD/cmake/mingw-w64.cmake
gtest_prefix=$PWD/$build/googletest-install

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres file wine wineserver timeout; do
    command -v "$tool" >/dev/null || {
        echo "cross-windows: $tool is missing (bash scripts/install-deps.sh test)" >&2
        exit 1
    }
done

echo "== windows: GoogleTest from /usr/src/googletest"
cmake -S /usr/src/googletest -B "$build/googletest" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
cmake --build "$build/googletest" -j "$jobs" >/dev/null
cmake --install "$build/googletest" >/dev/null

# Wine in a prefix of this build's own, made once; no display, so that it can open no window and
# wait for nobody; the runtime's installers for .NET and HTML it would offer to fetch are turned
# off, and so is its debugging output. Every wine command is bounded in time: a stuck one fails the
# run instead of holding it.
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
wine_timeout=${WINE_TIMEOUT:-300}
stop_wineserver() { timeout 30 wineserver -k 2>/dev/null || true; }
trap stop_wineserver EXIT
echo "== windows: the wine prefix $build/wineprefix"
mkdir -p "$WINEPREFIX"
# One server for every test program, kept until the end instead of one started per program (a
# server left by an earlier run that was cut short is ended first).
stop_wineserver
timeout 30 wineserver -p
if ! timeout "$wine_timeout" wineboot --init >/dev/null 2>&1; then
    echo "cross-windows: wine could not make its prefix within ${wine_timeout}s" >&2
    exit 1
fi

echo "== windows: chord/, controls/, practice/, midi/, keyboard/ and their tests"
cmake -S . -B "$build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DKLANGLUPE_WERROR=ON \
    -DKLANGLUPE_GUI=OFF -DKLANGLUPE_BENCH=OFF -DKLANGLUPE_TESTS=ON \
    -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=POST_BUILD >/dev/null
# The test lists are read through wine as each program is linked (each within 60 s).
cmake --build "$build" -j "$jobs"

echo "== windows: the program's resource script"
# The window and the program's file take their icon from the group icon resource number 1.
x86_64-w64-mingw32-windres --input resources/klanglupe.rc --include-dir resources \
    --output-format res --output "$build/klanglupe.res"
if ! x86_64-w64-mingw32-windres --input "$build/klanglupe.res" --input-format res \
    --output-format rc | grep -q '^1 14 /\* RT_GROUP_ICON \*/'; then
    echo "cross-windows: resources/klanglupe.rc gives no icon resource number 1" >&2
    exit 1
fi

mapfile -t programs < <(find "$build/tests" -name '*.exe' -type f | sort)
if [ ${#programs[@]} -eq 0 ]; then
    echo "cross-windows: no test program was built" >&2
    exit 1
fi
for program in "${programs[@]}"; do
    description=$(file -b "$program")
    case "$description" in
        "PE32+ executable (console) x86-64"*) ;;
        *) echo "cross-windows: $program is not a 64-bit Windows program: $description" >&2; exit 1 ;;
    esac
    # Linked statically: nothing but the system's own DLLs, so the program runs on its own.
    dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')
    if grep -qi 'lib[a-z0-9_+-]*\.dll' <<<"$dlls"; then
        echo "cross-windows: $program needs the compiler's DLLs: $dlls" >&2
        exit 1
    fi
    echo "built ${program#"$build"/}: ${description%%,*}, imports ${dlls% }"
done

echo "== windows: ${#programs[@]} test programs through wine"
# Each test within 60 s, all of them within three times the bound; ctest fails when any test fails.
# Wine's own error messages are kept for the tests (they show only when a test fails), and a failed
# test's whole output and exit status are printed again at the end, where a log's tail shows it.
if ! WINEDEBUG=-all,err+all timeout $((3 * wine_timeout)) \
    ctest --test-dir "$build" -j "$jobs" --timeout 60 --output-on-failure; then
    bash scripts/failed-test-output.sh "$build"
    exit 1
fi
