// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

#include <unistd.h>

namespace klanglupe::bench {

// The resident memory of this process in KiB, 0 when it cannot be read.
inline long residentKib() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace klanglupe::bench
