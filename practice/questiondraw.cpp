// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/questiondraw.h"

#include "practice/splitmix64.h"

#include <cstddef>

namespace klanglupe {

// Draws a round's questions from the chords a choice allows, with a seeded generator, so the same
// choice and seed give the same round.
std::vector<ChordSelection> drawQuestions(const PracticeChoice& choice, std::uint64_t seed) {
    if (checkChoice(choice) != ChoiceProblem::None) {
        return {};
    }
    const std::vector<ChordSelection> allowed = allowedChords(choice);
    SplitMix64 random(seed);
    std::vector<ChordSelection> questions;
    std::size_t previous = 0;
    for (int i = 0; i < choice.roundLength; ++i) {
        std::size_t drawn = 0;
        // A single allowed chord leaves no others to draw among, so it repeats.
        if (i == 0 || allowed.size() == 1) {
            drawn = static_cast<std::size_t>(random.below(allowed.size()));
        } else {
            // Draw among the others: from the previous chord on, every draw moves up by one.
            drawn = static_cast<std::size_t>(random.below(allowed.size() - 1));
            // With 5 chords and previous at 2, the draws 0, 1, 2, 3 become 0, 1, 3, 4.
            if (drawn >= previous) {
                ++drawn;
            }
        }
        questions.push_back(allowed[drawn]);
        previous = drawn;
    }
    return questions;
}

} // namespace klanglupe
