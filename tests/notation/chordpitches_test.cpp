// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/chordpitches.h"

#include "chord/spellednote.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::chordOf;

// "es'4" style: the German name and the octave, to read a failure as the notes.
std::string written(const std::vector<StaffPitch>& pitches) {
    std::string text;
    for (const StaffPitch& pitch : pitches) {
        // The separator goes in front of each note but the first, so the text has no trailing
        // space and no pitches give "". T is the treble staff, B any other.
        text += (text.empty() ? "" : " ") + noteName(pitch.note, NoteLanguage::German) +
                std::to_string(pitch.octave) + (pitch.staff == Staff::Treble ? "T" : "B");
    }
    return text;
}

struct CloseRow {
    std::string name;
    DictionaryChord chord;
    // Notes from the lowest up, as written() joins them; the octave is that of the spelling, not
    // of the sound.
    std::string pitches;
};

class ClosePosition : public ::testing::TestWithParam<CloseRow> {};

TEST_P(ClosePosition, PutsTheBassIntoTheOctaveFromMiddleCUp) {
    EXPECT_EQ(written(closePositionPitches(GetParam().chord)), GetParam().pitches);
}

// The bass is placed by its sound, MIDI 60 to 71: ces5 sounds as 71 and his3 as 60, so the written
// octave can be 5 or 3 although the key lies in the octave from middle C.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClosePosition,
    ::testing::Values(
        CloseRow{"CMajor", chordOf("C", ""), "c4T e4T g4T"},
        CloseRow{"GFlatMajorNeedsCFlatAboveTheB", chordOf("Ges", ""), "ges4T b4T des5T"},
        CloseRow{"CFlatMajorIsWrittenAboveMiddleC", chordOf("Ces", ""), "ces5T es5T ges5T"},
        CloseRow{"HisMinorSoundsAsMiddleC", chordOf("His", "m"), "his3B dis4T fisis4T"},
        CloseRow{"EsSeventhSecondInversion", chordOf("Es", "7", 2), "b4T des5T es5T g5T"},
        CloseRow{"HNinthFourthInversion", chordOf("H", "9", 4), "cis4T dis4T fis4T a4T h4T"}),
    test::RowName{});

// A plain TEST can share the fixture's name because the parameterized ones register as
// Rows/ClosePosition.
TEST(ClosePosition, IsEmptyForAChordThatIsNotValid) {
    // The root C and inversion 0 are in order; only the kind index -1 makes the chord invalid.
    EXPECT_TRUE(closePositionPitches(DictionaryChord{{0, 0}, -1, 0}).empty());
}

struct MidiRow {
    std::string name;
    std::vector<int> notes;
    std::string pitches;
};

class MidiNotes : public ::testing::TestWithParam<MidiRow> {};

TEST_P(MidiNotes, TakeTheSpellingOfTheChordTheyForm) {
    EXPECT_EQ(written(spelledMidiNotes(GetParam().notes)), GetParam().pitches);
}

// Input may be unsorted and hold doubles: {67, 60, 64, 60} comes back ascending with 60 once.
// Numbers outside 0 to 127 are dropped without affecting the rest, so {-1, 60, 128} leaves c4.
INSTANTIATE_TEST_SUITE_P(
    Rows, MidiNotes,
    ::testing::Values(MidiRow{"EsMajorSpreadOverBothHands", {39, 67, 70, 75}, "es2B g4T b4T es5T"},
                      MidiRow{"OrderAndDoublesDoNotMatter", {67, 60, 64, 60}, "c4T e4T g4T"},
                      MidiRow{"NoChordTakesTheKeysEverydayNames",
                              {61, 63, 66, 68, 70},
                              "cis4T es4T fis4T gis4T b4T"},
                      MidiRow{"NotesOutsideMidiAreLeftOut", {-1, 60, 128}, "c4T"},
                      MidiRow{"NothingHeld", {}, ""}),
    test::RowName{});

} // namespace
} // namespace klanglupe
