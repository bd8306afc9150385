// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordnames.h"

#include "tests/chord/dictionarytestsupport.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::chordOf;

// Each row holds one chord and the four texts written for it. A title is made of the name in
// words, the inversion and, in brackets, the symbol of the same language, so a changed symbol has
// to be changed in the title too.
struct NameRow {
    std::string name;
    DictionaryChord chord;
    std::string germanSymbol;
    std::string germanTitle;
    std::string englishSymbol;
    std::string englishTitle;
};

void PrintTo(const NameRow& row, std::ostream* os) {
    *os << row.name;
}

// Bass names follow the letter of the chord tone, not the simplest name of the key. The diminished
// seventh on B is b, des, fes, ases, so inversion 3 has Ases in the bass, although that key is
// also g. In the same way the fifth of E augmented is His, not C. German titles write the root of
// minor keys in lower case, as in cis-Moll, but the symbol Cism keeps its capital.
const std::vector<NameRow> NameRows{
    {"EsMajorFirstInversion", chordOf("Es", "", 1), "Es/G", "Es-Dur, 1. Umkehrung (Es/G)", "Eb/G",
     "Eb major, first inversion (Eb/G)"},
    {"CMajorRootPosition", chordOf("C", ""), "C", "C-Dur, Grundakkord (C)", "C",
     "C major, root position (C)"},
    {"CisMinor", chordOf("Cis", "m"), "Cism", "cis-Moll, Grundakkord (Cism)", "C#m",
     "C# minor, root position (C#m)"},
    {"FisHalfDiminished", chordOf("Fis", "m7b5"), "Fism7b5",
     "Fis halbverminderter Septakkord, Grundakkord (Fism7b5)", "F#m7b5",
     "F# half-diminished, root position (F#m7b5)"},
    {"BDiminishedSeventhThirdInversion", chordOf("B", "dim7", 3), "Bdim7/Ases",
     "B verminderter Septakkord, 3. Umkehrung (Bdim7/Ases)", "Bbdim7/Abb",
     "Bb diminished seventh, third inversion (Bbdim7/Abb)"},
    {"HSeventhSecondInversion", chordOf("H", "7", 2), "H7/Fis",
     "H-Dur mit kleiner Septime, 2. Umkehrung (H7/Fis)", "B7/F#",
     "B dominant seventh, second inversion (B7/F#)"},
    {"AsMinorSeventh", chordOf("As", "m7"), "Asm7",
     "as-Moll mit kleiner Septime, Grundakkord (Asm7)", "Abm7",
     "Ab minor seventh, root position (Abm7)"},
    {"DMinorNinthFourthInversion", chordOf("D", "m9", 4), "Dm9/E",
     "d-Moll mit kleiner Septime und None, 4. Umkehrung (Dm9/E)", "Dm9/E",
     "D minor ninth, fourth inversion (Dm9/E)"},
    {"GSus4", chordOf("G", "sus4"), "Gsus4", "G mit Quarte statt Terz, Grundakkord (Gsus4)",
     "Gsus4", "G suspended fourth, root position (Gsus4)"},
    {"EAugmented", chordOf("E", "aug", 2), "Eaug/His", "E übermäßig, 2. Umkehrung (Eaug/His)",
     "Eaug/B#", "E augmented, second inversion (Eaug/B#)"},
    {"DesMajorSeventh", chordOf("Des", "maj7"), "Desmaj7",
     "Des-Dur mit großer Septime, Grundakkord (Desmaj7)", "Dbmaj7",
     "Db major seventh, root position (Dbmaj7)"},
};

class ChordNames : public ::testing::TestWithParam<NameRow> {};

// The four checks are independent, so a fault in one language or in one form does not hide the
// result of the others.
TEST_P(ChordNames, AreWrittenInSymbolsAndWords) {
    const NameRow& row = GetParam();
    EXPECT_EQ(chordSymbol(row.chord, NoteLanguage::German), row.germanSymbol);
    EXPECT_EQ(chordTitle(row.chord, NoteLanguage::German), row.germanTitle);
    EXPECT_EQ(chordSymbol(row.chord, NoteLanguage::English), row.englishSymbol);
    EXPECT_EQ(chordTitle(row.chord, NoteLanguage::English), row.englishTitle);
}

INSTANTIATE_TEST_SUITE_P(Chords, ChordNames, ::testing::ValuesIn(NameRows), RowName());

TEST(ChordNames, ListNotesLowerCaseInGermanAndCapitalisedInEnglish) {
    const SpelledChord chord = spellChord(chordOf("Es", "7"));
    EXPECT_EQ(noteList(chord, NoteLanguage::German), "es, g, b, des");
    EXPECT_EQ(noteList(chord, NoteLanguage::English), "Eb, G, Bb, Db");
    // A chord without tones must give an empty string, with no stray comma.
    EXPECT_EQ(noteList(SpelledChord{}, NoteLanguage::German), "");
}

TEST(ChordNames, NameEveryInversionAndNothingOutsideTheTable) {
    // German writes the number with a dot, English an ordinal word. Inversion 4 is the highest one
    // and needs a chord of five tones.
    EXPECT_EQ(inversionName(4, NoteLanguage::German), "4. Umkehrung");
    EXPECT_EQ(inversionName(4, NoteLanguage::English), "fourth inversion");
    // A kind index just below the table and, on the next line, one just past its end must give
    // empty text instead of reading outside the table. Each of the two functions is tried at one
    // end only.
    EXPECT_EQ(kindSymbol(-1, NoteLanguage::German), "");
    EXPECT_EQ(kindName(ChordKindCount, NoteLanguage::English), "");
    EXPECT_EQ(toneRoleName(ToneRole::Seventh, NoteLanguage::German), "Septime");
    EXPECT_EQ(toneRoleName(ToneRole::Ninth, NoteLanguage::English), "ninth");
}

} // namespace
} // namespace klanglupe
