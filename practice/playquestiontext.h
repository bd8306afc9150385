#pragma once

#include "chord/chordselection.h"
#include "chord/keytable.h"

#include <string>

namespace klanglupe {

// The question of the other direction, a chord named for the learner to play: its name as the
// main window writes it and its inversion, "G7, 2. Umkehrung", "Fism, Grundakkord"; a further
// kind of the dictionary as the dictionary writes it, "Fisdim7, 1. Umkehrung". Empty for a
// selection that is no chord.
[[nodiscard]] std::string playQuestionText(const ChordSelection& question, const KeyTable& table);

} // namespace klanglupe
