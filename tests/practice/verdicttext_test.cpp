// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/verdicttext.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

struct PlayedVerdictCase {
    const char* name;
    ChordSelection question;
    std::vector<KeyIndex> keys; // on the picture
    std::string verdict;
};

void PrintTo(const PlayedVerdictCase& row, std::ostream* os) {
    *os << row.name;
}

const ChordSelection EsMajor{4, false, false, false, 0};      // es, g, b on keys 4, 8, 11
const ChordSelection G7Second{8, false, true, false, 2};      // d, f, g, h on keys 3, 6, 8, 12
const ChordSelection HMajorFirst{12, false, false, false, 1}; // dis, fis, h on 4, 7, 12

// Every tone named by its role and as theory spells it on the question's root, a wrong black key
// by the accidental the chord is spelled with.
const PlayedVerdictCase PlayedVerdicts[] = {
    {"Right", EsMajor, {4, 8, 11}, "Richtig!"},
    {"RightInAnotherOctave", EsMajor, {16, 20, 23}, "Richtig!"},
    {"WrongBlackKeyBesideFlats", EsMajor, {4, 8, 10, 11}, "Falsch – zu viel: a"},
    {"FifthMissingAWrongKeyInstead",
     EsMajor,
     {4, 8, 10},
     "Falsch – zu viel: a; es fehlt: Quinte b"},
    {"ThirdAndFifthMissing", EsMajor, {4}, "Falsch – es fehlen: Terz g, Quinte b"},
    {"BassWrong", EsMajor, {8, 11, 16}, "Falsch – in den Bass gehört der Grundton es"},
    {"SeventhChordBass", G7Second, {6, 8, 12, 15}, "Falsch – in den Bass gehört die Quinte d"},
    {"WrongBlackKeyBesideSharps", HMajorFirst, {4, 7, 11, 12}, "Falsch – zu viel: ais"},
    {"AFlatPrimedInTheSecondOctave", EsMajor, {4, 8, 11, 14}, "Falsch – zu viel: des'"},
};

class PlayedVerdict : public testing::TestWithParam<PlayedVerdictCase> {};

TEST_P(PlayedVerdict, NamesTheKeysAndTonesAsSpelled) {
    const PlayedVerdictCase& row = GetParam();
    EXPECT_EQ(
        playedVerdictText(checkPlayedKeys(row.question, row.keys), row.question, PlayedOn::Picture),
        row.verdict);
}

INSTANTIATE_TEST_SUITE_P(Plays, PlayedVerdict, testing::ValuesIn(PlayedVerdicts), RowName{});

TEST(PlayedVerdict, NamesMidiNotesByTheirNameAlone) {
    const std::vector<int> notes = {63, 67, 70, 73}; // es g b des
    EXPECT_EQ(playedVerdictText(checkPlayedNotes(EsMajor, notes), EsMajor, PlayedOn::MidiKeyboard),
              "Falsch – zu viel: des");
}

TEST(AnswerInWords, SaysWhatAnAnswerLacks) {
    EXPECT_EQ(chordInWords({4, true, false, false, 1}), "dis-Moll, 1. Umkehrung")
        << "a tie: the sharp";
    EXPECT_EQ(chordInWords({NoRoot, false, false, false, 1}), "kein Grundton, 1. Umkehrung");
    EXPECT_EQ(chordInWords({2, false, true, true, NoInversion}),
              "Des-Dur mit großer Septime, keine Umkehrung");
    EXPECT_EQ(answerBesideQuestion({8, false, false, false, 0}, {7, false, false, false, 0}),
              "Deine Antwort: G-Dur, Grundakkord – richtig: Fis-Dur, Grundakkord");
}

} // namespace
} // namespace klanglupe
