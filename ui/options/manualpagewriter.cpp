// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the manual page into a file at build time: manualpagewriter [--german] PATH; in English
// unless told.

#include "ui/options/manualpage.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const bool german = argc == 3 && std::strcmp(argv[1], "--german") == 0;
    if (argc != (german ? 3 : 2)) {
        std::fprintf(stderr, "usage: %s [--german] PATH\n", argv[0]);
        return 2;
    }
    const std::string page = klanglupe::manualPage(german ? klanglupe::NoteLanguage::German
                                                          : klanglupe::NoteLanguage::English);
    std::ofstream out(argv[argc - 1], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    return out ? 0 : 1;
}
