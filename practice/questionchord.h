#pragma once

#include "chord/chordresult.h"
#include "chord/chordselection.h"
#include "chord/keytable.h"
#include "practice/practiceround.h"

#include <optional>

namespace klanglupe {

// The keys and the two texts of a question, exactly as the main window shows them for the same
// selection; none for a selection the chord builder rejects.
[[nodiscard]] std::optional<ChordResult> questionChord(const ChordSelection& question,
                                                       const KeyTable& table);

// The same for the round's current question; none once the round is finished.
[[nodiscard]] std::optional<ChordResult> currentChord(const PracticeRound& round,
                                                      const KeyTable& table);

} // namespace klanglupe
