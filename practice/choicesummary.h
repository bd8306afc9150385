#pragma once

#include "practice/practicechoice.h"

#include <string>

namespace klanglupe {

// A short German description of the choice for the score history, in UTF-8, e.g.
// "alle Töne; Dur, Moll; Dreiklänge, 7; Umkehrungen 0, 1, 2; 10 Fragen; sehen".
[[nodiscard]] std::string choiceSummary(const PracticeChoice& choice);

} // namespace klanglupe
