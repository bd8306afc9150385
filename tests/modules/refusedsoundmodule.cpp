// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's function in a file the loader must refuse: a module of another build, or a
// library that is no module of the tool. Its code must never run.

#include "modules/moduleexport.h"

#include <cstdlib>

extern "C" KLANGLUPE_MODULE_EXPORT void* klanglupe_sound_create_player(const void* settings) {
    static_cast<void>(settings);
    std::abort();
}
