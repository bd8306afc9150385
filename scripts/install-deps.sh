#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for building and running the tool ("run") or for
# building and running every test ("test"). Uses sudo when not root; installs nothing when all are there.
set -euo pipefail

run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-wayland libgl-dev libxcb1-dev libasound2-dev
    qt6-charts-dev libqt6opengl6-dev libqt6charts6
    libfluidsynth-dev libpulse-dev timgm6mb-soundfont
    fonts-liberation fonts-dejavu-core
)
test_packages=(
    "${run_packages[@]}"
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth openbox xdotool x11-utils imagemagick dbus dbus-session-bus-common
    pulseaudio pulseaudio-utils
    musescore-general-soundfont-small
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    dpkg-dev lintian man-db desktop-file-utils appstream g++-mingw-w64-x86-64-posix file wine
    weston libweston-10-dev
    libfaketime
    lilypond python3
    poppler-utils
)

case "${1:-run}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${test_packages[@]}") ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

# node and npm for checking the chord dictionary against an outside music-theory library; a node
# installed otherwise, with its own npm, is kept.
if [ "${1:-run}" = test ] && ! command -v npm >/dev/null; then
    wanted+=(nodejs npm)
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -q -o DPkg::Lock::Timeout=900
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=900 --no-install-recommends "${missing[@]}"
