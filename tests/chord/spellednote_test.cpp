// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/spellednote.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Tests writing and reading of note names in German and English. The constants number the letters
// from c upward, with H standing for the note that English calls B. One table checks names and
// pitch classes in both directions, a second one gives the parser single texts, many of which it
// must refuse, and a final sweep writes each note and reads it back.
constexpr int C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, H = 6;

// A note is a letter plus an accidental, with negative numbers for flats. The pitch class wraps
// within the octave: His is 11 + 1 = 12, which gives 0, and Ces is 0 - 1, which gives 11.
struct NameRow {
    std::string name;
    SpelledNote note;
    std::string german;
    std::string germanCapital;
    std::string english;
    int pitchClass;
};

void PrintTo(const NameRow& row, std::ostream* os) {
    *os << row.name;
}

// The German names with their exceptions (es, as, b; heses rather than "bes") and the English.
const std::vector<NameRow> NameRows{
    {"C", {C, 0}, "c", "C", "C", 0},
    {"Cis", {C, 1}, "cis", "Cis", "C#", 1},
    {"Ces", {C, -1}, "ces", "Ces", "Cb", 11},
    {"Cisis", {C, 2}, "cisis", "Cisis", "C##", 2},
    {"Deses", {D, -2}, "deses", "Deses", "Dbb", 0},
    {"Es", {E, -1}, "es", "Es", "Eb", 3},
    {"Eses", {E, -2}, "eses", "Eses", "Ebb", 2},
    {"Eseses", {E, -3}, "eseses", "Eseses", "Ebbb", 1},
    {"Eis", {E, 1}, "eis", "Eis", "E#", 5},
    {"Fes", {F, -1}, "fes", "Fes", "Fb", 4},
    {"Fisis", {F, 2}, "fisis", "Fisis", "F##", 7},
    {"As", {A, -1}, "as", "As", "Ab", 8},
    {"Ases", {A, -2}, "ases", "Ases", "Abb", 7},
    {"B", {H, -1}, "b", "B", "Bb", 10},
    {"Heses", {H, -2}, "heses", "Heses", "Bbb", 9},
    {"H", {H, 0}, "h", "H", "B", 11},
    {"His", {H, 1}, "his", "His", "B#", 0},
    {"Gis", {G, 1}, "gis", "Gis", "G#", 8},
};

class NoteNames : public ::testing::TestWithParam<NameRow> {};

// Called without a case, noteName writes German names small but English ones with a capital. Both
// German forms must parse to the same note, so reading German does not take the case as part of
// the meaning.
TEST_P(NoteNames, AreWrittenAndReadInBothLanguages) {
    const NameRow& row = GetParam();
    EXPECT_EQ(noteName(row.note, NoteLanguage::German), row.german);
    EXPECT_EQ(noteName(row.note, NoteLanguage::German, NoteCase::Capital), row.germanCapital);
    EXPECT_EQ(noteName(row.note, NoteLanguage::English), row.english);
    EXPECT_EQ(pitchClass(row.note), row.pitchClass);
    EXPECT_EQ(parseNoteName(row.german, NoteLanguage::German), row.note);
    EXPECT_EQ(parseNoteName(row.germanCapital, NoteLanguage::German), row.note);
    EXPECT_EQ(parseNoteName(row.english, NoteLanguage::English), row.note);
}

INSTANTIATE_TEST_SUITE_P(Notes, NoteNames, ::testing::ValuesIn(NameRows), RowName());

// An empty optional as the expected value means that the text has to be refused; it differs from
// any real note, including c with no accidental.
struct ReadRow {
    std::string name;
    std::string text;
    NoteLanguage language;
    std::optional<SpelledNote> expected;
};

void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << row.name;
}

// The same text can mean different notes: B is H lowered by one in German and H itself in English.
// The regular forms Hes, Bes, Ees and Aes are refused because German writes b, es and as. Refusal
// also covers half an ending, mixed accidentals and a trailing blank, so the whole text must form
// the name and not just its beginning.
const std::vector<ReadRow> ReadRows{
    {"GermanBIsBFlat", "B", NoteLanguage::German, SpelledNote{H, -1}},
    {"EnglishBIsH", "B", NoteLanguage::English, SpelledNote{H, 0}},
    {"GermanHIsNoEnglishNote", "H", NoteLanguage::English, std::nullopt},
    {"LowerCaseEnglish", "eb", NoteLanguage::English, SpelledNote{E, -1}},
    {"EnglishUnicodeSharp", "C\u266F", NoteLanguage::English, SpelledNote{C, 1}},
    {"EnglishUnicodeFlat", "B\u266D", NoteLanguage::English, SpelledNote{H, -1}},
    {"EnglishMixedAccidentals", "C#b", NoteLanguage::English, std::nullopt},
    {"UpperCaseEnding", "FIS", NoteLanguage::German, SpelledNote{F, 1}},
    {"HesIsNoName", "Hes", NoteLanguage::German, std::nullopt},
    {"BesIsNoName", "Bes", NoteLanguage::German, std::nullopt},
    {"EesIsNoName", "Ees", NoteLanguage::German, std::nullopt},
    {"AesIsNoName", "Aes", NoteLanguage::German, std::nullopt},
    {"HalfEnding", "Fi", NoteLanguage::German, std::nullopt},
    {"SharpThenFlat", "Fises", NoteLanguage::German, std::nullopt},
    {"NoLetter", "X", NoteLanguage::German, std::nullopt},
    {"Empty", "", NoteLanguage::German, std::nullopt},
    {"EmptyEnglish", "", NoteLanguage::English, std::nullopt},
    {"GermanSharpSign", "C#", NoteLanguage::German, std::nullopt},
    {"TrailingBlank", "Es ", NoteLanguage::German, std::nullopt},
};

class ReadNoteName : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadNoteName, GivesTheNoteOrNothing) {
    EXPECT_EQ(parseNoteName(GetParam().text, GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Notes, ReadNoteName, ::testing::ValuesIn(ReadRows), RowName());

// Goes beyond the table above, which stops at two sharps. It also catches two notes sharing one
// name within a language, since such a name could read back as only one of them.
TEST(NoteNames, EveryNoteWithUpToThreeAccidentalsReadsBackAsItself) {
    for (int letter = 0; letter < LetterCount; ++letter) {
        for (int accidental = -3; accidental <= 3; ++accidental) {
            const SpelledNote note{letter, accidental};
            for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
                const std::string name = noteName(note, language);
                // An optional compared with a plain note is equal only if it holds that note, so a
                // refused name fails here as well, without a separate check.
                EXPECT_EQ(parseNoteName(name, language), note) << name;
            }
        }
    }
}

} // namespace
} // namespace klanglupe
