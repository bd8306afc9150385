// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordlines.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// The flag identify selects the function under test, so one table covers both directions, from
// name to notes and from notes to names. The field text holds the complete output, including the
// newline at the end of each line, and on failure it holds the message instead.
struct LinesRow {
    std::string name;
    std::string input;
    bool identify; // the input is MIDI note numbers, not a chord name
    NoteLanguage language;
    bool found;
    std::string text;
};

void PrintTo(const LinesRow& row, std::ostream* os) {
    *os << row.name;
}

// Notes are listed from the bass upward, so 67,60,64 still gives c, e, g. One input may give
// several lines: 43 65 69 72 is g, f, a, c, which reads as Fadd9 with its ninth in the bass or as
// an F triad over g. A token must be a number as a whole, so 60x is refused, and the twenty nines,
// too large for 64 bits, must be reported like 128 instead of wrapping into the range.
const std::vector<LinesRow> LinesRows{
    {"ChordInWords", "Fis-moll", false, NoteLanguage::German, true, "Fism: fis, a, cis\n"},
    {"SlashChord", "C/E", false, NoteLanguage::German, true, "C/E: e, g, c\n"},
    {"EnglishChord", "Bbm7b5", false, NoteLanguage::English, true, "Bbm7b5: Bb, Db, Fb, Ab\n"},
    {"ChordNotUnderstood", "Cq", false, NoteLanguage::German, false,
     "Akkordart 'q' nach dem Grundton 'C' nicht verstanden (zum Beispiel m, 7, m7, maj7, dim, aug, "
     "sus4, m7b5, dim7, 9)\n"},
    {"NotesWithBlanks", "60 64 67 69", true, NoteLanguage::German, true,
     "C6: c, e, g, a\nAm7/C: c, e, g, a\n"},
    {"NotesWithCommasInAnyOrder", "67,60,64", true, NoteLanguage::German, true, "C: c, e, g\n"},
    {"NotesWithCommasAndBlanks", " 64, 67 ,72 ", true, NoteLanguage::English, true,
     "C/E: E, G, C\n"},
    {"SeventhWithoutItsFifth", "48 64 70", true, NoteLanguage::German, true,
     "C7 (ohne Quinte): c, e, b\n"},
    {"TriadOverAForeignBass", "43 65 69 72", true, NoteLanguage::English, true,
     "Fadd9/G: G, A, C, F\nF/G: G, F, A, C\n"},
    {"NotesFormNothing", "60 61 62", true, NoteLanguage::German, false,
     "diese Noten bilden keinen Akkord des Lexikons\n"},
    {"NotesFormNothingEnglish", "60 61", true, NoteLanguage::English, false,
     "these notes form no chord of the dictionary\n"},
    {"NoNotes", " , ", true, NoteLanguage::German, false, "keine MIDI-Notennummern angegeben\n"},
    {"NotANumber", "60 e 67", true, NoteLanguage::German, false,
     "'e' ist keine MIDI-Notennummer (0 bis 127)\n"},
    {"NumberTooHigh", "60 64 128", true, NoteLanguage::English, false,
     "'128' is not a MIDI note number (0 to 127)\n"},
    {"NegativeNumber", "-1 60", true, NoteLanguage::English, false,
     "'-1' is not a MIDI note number (0 to 127)\n"},
    {"NumberWithTail", "60x", true, NoteLanguage::English, false,
     "'60x' is not a MIDI note number (0 to 127)\n"},
    {"HugeNumber", "99999999999999999999", true, NoteLanguage::English, false,
     "'99999999999999999999' is not a MIDI note number (0 to 127)\n"},
};

class ChordLinesTest : public ::testing::TestWithParam<LinesRow> {};

// Both functions return the same ChordLines type, so one pair of checks serves every row. The text
// is compared even when nothing is found, which pins the wording of the messages in both
// languages.
TEST_P(ChordLinesTest, WriteTheNameThenTheNotes) {
    const LinesRow& row = GetParam();
    const ChordLines lines = row.identify ? identifiedChordLines(row.input, row.language)
                                          : chordLine(row.input, row.language);
    EXPECT_EQ(lines.found, row.found);
    EXPECT_EQ(lines.text, row.text);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChordLinesTest, ::testing::ValuesIn(LinesRows), RowName());

} // namespace
} // namespace klanglupe
