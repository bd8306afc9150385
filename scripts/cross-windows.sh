#!/usr/bin/env bash
# Cross-builds the toolkit-free libraries (chord/, controls/, practice/, keyboard/, sound/ without
# FluidSynth, midi/ without its Linux sources) and their tests for 64-bit Windows with Debian's
# mingw-w64 compilers, and compiles the program's Windows resource script. Where wine is installed
# the tests run through it; otherwise each test program is only checked to be a Windows
# executable. GoogleTest is built for Windows from Debian's source in /usr/src/googletest.
#
#   bash scripts/cross-windows.sh [build folder, default build/windows]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows}
jobs=${JOBS:-$(nproc)}
toolchain=$PWD/cmake/mingw-w64.cmake
gtest_prefix=$PWD/$build/googletest-install

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres file; do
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

echo "== windows: chord/, controls/, practice/, midi/, keyboard/ and their tests"
wine=$(command -v wine64 || command -v wine || true)
# Without wine the test lists cannot be read at build time; ctest would read them when it runs.
discovery=$([ -n "$wine" ] && echo POST_BUILD || echo PRE_TEST)
cmake -S . -B "$build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DKLANGLUPE_WERROR=ON \
    -DKLANGLUPE_GUI=OFF -DKLANGLUPE_BENCH=OFF -DKLANGLUPE_TESTS=ON \
    -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE="$discovery" >/dev/null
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

if [ -n "$wine" ]; then
    echo "== windows: tests through $wine"
    ctest --test-dir "$build" -j "$jobs" --output-on-failure
else
    echo "== windows: ${#programs[@]} test programs built and linked; wine is not installed, so they were not run"
fi
