// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <QString>

namespace klanglupe {

// A window's own words in German and English, UTF-8.
struct WindowWords {
    const char* german;
    const char* english;

    [[nodiscard]] QString in(NoteLanguage language) const {
        return QString::fromUtf8(language == NoteLanguage::English ? english : german);
    }
};

} // namespace klanglupe
