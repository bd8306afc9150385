# SPDX-License-Identifier: GPL-3.0-or-later
# Cross compiling for 64-bit Windows with Debian's mingw-w64 compilers, the posix-thread
# variants (std::thread and std::mutex need them):
#   cmake -S . -B build/windows --toolchain cmake/mingw-w64.cmake -DKLANGLUPE_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KLANGLUPE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KLANGLUPE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KLANGLUPE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KLANGLUPE_MINGW_TRIPLE}-windres)

# Libraries, headers and packages only from the Windows sysroot (and the prefixes given in
# CMAKE_FIND_ROOT_PATH on the command line); programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KLANGLUPE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and the thread library linked in, so that each .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test executables run through wine (Debian: the wine package puts it on the PATH).
find_program(KLANGLUPE_WINE NAMES wine64 wine)
if(KLANGLUPE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${KLANGLUPE_WINE}")
endif()
