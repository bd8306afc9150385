// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "practice/practicechoice.h"

#include <cstdint>
#include <vector>

namespace klanglupe {

// The questions of one round: choice.roundLength chords drawn with the seed from the chords the
// choice allows, each equally likely, except that a question never repeats the one before it
// while the choice allows more than one chord. Empty when checkChoice finds a problem.
[[nodiscard]] std::vector<ChordSelection> drawQuestions(const PracticeChoice& choice,
                                                        std::uint64_t seed);

} // namespace klanglupe
