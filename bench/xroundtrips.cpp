// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/xroundtrips.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace klanglupe::bench {

namespace {

using Counter = std::uint64_t (*)();

Counter counter() {
    void* found = dlsym(RTLD_DEFAULT, "klanglupe_x_round_trips");
    Counter function = nullptr;
    static_assert(sizeof(function) == sizeof(found));
    std::memcpy(&function, &found, sizeof(found));
    return function;
}

constexpr const char* ReExecMark = "KLANGLUPE_ROUND_TRIPS_LOADED";

void restorePreload(const char* original) {
    if (*original == '\0') {
        ::unsetenv("LD_PRELOAD");
    } else {
        ::setenv("LD_PRELOAD", original, 1);
    }
    ::unsetenv(ReExecMark);
}

} // namespace

std::optional<std::uint64_t> xRoundTrips() {
    static const Counter count = counter();
    return count != nullptr ? std::optional(count()) : std::nullopt;
}

void loadRoundTripCounter(char** argv) {
    // The mark holds the preload list from before, which the children get back.
    if (const char* before = std::getenv(ReExecMark)) {
        restorePreload(before);
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's runtime must come first of all libraries.
    static_cast<void>(argv);
#else
    if (counter() != nullptr) {
        return;
    }
    const char* before = std::getenv("LD_PRELOAD");
    const std::string original = before != nullptr ? before : "";
    const std::string preload =
        std::string(KLANGLUPE_ROUND_TRIP_LIBRARY) + (original.empty() ? "" : ":" + original);
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    ::setenv(ReExecMark, original.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // Could not run again: the figures come without the round trips.
    restorePreload(original.c_str());
#endif
}

} // namespace klanglupe::bench
