// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/playedcheck.h"

#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"
#include "practice/practicechord.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace klanglupe {

// Tests how a played answer is judged: tones count in whatever octave they sound, and the lowest
// one is checked separately as the bass. Tables of questions and inputs go through
// checkPlayedKeys, for keys 1 to 24 of the picture, and through checkPlayedNotes, for MIDI notes,
// and the whole PlayedMistakes result is compared with the row. Another test takes the selections
// of everyChordSelection and uses the keys buildChord marks as the right answer, then shifts them
// to get a wrong one. A last table covers the question's text.
void PrintTo(const PlayedMistakes& m, std::ostream* os) {
    *os << "{wrong";
    for (const int key : m.wrong) {
        *os << " " << key;
    }
    *os << "; missing";
    for (const ToneRole tone : m.missing) {
        *os << " " << static_cast<int>(tone);
    }
    *os << " at";
    for (const KeyIndex key : m.missingKeys) {
        *os << " " << key;
    }
    *os << "; bass " << (m.bassRight ? "right" : "wrong") << " ";
    if (m.bass) {
        *os << static_cast<int>(*m.bass);
    } else {
        *os << "none";
    }
    *os << "}";
}

namespace {

// On the picture d' f' g' h': 15 18 20 24, the fifth in the bass.
const ChordSelection G7SecondInversion{8, false, true, false, 2};
const ChordSelection CMajor{1, false, false, false, 0};

using enum ToneRole;

// A right answer leaves the wrong tones, the missing roles and the missing keys empty, so such
// rows differ only in the role that lies in the bass.
PlayedMistakes rightWith(ToneRole bass) {
    return {{}, {}, {}, true, bass};
}

// Both tables of played input share this row, but played holds key numbers in PlayedKeys and MIDI
// notes in PlayedNotes. The expected wrong list keeps the numbering of the input, while
// missingKeys names keys of the picture in both.
struct PlayedCase {
    const char* name;
    ChordSelection question;
    std::vector<int> played;
    PlayedMistakes expected;
};

void PrintTo(const PlayedCase& row, std::ostream* os) {
    *os << row.name;
}

// Keys twelve apart are one tone, so 3 and 15 are both d. Keys outside 1 to 24 are wrong but
// passed over for the bass: with -3 and 0 played, 15 still counts as the lowest. Key 1 is on the
// picture, so it takes the bass and, being no chord tone, leaves the role empty. Wrong keys come
// back ascending; missing roles run from root to seventh with missingKeys in step, 20 for the root
// and 24 for the third.
const PlayedCase PlayedKeys[] = {
    {"TheKeysTheMainWindowMarks", G7SecondInversion, {15, 18, 20, 24}, rightWith(Fifth)},
    {"AnOctaveLower", G7SecondInversion, {3, 6, 8, 12}, rightWith(Fifth)},
    {"OpenPosition", G7SecondInversion, {3, 8, 18, 24}, rightWith(Fifth)},
    {"BassDoubled", G7SecondInversion, {3, 15, 18, 20, 24}, rightWith(Fifth)},
    {"InAnyOrderAndTwice", G7SecondInversion, {24, 15, 20, 18, 15}, rightWith(Fifth)},
    {"TriadInRootPosition", CMajor, {13, 17, 20}, rightWith(Root)},
    {"RootInTheBass", G7SecondInversion, {8, 15, 18, 24}, {{}, {}, {}, false, Root}},
    {"AWrongKeyAbove", G7SecondInversion, {15, 17, 18, 20, 24}, {{17}, {}, {}, true, Fifth}},
    {"AWrongKeyInTheBass",
     G7SecondInversion,
     {1, 15, 18, 20, 24},
     {{1}, {}, {}, false, std::nullopt}},
    {"ThirdMissing", G7SecondInversion, {15, 18, 20}, {{}, {Third}, {24}, true, Fifth}},
    {"BassMissing", G7SecondInversion, {18, 20, 24}, {{}, {Fifth}, {15}, false, Seventh}},
    {"Nothing",
     G7SecondInversion,
     {},
     {{}, {Root, Third, Fifth, Seventh}, {20, 24, 15, 18}, false, std::nullopt}},
    {"KeysOffThePicture",
     G7SecondInversion,
     {0, 15, 18, 20, 24, 25, -3},
     {{-3, 0, 25}, {}, {}, true, Fifth}},
    {"QuestionNoChord",
     {1, false, false, false, 3},
     {1, 5, 8},
     {{1, 5, 8}, {}, {}, false, std::nullopt}},
};

class PlayedOnThePicture : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(PlayedOnThePicture, IsJudgedByTonesAndBass) {
    const PlayedMistakes judged = checkPlayedKeys(GetParam().question, GetParam().played);
    EXPECT_EQ(judged, GetParam().expected);
    // The expected verdict is worked out from the row: no wrong key, no missing tone and the right
    // bass. A missing tone alone is enough to fail, even with the bass in place.
    EXPECT_EQ(judged.right(), GetParam().expected.wrong.empty() &&
                                  GetParam().expected.missing.empty() &&
                                  GetParam().expected.bassRight);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayedOnThePicture, ::testing::ValuesIn(PlayedKeys), RowName{});

// A note's tone is its remainder by 12: 50, 53, 55 and 59 leave 2, 5, 7 and 11, and so do 86, 101,
// 115 and 119. A missing seventh is reported as picture key 18, not as note 53. MIDI notes end at
// 0 and 127, so -1 and 128 are wrong, and -1 does not become the bass.
const PlayedCase PlayedNotes[] = {
    {"BelowTheMiddleC", G7SecondInversion, {50, 53, 55, 59}, rightWith(Fifth)},
    {"FarUpAndSpread", G7SecondInversion, {86, 101, 115, 119}, rightWith(Fifth)},
    {"RootInTheBass", G7SecondInversion, {43, 50, 53, 59}, {{}, {}, {}, false, Root}},
    {"SeventhMissing", G7SecondInversion, {50, 55, 59}, {{}, {Seventh}, {18}, true, Fifth}},
    {"ExtraTone", G7SecondInversion, {50, 53, 55, 58, 59}, {{58}, {}, {}, true, Fifth}},
    {"NotesOutOfRange",
     G7SecondInversion,
     {-1, 50, 53, 55, 59, 128},
     {{-1, 128}, {}, {}, true, Fifth}},
};

class PlayedOnAKeyboard : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(PlayedOnAKeyboard, IsJudgedByTheSameRule) {
    EXPECT_EQ(checkPlayedNotes(GetParam().question, GetParam().played), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Notes, PlayedOnAKeyboard, ::testing::ValuesIn(PlayedNotes), RowName{});

TEST(PlayedCheck, EveryChordPlayedAsTheMainWindowMarksItIsRight) {
    for (const ChordSelection& chord : everyChordSelection()) {
        const std::optional<ChordResult> built = buildChord(chord, table());
        ASSERT_TRUE(built);
        // The keys go in by role, not by pitch, so for an inverted chord the check has to find the
        // lowest one itself.
        std::vector<KeyIndex> keys = {built->rootKey, built->thirdKey, built->fifthKey};
        if (built->hasSeventh) {
            keys.push_back(built->seventhKey);
        }
        EXPECT_TRUE(checkPlayedKeys(chord, keys).right()) << testing::PrintToString(chord);
        // One semitone up is another chord: its tones are no longer this chord's.
        for (KeyIndex& key : keys) {
            // Key 24 wraps to 1. The picture spans two whole octaves, so this is still a semitone
            // up in tone: h becomes c.
            key = key % 24 + 1;
        }
        EXPECT_FALSE(checkPlayedKeys(chord, keys).right()) << testing::PrintToString(chord);
    }
}

struct QuestionTextCase {
    const char* name;
    ChordSelection question;
    const char* text;
};

void PrintTo(const QuestionTextCase& row, std::ostream* os) {
    *os << row.name;
}

// A major seventh needs both seventh flags, as in the h-Moll row. The last two rows are no chords,
// a triad in third inversion and a selection without a root, and must give an empty text.
const QuestionTextCase QuestionTexts[] = {
    {"G7SecondInversion", G7SecondInversion, "G-Dur mit kleiner Septime, 2. Umkehrung"},
    {"CMajorRootPosition", CMajor, "C-Dur, Grundakkord"},
    {"FisMinorFirst", {7, true, false, false, 1}, "fis-Moll, 1. Umkehrung"},
    {"HmMaj7Third", {12, true, true, true, 3}, "h-Moll mit großer Septime, 3. Umkehrung"},
    {"NoChord", {1, false, false, false, 3}, ""},
    {"NoRoot", {NoRoot, false, false, false, 0}, ""},
};

class PlayQuestionText : public ::testing::TestWithParam<QuestionTextCase> {};

TEST_P(PlayQuestionText, NamesTheChordAndItsInversion) {
    EXPECT_EQ(practiceChordName(GetParam().question), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Questions, PlayQuestionText, ::testing::ValuesIn(QuestionTexts),
                         RowName{});

} // namespace
} // namespace klanglupe
