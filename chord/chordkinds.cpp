// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordkinds.h"

namespace klanglupe {

// Uses the enum's value as the index into one of two tables, so both tables must keep ToneRole's
// order and grow with it: Third is 2 and gives "Terz" or "third".
std::string_view toneRoleName(ToneRole role, NoteLanguage language) {
    constexpr std::string_view German[] = {"Grundton", "Sekunde", "Terz",    "Quarte",
                                           "Quinte",   "Sexte",   "Septime", "None"};
    constexpr std::string_view English[] = {"root",  "second", "third",   "fourth",
                                            "fifth", "sixth",  "seventh", "ninth"};
    const auto index = static_cast<std::size_t>(role);
    return language == NoteLanguage::English ? English[index] : German[index];
}

} // namespace klanglupe
