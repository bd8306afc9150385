// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"

namespace klanglupe {

// How the seventh of an answer differs from the question's.
enum class SeventhMistake {
    None,
    Missing, // the question has a seventh, "Sept" was not ticked
    Extra,   // the question is a triad, "Sept" was ticked
    Kind,    // both have a seventh, "7" and "maj7" swapped
};

// The parts of an answer that differ from the question; all clear for a right answer.
struct AnswerMistakes {
    bool root = false;
    bool minor = false; // "Moll" ticked when it should not be, or the other way round
    SeventhMistake seventh = SeventhMistake::None;
    bool inversion = false;
    bool dictionaryKind = false; // one side a further kind of the dictionary, the other not or
                                 // another one

    [[nodiscard]] bool right() const {
        return !root && !minor && seventh == SeventhMistake::None && !inversion && !dictionaryKind;
    }

    friend bool operator==(const AnswerMistakes&, const AnswerMistakes&) = default;
};

// Compares an answer read from the learner's controls with the question. The answer is right
// exactly when it names the same chord in the same inversion; majorSeventh counts only when
// seventh is set, on either side. An answer without a root (NoRoot) or inversion (NoInversion)
// has that part wrong.
[[nodiscard]] AnswerMistakes checkAnswer(const ChordSelection& question,
                                         const ChordSelection& answer);

} // namespace klanglupe
