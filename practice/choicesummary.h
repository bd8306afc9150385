// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practicechoice.h"

#include <string>
#include <string_view>

namespace klanglupe {

// A short German description of the choice for the score history, in UTF-8, e.g.
// "Alle Töne; Dur, Moll; Dreiklänge, 7; Grundakkord, 1.Umkehrung, 2.Umkehrung; 10 Fragen; Sehen".
[[nodiscard]] std::string choiceSummary(const PracticeChoice& choice);
// The same with `questions` in place of the round length ("10 Fragen").
[[nodiscard]] std::string choiceSummary(const PracticeChoice& choice, std::string_view questions);

} // namespace klanglupe
