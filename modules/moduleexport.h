// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a module exports for its loader (modules/moduleloader.h); everything else of it stays
// hidden.
#if defined(_WIN32)
#define KLANGLUPE_MODULE_EXPORT __declspec(dllexport)
#else
#define KLANGLUPE_MODULE_EXPORT __attribute__((visibility("default")))
#endif
