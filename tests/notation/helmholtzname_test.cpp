// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/helmholtzname.h"

#include "notation/chordpitches.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

struct NameRow {
    std::string name;
    // The rows give only note and octave; the staff keeps its default, as the expected names don't
    // depend on it.
    StaffPitch pitch;
    NoteLanguage language;
    std::string written;
};

class HelmholtzName : public ::testing::TestWithParam<NameRow> {};

TEST_P(HelmholtzName, MarksTheOctave) {
    EXPECT_EQ(helmholtzName(GetParam().pitch, GetParam().language), GetParam().written);
}

// Octave 3 is lower case without a mark and each octave above adds one stroke, so 5 gives es''.
// Octave 2 is a bare capital, and below it the subscript is 2 minus the octave: 1 gives 1, -1
// gives 3. The octave is the written one: his in octave 3 gets no stroke though it sounds as c'.
INSTANTIATE_TEST_SUITE_P(
    Rows, HelmholtzName,
    ::testing::Values(NameRow{"MiddleC", {{0, 0}, 4}, NoteLanguage::German, "c'"},
                      NameRow{"TwoLined", {{2, -1}, 5}, NoteLanguage::German, "es''"},
                      NameRow{"Small", {{6, 1}, 3}, NoteLanguage::German, "his"},
                      NameRow{"Great", {{6, -1}, 2}, NoteLanguage::German, "B"},
                      NameRow{"Contra", {{0, 0}, 1}, NoteLanguage::German, "C\u2081"},
                      NameRow{"LowestMidiNote", {{0, 0}, -1}, NoteLanguage::German, "C\u2083"},
                      NameRow{"DoubleFlat", {{6, -2}, 4}, NoteLanguage::German, "heses'"},
                      NameRow{"English", {{2, -1}, 4}, NoteLanguage::English, "eb'"}),
    test::RowName{});

TEST(HelmholtzNames, ListTheChordFromTheLowestUp) {
    EXPECT_EQ(helmholtzNames(closePositionPitches(test::chordOf("Es", ""))), "es', g', b'");
    // His minor: his sounds as c', below dis'.
    const std::vector<StaffPitch> his = closePositionPitches(test::chordOf("His", "m"));
    // The reversed copy hands the notes over from the highest down, so the expected order can't
    // simply be that of the input.
    EXPECT_EQ(helmholtzNames(std::vector<StaffPitch>(his.rbegin(), his.rend())),
              "his, dis', fisis'");
    // No pitches give an empty text, without a stray separator.
    EXPECT_EQ(helmholtzNames({}), "");
}

} // namespace
} // namespace klanglupe
