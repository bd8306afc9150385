/*
 * Builds the chord for a question through buildChord; currentChord first asks the round for its
 * question and returns none when there is none.
 */
#include "practice/questionchord.h"

#include "chord/chordbuilder.h"

namespace klanglupe {

std::optional<ChordResult> questionChord(const ChordSelection& question, const KeyTable& table) {
    return buildChord(question, table);
}

std::optional<ChordResult> currentChord(const PracticeRound& round, const KeyTable& table) {
    const std::optional<ChordSelection> question = round.currentQuestion();
    if (!question) {
        return std::nullopt;
    }
    return questionChord(*question, table);
}

} // namespace klanglupe
