// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/answercheck.h"

namespace klanglupe {
namespace {

// Compares an answer with its question part by part; for the seventh, presence is settled before
// kind, so majorSeventh is read only when both have one.
SeventhMistake seventhMistake(const ChordSelection& question, const ChordSelection& answer) {
    if (question.seventh != answer.seventh) {
        return question.seventh ? SeventhMistake::Missing : SeventhMistake::Extra;
    }
    if (question.seventh && question.majorSeventh != answer.majorSeventh) {
        return SeventhMistake::Kind;
    }
    return SeventhMistake::None;
}

} // namespace

AnswerMistakes checkAnswer(const ChordSelection& question, const ChordSelection& answer) {
    // The values follow AnswerMistakes' field order; swapped bools would still compile.
    return {question.root != answer.root, question.minor != answer.minor,
            seventhMistake(question, answer), question.inversion != answer.inversion,
            question.dictionaryKind != answer.dictionaryKind};
}

} // namespace klanglupe
