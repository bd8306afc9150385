// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/answercheck.h"

#include "chord/everychordselection.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace klanglupe {

// Found by GoogleTest through the type's namespace.
void PrintTo(const AnswerMistakes& m, std::ostream* os) {
    *os << "{root " << m.root << " minor " << m.minor << " seventh " << static_cast<int>(m.seventh)
        << " inversion " << m.inversion << "}";
}

namespace {

// Passing the question as its own answer must satisfy right() and also equal a default
// AnswerMistakes, so a mistake that right() overlooked would still show in the comparison.
TEST(RightAnswer, IsRightForEveryChord) {
    for (const ChordSelection& chord : everyChordSelection()) {
        SCOPED_TRACE(::testing::PrintToString(chord));
        EXPECT_TRUE(checkAnswer(chord, chord).right());
        EXPECT_EQ(checkAnswer(chord, chord), AnswerMistakes{});
    }
}

TEST(RightAnswer, IgnoresTheSeventhKindOfATriad) {
    // "maj7" may stay selected while "Sept" is not ticked; a triad is still named right.
    for (const ChordSelection& chord : everyChordSelection()) {
        // Seventh chords are left out because there the flag is part of the answer: the
        // SeventhKindSwapped row below expects SeventhMistake::Kind for the same change.
        if (!chord.seventh) {
            ChordSelection answer = chord;
            answer.majorSeventh = true;
            EXPECT_TRUE(checkAnswer(chord, answer).right()) << ::testing::PrintToString(chord);
        }
    }
}

// One kind of wrong answer: how the learner's controls differ from the question, and the
// mistakes that must be reported; none when the kind does not apply to the question.
struct WrongAnswerCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must work
    // from the question alone. Returning nullopt makes the test skip that question.
    std::optional<ChordSelection> (*answerTo)(const ChordSelection& question);
    AnswerMistakes (*expected)(const ChordSelection& question);
};

void PrintTo(const WrongAnswerCase& row, std::ostream* os) {
    *os << row.name;
}

const WrongAnswerCase WrongAnswers[] = {
    {"NextRoot",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         ChordSelection a = q;
         // Roots run from 1 to 12, so this steps to the next one and wraps: 8 gives 9, and 12
         // gives 12 % 12 + 1 = 1. The result is in range and differs from the question's root.
         a.root = q.root % 12 + 1;
         return a;
     },
     [](const ChordSelection&) {
         return AnswerMistakes{true, false, SeventhMistake::None, false};
     }},
    {"MollSwapped",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         ChordSelection a = q;
         a.minor = !q.minor;
         return a;
     },
     [](const ChordSelection&) {
         return AnswerMistakes{false, true, SeventhMistake::None, false};
     }},
    {"SeptMissingOrExtra",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         if (q.inversion == 3) {
             return std::nullopt; // a triad has no third inversion to answer with
         }
         ChordSelection a = q;
         // Only the seventh flag flips; majorSeventh keeps the question's value. A mistake here
         // must therefore be reported as Missing or Extra, never as Kind.
         a.seventh = !q.seventh;
         return a;
     },
     [](const ChordSelection& q) {
         return AnswerMistakes{false, false,
                               q.seventh ? SeventhMistake::Missing : SeventhMistake::Extra, false};
     }},
    {"SeventhKindSwapped",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         // A triad has no seventh whose kind could be wrong. Swapping the flag there still gives a
         // right answer, which would fail the EXPECT_FALSE in the test.
         if (!q.seventh) {
             return std::nullopt;
         }
         ChordSelection a = q;
         a.majorSeventh = !q.majorSeventh;
         return a;
     },
     [](const ChordSelection&) {
         return AnswerMistakes{false, false, SeventhMistake::Kind, false};
     }},
    {"NextInversion",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         ChordSelection a = q;
         // A seventh chord has inversions 0 to 3 and a triad 0 to 2, so the modulus follows the
         // question: 3 wraps to 0 for a seventh chord, 2 wraps to 0 for a triad.
         a.inversion = (q.inversion + 1) % (q.seventh ? 4 : 3);
         return a;
     },
     [](const ChordSelection&) {
         return AnswerMistakes{false, false, SeventhMistake::None, true};
     }},
    {"NoRootPressed",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         ChordSelection a = q;
         // A root not yet chosen is reported just like a wrong one, with no mistake of its own;
         // NoInversionClicked expects the same for the inversion.
         a.root = NoRoot;
         return a;
     },
     [](const ChordSelection&) {
         return AnswerMistakes{true, false, SeventhMistake::None, false};
     }},
    {"NoInversionClicked",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         ChordSelection a = q;
         a.inversion = NoInversion;
         return a;
     },
     [](const ChordSelection&) {
         return AnswerMistakes{false, false, SeventhMistake::None, true};
     }},
    {"EverythingWrong",
     [](const ChordSelection& q) -> std::optional<ChordSelection> {
         // The fields are root, minor, seventh, majorSeventh and inversion. The answer's inversion
         // is only ever 0 or 1, which triads and seventh chords both have, so unlike
         // SeptMissingOrExtra this row can answer third inversions too.
         return ChordSelection{q.root % 12 + 1, !q.minor, !q.seventh, false,
                               q.inversion == 0 ? 1 : 0};
     },
     [](const ChordSelection& q) {
         return AnswerMistakes{true, true,
                               q.seventh ? SeventhMistake::Missing : SeventhMistake::Extra, true};
     }},
};

class WrongAnswer : public ::testing::TestWithParam<WrongAnswerCase> {};

TEST_P(WrongAnswer, IsWrongAndNamesWhatIsWrongForEveryChord) {
    // Counts the questions the row applied to. Without the check at the end, a row whose answerTo
    // returned nullopt for every chord would pass having tested nothing.
    int checked = 0;
    for (const ChordSelection& question : everyChordSelection()) {
        const std::optional<ChordSelection> answer = GetParam().answerTo(question);
        if (!answer) {
            continue;
        }
        SCOPED_TRACE(::testing::PrintToString(question));
        const AnswerMistakes mistakes = checkAnswer(question, *answer);
        EXPECT_FALSE(mistakes.right());
        // Compares the whole struct, so a mistake reported in addition to the expected one fails
        // as well.
        EXPECT_EQ(mistakes, GetParam().expected(question));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrongAnswer, ::testing::ValuesIn(WrongAnswers), RowName{});

} // namespace
} // namespace klanglupe
