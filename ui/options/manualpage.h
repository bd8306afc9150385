// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <string>

// The manual page klanglupe(1) in the roff of man(7), made from the table the usage is made
// from, so that the page and --help name the same options in the same words.
namespace klanglupe {

// In English, or in German (installed as the German page).
[[nodiscard]] std::string manualPage(NoteLanguage language);

} // namespace klanglupe
