#pragma once

#include "practice/practicechoice.h"

#include <string>

namespace klanglupe {

// A short German description of the choice for the score history, in UTF-8, e.g.
// "Alle Töne; Dur, Moll; Dreiklänge, 7; Grundakkord, 1.Umkehrung, 2.Umkehrung; 10 Fragen; Sehen".
[[nodiscard]] std::string choiceSummary(const PracticeChoice& choice);

} // namespace klanglupe
