// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicechord.h"

#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"
#include "practice/furtherkinds.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace klanglupe {
namespace {

struct NamingCase {
    const char* name;
    ChordSelection chord;
    std::string words;     // the question's and the end list's name
    std::string nameField; // inversion, symbol
    std::string notes;     // from the bass up
};

void PrintTo(const NamingCase& row, std::ostream* os) {
    *os << row.name;
}

constexpr ChordSelection further(RootIndex root, int kind, int inversion) {
    return {root, false, false, false, inversion, kind};
}

// The six kinds of the controls are spelled as theory spells them, a black-key root by the
// spelling with the fewest accidentals (the sharp on a tie), as the dictionary identifies it.
const NamingCase Namings[] = {
    {"DisMajorIsEsDur",
     {4, false, false, false, 0},
     "Es-Dur, Grundakkord",
     "Grundakkord\nEs",
     "es, g, b"},
    {"GMinorWithB",
     {8, true, false, false, 0},
     "g-Moll, Grundakkord",
     "Grundakkord\nGm",
     "g, b, d"},
    {"C7WithB",
     {1, false, true, false, 0},
     "C-Dur mit kleiner Septime, Grundakkord",
     "Grundakkord\nC7",
     "c, e, g, b"},
    {"CisMajorIsDesDur",
     {2, false, false, false, 1},
     "Des-Dur, 1. Umkehrung",
     "1. Umkehrung\nDes/F",
     "f, as, des"},
    {"CisMinorStaysCis",
     {2, true, false, false, 2},
     "cis-Moll, 2. Umkehrung",
     "2. Umkehrung\nCism/Gis",
     "gis, cis, e"},
    {"Dis7IsEs7",
     {4, false, true, false, 3},
     "Es-Dur mit kleiner Septime, 3. Umkehrung",
     "3. Umkehrung\nEs7/Des",
     "des, es, g, b"},
    {"FisMajorOnATie",
     {7, false, false, false, 0},
     "Fis-Dur, Grundakkord",
     "Grundakkord\nFis",
     "fis, ais, cis"},
    {"AisMinorMajorSeventhIsB",
     {11, true, true, true, 0},
     "b-Moll mit großer Septime, Grundakkord",
     "Grundakkord\nBmMaj7",
     "b, des, f, a"},
    {"HMajorSeventh",
     {12, false, true, true, 1},
     "H-Dur mit großer Septime, 1. Umkehrung",
     "1. Umkehrung\nHmaj7/Dis",
     "dis, fis, ais, h"},
    {"FurtherDiminishedSeventh", further(7, test::kindWithSymbol("dim7"), 1),
     "Fis verminderter Septakkord, 1. Umkehrung", "1. Umkehrung\nFisdim7/A", "a, c, es, fis"},
};

class PracticeChordNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(PracticeChordNaming, FollowsTheDictionary) {
    const NamingCase& row = GetParam();
    EXPECT_EQ(practiceChordName(row.chord), row.words);
    EXPECT_EQ(practiceFieldTexts(row.chord).name, row.nameField);
    EXPECT_EQ(practiceFieldTexts(row.chord).notes, "\n" + row.notes);
    EXPECT_EQ(practiceNoteList(row.chord), row.notes);
    std::string spelled;
    for (const PracticeTone& tone : practiceTones(row.chord)) {
        spelled += (spelled.empty() ? "" : ", ") + tone.name;
    }
    EXPECT_EQ(spelled, row.notes);
}

INSTANTIATE_TEST_SUITE_P(Chords, PracticeChordNaming, testing::ValuesIn(Namings), RowName{});

// The keys the practice marks and judges are those the main window marks for every selection
// its controls make, whatever the names; the roles go with them.
TEST(PracticeChordKeys, AreTheMainWindowsForEverySelection) {
    for (const ChordSelection& selection : everyChordSelection()) {
        const std::optional<ChordResult> built = buildChord(selection, table());
        ASSERT_TRUE(built);
        std::vector<std::pair<KeyIndex, ToneRole>> mainWindow = {
            {built->rootKey, ToneRole::Root},
            {built->thirdKey, ToneRole::Third},
            {built->fifthKey, ToneRole::Fifth}};
        if (built->hasSeventh) {
            mainWindow.emplace_back(built->seventhKey, ToneRole::Seventh);
        }
        std::sort(mainWindow.begin(), mainWindow.end());
        std::vector<std::pair<KeyIndex, ToneRole>> practice;
        for (const PracticeTone& tone : practiceTones(selection)) {
            practice.emplace_back(tone.key, tone.role);
        }
        EXPECT_EQ(practice, mainWindow) << testing::PrintToString(selection);
    }
}

// A played key that is no tone of the chord is named beside it: flats beside a chord spelled
// with flats, sharps otherwise.
TEST(PracticeKeyName, FollowsTheChordsAccidentals) {
    const ChordSelection esMajor{4, false, false, false, 0};
    const ChordSelection hMajor{12, false, false, false, 0};
    const ChordSelection cMajor{1, false, false, false, 0};
    const ChordSelection c7{1, false, true, false, 0}; // c, e, g, b
    const std::vector<std::tuple<ChordSelection, int, std::string>> rows = {
        {esMajor, 10, "b"},
        {esMajor, 1, "des"},
        {esMajor, 2, "d"},
        {hMajor, 10, "ais"},
        {cMajor, 6, "fis"},
        {c7, 8, "as"},
        {cMajor, 13, "cis"}, // pitch class 1
        {{NoRoot, false, false, false, 0}, 3, "dis"},
    };
    for (const auto& [chord, key, name] : rows) {
        EXPECT_EQ(practiceKeyName(chord, key), name) << key;
    }
}

TEST(PracticeChord, IsNoneForASelectionThatIsNoChord) {
    const ChordSelection noChords[] = {
        {NoRoot, false, false, false, 0},
        {13, false, false, false, 0},
        {1, false, false, false, 3}, // a triad has no third inversion
        {1, false, true, false, 4},  // nor a seventh chord a fourth
        {1, false, false, false, NoInversion},
        further(1, test::kindWithSymbol("9"), 5),
        {1, true, false, false, 0, test::kindWithSymbol("sus2")}, // flags on a further kind
    };
    for (const ChordSelection& chord : noChords) {
        EXPECT_FALSE(practiceChord(chord)) << testing::PrintToString(chord);
        EXPECT_EQ(practiceChordName(chord), "");
        EXPECT_TRUE(practiceTones(chord).empty());
        EXPECT_EQ(practiceFieldTexts(chord).name, "");
    }
}

} // namespace
} // namespace klanglupe
