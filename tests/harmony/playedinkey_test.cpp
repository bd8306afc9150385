// SPDX-License-Identifier: GPL-3.0-or-later
// Chords played on a keyboard named in a key: the key's own chords by Stufe and Funktion in every
// octave and doubling, a seventh chord without its fifth, the chords of the other forms of minor
// and the borrowed ones, and keys that form none; and the held keys spelled as the chord spells.

#include "harmony/playedinkey.h"

#include "notation/helmholtzname.h"
#include "tests/harmony/harmonytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

struct PlayedRow {
    std::string name;
    std::string key;
    ScaleForm form;
    std::vector<int> notes;
    std::string named; // "II Sp Fm", the borrowed name and symbol, or "" for none
    bool withoutFifth;
    std::string spelled; // Helmholtz names of the keys held, spelled by the chord
};

std::string namedOf(const ChordInKey& found) {
    const std::string symbol = keyChordSymbol(found.chord, NoteLanguage::German);
    if (!found.borrowedName.empty()) {
        return found.borrowedName + " " + symbol;
    }
    return stufeName(found.chord, NoteLanguage::German) + " " + found.chord.function + " " + symbol;
}

class PlayedInKey : public ::testing::TestWithParam<PlayedRow> {};

TEST_P(PlayedInKey, IsNamedByItsPlaceInTheKey) {
    const PlayedRow& row = GetParam();
    const std::optional<ChordInKey> found =
        chordInKey(row.notes, keyNamed(row.key), row.form, NoteLanguage::German);
    ASSERT_EQ(found.has_value(), !row.named.empty());
    if (!found) {
        return;
    }
    EXPECT_EQ(namedOf(*found), row.named);
    EXPECT_EQ(found->withoutFifth, row.withoutFifth);
    EXPECT_EQ(helmholtzNames(spelledAsChord(row.notes, found->chord)), row.spelled);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlayedInKey,
    ::testing::Values(
        PlayedRow{"TonicInRootPosition",
                  "C-Dur",
                  ScaleForm::Natural,
                  {48, 52, 55},
                  "I T C",
                  false,
                  "c, e, g"},
        // The cadence's Sp as the window's e2e test plays it: bass F, then f' as' c'' doubled.
        PlayedRow{"SpWithItsBassAndDoubling",
                  "Es-Dur",
                  ScaleForm::Natural,
                  {41, 65, 68, 72},
                  "II Sp Fm",
                  false,
                  "F, f', as', c''"},
        PlayedRow{"DominantSeventhWithoutItsFifth",
                  "C-Dur",
                  ScaleForm::Natural,
                  {43, 59, 65, 67},
                  "V7 D7 G7",
                  true,
                  "G, h, f', g'"},
        PlayedRow{"SeventhChordWhole",
                  "C-Dur",
                  ScaleForm::Natural,
                  {55, 59, 62, 65},
                  "V7 D7 G7",
                  false,
                  "g, h, d', f'"},
        // Natural a-Moll's dominant is minor; the major one is harmonic minor's, its gis spelled.
        PlayedRow{"MajorDominantOfHarmonicMinor",
                  "a-Moll",
                  ScaleForm::Natural,
                  {52, 56, 59},
                  "V D E",
                  false,
                  "e, gis, h"},
        PlayedRow{"MinorDominantOfNaturalMinor",
                  "a-Moll",
                  ScaleForm::Harmonic,
                  {52, 55, 59},
                  "V d Em",
                  false,
                  "e, g, h"},
        PlayedRow{"Doppeldominante",
                  "C-Dur",
                  ScaleForm::Natural,
                  {50, 54, 57},
                  "DD D",
                  false,
                  "d, fis, a"},
        PlayedRow{"ZwischendominanteOfTheSp",
                  "C-Dur",
                  ScaleForm::Natural,
                  {57, 61, 64},
                  "(D) zur Sp A",
                  false,
                  "a, cis', e'"},
        // Ges-Dur's subdominant Ces: its root written ces', a semitone below c', on the treble.
        PlayedRow{"FlatRootAboveTheOctave",
                  "Ges-Dur",
                  ScaleForm::Natural,
                  {59, 63, 66},
                  "IV S Ces",
                  false,
                  "ces', es', ges'"},
        PlayedRow{"ForeignChord", "C-Dur", ScaleForm::Natural, {48, 51, 55}, "", false, ""},
        PlayedRow{"TwoKeys", "C-Dur", ScaleForm::Natural, {48, 55}, "", false, ""},
        PlayedRow{"NoteBeyondMidi", "C-Dur", ScaleForm::Natural, {48, 52, 55, 130}, "", false, ""}),
    test::RowName{});

TEST(SpelledAsChord, WritesANoteOutsideTheChordByItsKeysName) {
    const std::optional<ChordInKey> tonic = chordInKey(
        std::vector<int>{48, 52, 55}, keyNamed("C-Dur"), ScaleForm::Natural, NoteLanguage::German);
    ASSERT_TRUE(tonic.has_value());
    EXPECT_EQ(helmholtzNames(spelledAsChord(std::vector<int>{61, 48, 48}, tonic->chord)),
              "c, cis'");
}

} // namespace
} // namespace klanglupe
