// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/readchordselection.h"

#include "chord/chordbuilder.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace klanglupe {
namespace {

// Controls by number with their states; every control not listed reads 0.
using ControlStates = std::map<int, int>;

// Stands in for a window: the reader asks for a control's state by number, and the lambda answers
// from the map, so a row needs to list just the controls that matter. The lambda holds the map by
// reference, so it is valid only while states lives.
ChordSelection readFrom(const ControlStates& states, int clickedButton) {
    return readChordSelection(
        [&states](int gadgetNumber) {
            const auto found = states.find(gadgetNumber);
            return found == states.end() ? 0 : found->second;
        },
        clickedButton);
}

constexpr int Grundakkord = 13;

struct NoteButtonCase {
    const char* name; // the button's text
    int button;
    RootIndex root;
};

void PrintTo(const NoteButtonCase& row, std::ostream* os) {
    *os << row.name;
}

// Button number and root differ for most notes: "Cis/Des" is button 1 but root 2, while C is
// button 5 but root 1. They agree only from A (10) to H (12), so a reader that returned the button
// number as the root would fail the other nine rows.
const NoteButtonCase NoteButtons[] = {
    {"C", 5, 1},     {"CisDes", 1, 2}, {"D", 6, 3},       {"DisEs", 2, 4},
    {"E", 7, 5},     {"F", 8, 6},      {"FisGes", 3, 7},  {"G", 9, 8},
    {"GisAs", 4, 9}, {"A", 10, 10},    {"AisBb", 11, 11}, {"H", 12, 12},
};

class PressedNoteButton : public ::testing::TestWithParam<NoteButtonCase> {};

TEST_P(PressedNoteButton, GivesItsRoot) {
    // With a single button pressed, the order of asking cannot matter; the rows of Reads cover two
    // pressed at once.
    EXPECT_EQ(readFrom({{GetParam().button, 1}}, Grundakkord).root, GetParam().root);
}

INSTANTIATE_TEST_SUITE_P(RootTable, PressedNoteButton, ::testing::ValuesIn(NoteButtons), RowName{});

struct ReadCase {
    const char* name;
    ControlStates states;
    int clickedButton;
    // In order: root, Moll, Sept, maj7, inversion. The inversion expected for buttons 13 to 16 is
    // the number less 13, so 16 gives 3; a click on another control expects NoInversion.
    ChordSelection expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase; failures then show the row's name.
void PrintTo(const ReadCase& row, std::ostream* os) {
    *os << row.name;
}

const ReadCase Reads[] = {
    {"OnlyTheRoot", {{5, 1}}, 13, {1, false, false, false, 0}},
    {"NoNoteButtonPressed", {}, 13, {NoRoot, false, false, false, 0}},
    // Buttons are asked by rising root, not by number: "Gis/As" (4) is asked after "G" (9).
    {"HigherRootWinsOverHigherNumber", {{9, 1}, {4, 1}}, 13, {9, false, false, false, 0}},
    {"HWinsOverC", {{5, 1}, {12, 1}}, 13, {12, false, false, false, 0}},
    {"MollTicked", {{5, 1}, {20, 1}}, 13, {1, true, false, false, 0}},
    {"SeptWithNeitherOption", {{5, 1}, {19, 1}}, 13, {1, false, true, false, 0}},
    {"SeptWithSeven", {{5, 1}, {19, 1}, {17, 1}}, 13, {1, false, true, false, 0}},
    {"SeptWithMaj7", {{5, 1}, {19, 1}, {18, 1}}, 13, {1, false, true, true, 0}},
    {"Maj7WithoutSept", {{5, 1}, {18, 1}}, 13, {1, false, false, true, 0}},
    {"FirstInversion", {{5, 1}}, 14, {1, false, false, false, 1}},
    {"SecondInversion", {{5, 1}}, 15, {1, false, false, false, 2}},
    {"ThirdInversion", {{5, 1}, {19, 1}}, 16, {1, false, true, false, 3}},
    {"ClickOnANoteButton", {{5, 1}}, 12, {1, false, false, false, NoInversion}},
    {"ClickOnTheSevenOption", {{5, 1}}, 17, {1, false, false, false, NoInversion}},
    {"ClickOnNoControl", {{5, 1}}, 0, {1, false, false, false, NoInversion}},
};

class ReadSelection : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSelection, FromTheControlStates) {
    EXPECT_EQ(readFrom(GetParam().states, GetParam().clickedButton), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, ReadSelection, ::testing::ValuesIn(Reads), RowName{});

// Follows the reading into the builder: button 9 gives root 8, and with maj7 unset the seventh
// lies ten semitones above it, on key 18.
TEST(ReadSelection, SeptWithNeitherOptionBuildsTheMinorSeventh) {
    const auto result = buildChord(readFrom({{9, 1}, {19, 1}}, Grundakkord), table());
    // Must stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(visible(result->nameText), "Grundakkord\\rG7");
    EXPECT_EQ(result->seventhKey, 18);
}

// Each call spoils one condition: no root with a valid inversion click, then a root with a click
// on 17, which is no inversion, then the third inversion without its seventh.
TEST(ReadSelection, WhatNoInversionClickCouldProduceIsNotBuilt) {
    EXPECT_FALSE(buildChord(readFrom({}, Grundakkord), table()).has_value());
    EXPECT_FALSE(buildChord(readFrom({{5, 1}}, 17), table()).has_value());
    EXPECT_FALSE(buildChord(readFrom({{5, 1}}, 16), table()).has_value()) << "16 without Sept";
}

} // namespace
} // namespace klanglupe
