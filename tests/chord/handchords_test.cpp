// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/handchords.h"

#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Tests which chords are recognised in a handful of MIDI notes, and in which order. Each row gives
// the played notes and the full list of expected readings; linesOf turns the recognised chords
// into text of the same form. Because whole lists are compared, a missing, additional or reordered
// reading fails the row.
struct HandRow {
    std::string name;
    std::vector<int> notes;
    std::vector<std::string> lines; // "symbol: notes", the most likely first
};

// Symbol and notes are joined in one line, so a wrong bass or omitted fifth shows beside the tones
// it belongs to. No recognised chord gives an empty list.
std::vector<std::string> linesOf(const std::vector<int>& notes, NoteLanguage language) {
    std::vector<std::string> lines;
    for (const HandChord& chord : identifyHandChords(notes)) {
        lines.push_back(handChordSymbol(chord, language) + ": " + handChordNotes(chord, language));
    }
    return lines;
}

class HandChords : public ::testing::TestWithParam<HandRow> {};

TEST_P(HandChords, NameTheNotesAsPlayed) {
    EXPECT_EQ(linesOf(GetParam().notes, NoteLanguage::German), GetParam().lines);
}

// Notes count semitones with 60 as c, so 48, 58, 64 are c, b, e: a C7 lacking its g, listed from
// the root up although b was played below e. With 52 lowest, the same tones become C7/E and start
// on e. In the row with the doubled bass, 43 and 55 are both g, and the reading F/G drops out. The
// value 128 lies above the highest MIDI note, 127, and empties the result although 60 and 64 are
// valid.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandChords,
    ::testing::Values(
        HandRow{"AWholeChordIsNamedAsTheDictionaryNamesIt", {60, 64, 67, 70}, {"C7: c, e, g, b"}},
        HandRow{"SeventhWithoutItsFifth", {48, 64, 70}, {"C7 (ohne Quinte): c, e, b"}},
        HandRow{"ShellWithTheSeventhBelowTheThird", {48, 58, 64}, {"C7 (ohne Quinte): c, e, b"}},
        HandRow{"MajorSeventhShellOnAFlatRoot", {51, 62, 67}, {"Esmaj7 (ohne Quinte): es, g, d"}},
        HandRow{"ShellInversionOverTheThird", {52, 58, 60}, {"C7/E (ohne Quinte): e, b, c"}},
        HandRow{"NinthWithoutItsFifth", {48, 64, 70, 74}, {"C9 (ohne Quinte): c, e, b, d"}},
        HandRow{"FOverGAfterItsNameInTheory",
                {43, 65, 69, 72},
                {"Fadd9/G: g, a, c, f", "F/G: g, f, a, c"}},
        HandRow{"DOverC", {48, 62, 66, 69}, {"D7/C: c, d, fis, a", "D/C: c, d, fis, a"}},
        HandRow{
            "COverA", {45, 60, 64, 67}, {"Am7: a, c, e, g", "C6/A: a, c, e, g", "C/A: a, c, e, g"}},
        HandRow{"AMinorTriadOverABlackKeyTakesTheChordsFlat",
                {37, 65, 68, 72},
                {"Desmaj7: des, f, as, c", "Fm/Des: des, f, as, c"}},
        HandRow{
            "ABassDoubledAboveBelongsToTheChord", {43, 55, 65, 69, 72}, {"Fadd9/G: g, a, c, f"}},
        HandRow{"OnlyATriadGoesOverABass", {43, 59, 62, 65}, {"G7: g, h, d, f"}},
        HandRow{"TwoNotesAreNoChord", {60, 64}, {}},
        HandRow{"NotesOutsideMidi", {60, 64, 128}, {}}),
    test::RowName{});

TEST(HandChords, SpeakEnglish) {
    EXPECT_EQ(linesOf({48, 64, 70}, NoteLanguage::English),
              std::vector<std::string>{"C7 (no 5th): C, E, Bb"});
    // The expected vector needs its own parentheses: the preprocessor does not group by braces, so
    // the comma between the two strings would split the macro argument.
    EXPECT_EQ(linesOf({37, 65, 68, 72}, NoteLanguage::English),
              (std::vector<std::string>{"Dbmaj7: Db, F, Ab, C", "Fm/Db: Db, F, Ab, C"}));
}

} // namespace
} // namespace klanglupe
