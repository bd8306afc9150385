// SPDX-License-Identifier: GPL-3.0-or-later
// Built into every module (cmake/modules.cmake): the build it belongs to, which the loader
// compares with its own before it resolves anything else of the module.

#include "modules/moduleexport.h"

extern "C" KLANGLUPE_MODULE_EXPORT const char* klanglupe_module_build_id() {
    return KLANGLUPE_MODULE_BUILD_ID;
}
