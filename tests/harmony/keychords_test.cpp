// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/keychords.h"

#include "tests/harmony/harmonytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Checks the chords that belong to a key and the dominants borrowed for them. A sweep over every
// key, scale form and chord size compares each chord from keyChords with notes picked from
// scaleOf, so the chord spelling and the scale spelling must agree. Tables then fix the names,
// functions, symbols and notes in German and English for chosen degrees, and the complete borrowed
// lists for some keys. The last test turns such chords into sounding note numbers.
constexpr std::array AllForms{ScaleForm::Natural, ScaleForm::Harmonic, ScaleForm::Melodic};

// Every chord of every key and form is the scale's tones stacked in thirds from its degree:
// the dictionary's speller spells them as the scale does, and it offers every kind but one.
TEST(KeyChords, StackTheScalesThirdsInEveryKeyAndForm) {
    int chords = 0;
    for (const Key& key : everyKey()) {
        for (const ScaleForm form : AllForms) {
            const Scale scale = scaleOf(key, form);
            for (const bool sevenths : {false, true}) {
                for (const KeyChord& chord : keyChords(key, form, sevenths)) {
                    const std::string where = keyName(key, NoteLanguage::German) + " " +
                                              std::string(formName(form, {})) + " " +
                                              stufeName(chord, {});
                    // The notes are indexed up to count below, so a wrong count ends the test
                    // here.
                    ASSERT_EQ(chord.count, sevenths ? 4 : 3) << where;
                    for (int i = 0; i < chord.count; ++i) {
                        // Every second scale step from the degree, wrapped after seven: the
                        // seventh chord on degree 6 of C-Dur takes steps 6, 1, 3 and 5, that is h,
                        // d, f, a. Wrapping loses nothing, as a spelled note has no octave.
                        EXPECT_EQ(chord.notes()[static_cast<std::size_t>(i)],
                                  scale[static_cast<std::size_t>((chord.degree + 2 * i) % 7)])
                            << where;
                    }
                    // Only the III7 of a minor key with a raised seventh degree has this kind: es,
                    // g, h, d in c-Moll, where the natural form has es, g, b, d. Comparing the two
                    // truth values also fails when the kind turns up on another chord.
                    const bool augmentedMajorSeventh = key.mode == Mode::Minor && sevenths &&
                                                       form != ScaleForm::Natural &&
                                                       chord.degree == 2;
                    EXPECT_EQ(chord.kind == AugmentedMajorSeventhKind, augmentedMajorSeventh)
                        << where;
                    ++chords;
                }
            }
        }
    }
    // Thirty keys, three forms, two chord sizes and seven degrees make 1260. Major keys count
    // three times although the form does not change their scale.
    EXPECT_EQ(chords, 30 * 3 * 2 * 7);
}

// The degree counts from 0, so the dominant is 4. The german text is one line such as "V7 D7 B7:
// b, d, f, as".
struct ChordRow {
    std::string name;
    friend void PrintTo(const ChordRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    ScaleForm form;
    bool sevenths;
    int degree;
    std::string german;  // Stufe, Funktion, symbol and notes as the German line writes them
    std::string english; // the English Stufe and symbol
};

class KeyChordTest : public ::testing::TestWithParam<ChordRow> {};

TEST_P(KeyChordTest, HasItsStufeFunktionAndSymbol) {
    const ChordRow& row = GetParam();
    // Relies on keyChords giving its chords in the order of the degrees, starting with the tonic
    // at index 0.
    const KeyChord chord =
        keyChords(keyNamed(row.key), row.form, row.sevenths)[static_cast<std::size_t>(row.degree)];
    // The blanks around the function are written even when it is empty, so a chord without one has
    // two in a row, as in "III  Esaug".
    EXPECT_EQ(stufeName(chord, NoteLanguage::German) + " " + chord.function + " " +
                  keyChordSymbol(chord, NoteLanguage::German) + ": " + germanList(chord.notes()),
              row.german);
    EXPECT_EQ(stufeName(chord, NoteLanguage::English) + " " +
                  keyChordSymbol(chord, NoteLanguage::English),
              row.english);
}

constexpr ScaleForm Natural = ScaleForm::Natural;
constexpr ScaleForm Harmonic = ScaleForm::Harmonic;
constexpr ScaleForm Melodic = ScaleForm::Melodic;

const std::vector<ChordRow> chordRows{
    {"MajorTonic", "Es-Dur", Natural, false, 0, "I T Es: es, g, b", "I Eb"},
    {"MajorSp", "Es-Dur", Natural, false, 1, "II Sp Fm: f, as, c", "ii Fm"},
    {"MajorDpAlsoTg", "C-Dur", Natural, false, 2, "III Dp/Tg Em: e, g, h", "iii Em"},
    {"MajorTp", "G-Dur", Natural, false, 5, "VI Tp Em: e, g, h", "vi Em"},
    {"MajorSeventhIsShortenedD7", "C-Dur", Natural, false, 6, "VII D\u03387 Hdim: h, d, f",
     "vii° Bdim"},
    {"MajorDominantSeventh", "Es-Dur", Natural, true, 4, "V7 D7 B7: b, d, f, as", "V7 Bb7"},
    {"MajorTonicSeventh", "Ces-Dur", Natural, true, 0, "I7 T Cesmaj7: ces, es, ges, b",
     "Imaj7 Cbmaj7"},
    {"MajorHalfDiminished", "Cis-Dur", Natural, true, 6,
     "VII7 D\u03389 Hism7b5: his, dis, fis, ais", "viiø7 B#m7b5"},
    {"NaturalMinorTonic", "c-Moll", Natural, false, 0, "I t Cm: c, es, g", "i Cm"},
    {"NaturalMinorS6", "c-Moll", Natural, false, 1, "II s6 Ddim: d, f, as", "ii° Ddim"},
    {"NaturalMinorTP", "c-Moll", Natural, false, 2, "III tP Es: es, g, b", "III Eb"},
    {"NaturalMinorDominant", "c-Moll", Natural, false, 4, "V d Gm: g, b, d", "v Gm"},
    {"NaturalMinorSPAlsoTG", "a-Moll", Natural, false, 5, "VI sP/tG F: f, a, c", "VI F"},
    {"NaturalMinorDP", "a-Moll", Natural, false, 6, "VII dP G: g, h, d", "VII G"},
    {"HarmonicAugmented", "c-Moll", Harmonic, false, 2, "III  Esaug: es, g, h", "III+ Ebaug"},
    {"HarmonicMajorDominant", "fis-Moll", Harmonic, false, 4, "V D Cis: cis, eis, gis", "V C#"},
    {"HarmonicLeadingTone", "ais-Moll", Harmonic, false, 6,
     "VII D\u03387 Gisisdim: gisis, his, dis", "vii° G##dim"},
    {"HarmonicMinorMajorSeventh", "c-Moll", Harmonic, true, 0, "I7 t CmMaj7: c, es, g, h",
     "i(maj7) CmMaj7"},
    {"HarmonicAugmentedMajorSeventh", "c-Moll", Harmonic, true, 2, "III7  Esmaj7#5: es, g, h, d",
     "III+maj7 Ebmaj7#5"},
    {"HarmonicDiminishedSeventh", "c-Moll", Harmonic, true, 6, "VII7 D\u03389 Hdim7: h, d, f, as",
     "vii°7 Bdim7"},
    {"MelodicMajorSubdominant", "as-Moll", Melodic, false, 3, "IV S Des: des, f, as", "IV Db"},
    {"MelodicSp", "c-Moll", Melodic, false, 1, "II Sp Dm: d, f, a", "ii Dm"},
    {"MelodicSixthDiminished", "c-Moll", Melodic, false, 5, "VI  Adim: a, c, es", "vi° Adim"},
    {"MelodicDominantSeventh", "e-Moll", Melodic, true, 4, "V7 D7 H7: h, dis, fis, a", "V7 B7"},
};

INSTANTIATE_TEST_SUITE_P(KeyChords, KeyChordTest, ::testing::ValuesIn(chordRows), test::RowName{});

// One flag per row chooses triads or seventh chords for the whole list, and chords holds one line
// for each expected chord.
struct BorrowedRow {
    std::string name;
    friend void PrintTo(const BorrowedRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    bool sevenths;
    std::vector<std::string> chords; // German name, symbol, notes; then the English name
};

class BorrowedChordTest : public ::testing::TestWithParam<BorrowedRow> {};

TEST_P(BorrowedChordTest, AreTheDominantsOfTheKeysChords) {
    const BorrowedRow& row = GetParam();
    std::vector<std::string> chords;
    for (const BorrowedChord& borrowed : borrowedChords(keyNamed(row.key), row.sevenths)) {
        chords.push_back(borrowed.germanName + " " +
                         keyChordSymbol(borrowed.chord, NoteLanguage::German) + ": " +
                         germanList(borrowed.chord.notes()) + " / " + borrowed.englishName);
    }
    // Comparing whole lists checks the order too, and reports a chord that is missing or one too
    // many.
    EXPECT_EQ(chords, row.chords);
}

// Each chord is a major triad, or with sevenths a dominant seventh, whose root lies a fifth above
// its target: for Sp in C-Dur, the chord on d, that is a, cis, e. The dominant's own dominant is
// called DD and not "(D) zur D". The tonic has no entry, nor has a diminished triad, which is VII
// in major and II in minor; five chords remain in each row. In ais-Moll the raised thirds reach
// double sharps such as cisis.
const std::vector<BorrowedRow> borrowedRows{
    {"Major",
     "C-Dur",
     false,
     {"(D) zur Sp A: a, cis, e / V/ii", "(D) zur Dp H: h, dis, fis / V/iii",
      "(D) zur S C: c, e, g / V/IV", "DD D: d, fis, a / V/V", "(D) zur Tp E: e, gis, h / V/vi"}},
    {"MajorSevenths",
     "Es-Dur",
     true,
     {"(D7) zur Sp C7: c, e, g, b / V7/ii", "(D7) zur Dp D7: d, fis, a, c / V7/iii",
      "(D7) zur S Es7: es, g, b, des / V7/IV", "DD7 F7: f, a, c, es / V7/V",
      "(D7) zur Tp G7: g, h, d, f / V7/vi"}},
    {"MinorLeavesOutTheDiminishedII",
     "a-Moll",
     false,
     {"(D) zur tP G: g, h, d / V/III", "(D) zur s A: a, cis, e / V/iv", "DD H: h, dis, fis / V/V",
      "(D) zur sP C: c, e, g / V/VI", "(D) zur dP D: d, fis, a / V/VII"}},
    {"SevenSharpsMinor",
     "ais-Moll",
     true,
     {"(D7) zur tP Gis7: gis, his, dis, fis / V7/III",
      "(D7) zur s Ais7: ais, cisis, eis, gis / V7/iv", "DD7 His7: his, disis, fisis, ais / V7/V",
      "(D7) zur sP Cis7: cis, eis, gis, h / V7/VI",
      "(D7) zur dP Dis7: dis, fisis, ais, cis / V7/VII"}},
};

INSTANTIATE_TEST_SUITE_P(KeyChords, BorrowedChordTest, ::testing::ValuesIn(borrowedRows),
                         test::RowName{});

// A key's chord sounds in close position from its root above the given C: the seventh degree's
// root lies above the tonic's, a chord's tones each above the one before, across the octave.
TEST(KeyChords, SoundInClosePositionFromTheirRoot) {
    // The lambda always takes the natural form and 48 as the C from which the root is placed.
    const auto notesOf = [](const char* key, int degree, bool sevenths) {
        return closePositionNotes(keyChords(keyNamed(key), ScaleForm::Natural,
                                            sevenths)[static_cast<std::size_t>(degree)],
                                  48);
    };
    EXPECT_EQ(notesOf("C-Dur", 0, false), (std::vector<int>{48, 52, 55}));
    // The root h is 48 + 11 = 59. The d and f next above it lie past the following c, at 62 and
    // 65; without the carry into the next octave they would be 50 and 53, below the root.
    EXPECT_EQ(notesOf("C-Dur", 6, false), (std::vector<int>{59, 62, 65})) << "h, d, f";
    EXPECT_EQ(notesOf("Es-Dur", 4, true), (std::vector<int>{58, 62, 65, 68})) << "b, d, f, as";
    EXPECT_EQ(notesOf("fis-Moll", 0, false), (std::vector<int>{54, 57, 61}));
}

} // namespace
} // namespace klanglupe
