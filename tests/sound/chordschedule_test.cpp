// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/chordschedule.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe::sound {

// Checks the timetable scheduleChord makes of notes, a play style and settings, without playing
// any sound. Each row of a table gives the input together with the complete list of note events
// and the end time, and one parameterized test compares both. The limits of step and hold are
// tried through the table, those of the volume directly on clampedSettings. This printer stands
// outside the unnamed namespace so that GoogleTest finds it beside NoteEvent and shows a mismatch
// as readable events.
void PrintTo(const NoteEvent& e, std::ostream* os) {
    *os << (e.on ? "on " : "off ") << e.note << " at " << e.timeMs;
}

namespace {

// The events are compared in order, also those at the same time: a note's release comes before the
// next note's start, as with 60 off and 64 on at 100 ms. The end is the time of the last event, or
// 0 if nothing plays.
struct ScheduleRow {
    std::string name;
    std::vector<int> notes;
    PlayStyle style;
    SoundSettings settings;
    std::vector<NoteEvent> events;
    int endMs;
};

// Volume 80, 100 ms for each arpeggio step and 300 ms for the chord. Three notes thus start at 0,
// 100 and 200, and their chord sounds from 300 to 600.
constexpr SoundSettings Fast{80, 100, 300};

// Notes are sorted and repeats dropped, as are numbers outside 0 to 127. With a reference style
// the first note given is taken off before that, so {64, 64, 67} plays 64 as the reference and
// again in the chord. The rows for settings out of range use the named bounds, so they hold when a
// bound changes.
const std::vector<ScheduleRow> ScheduleRows = {
    {"ArpeggioThenChordFromTheLowestUp",
     {64, 60, 67},
     PlayStyle::ArpeggioThenChord,
     Fast,
     {{0, 60, true},
      {100, 60, false},
      {100, 64, true},
      {200, 64, false},
      {200, 67, true},
      {300, 67, false},
      {300, 60, true},
      {300, 64, true},
      {300, 67, true},
      {600, 60, false},
      {600, 64, false},
      {600, 67, false}},
     600},
    {"ArpeggioOnlyEndsWithTheTopKey",
     {67, 60},
     PlayStyle::ArpeggioOnly,
     Fast,
     {{0, 60, true}, {100, 60, false}, {100, 67, true}, {200, 67, false}},
     200},
    {"ChordOnlyStartsAtOnce",
     {60, 64},
     PlayStyle::ChordOnly,
     Fast,
     {{0, 60, true}, {0, 64, true}, {300, 60, false}, {300, 64, false}},
     300},
    {"RepeatedAndUnplayableNotesDropped",
     {60, -1, 60, 128},
     PlayStyle::ChordOnly,
     Fast,
     {{0, 60, true}, {300, 60, false}},
     300},
    // The reference tone alone (the first note given, here c' before e-Moll), then the chord.
    {"AReferenceToneThenTheChordTogether",
     {60, 67, 64},
     PlayStyle::ReferenceThenChord,
     Fast,
     {{0, 60, true},
      {ReferenceHoldMs, 60, false},
      {1300, 64, true},
      {1300, 67, true},
      {1600, 64, false},
      {1600, 67, false}},
     1600},
    {"AReferenceToneThenTheChordBrokenFromTheBass",
     {64, 64, 67},
     PlayStyle::ReferenceThenArpeggioThenChord,
     Fast,
     {{0, 64, true},
      {ReferenceHoldMs, 64, false},
      {1300, 64, true},
      {1400, 64, false},
      {1400, 67, true},
      {1500, 67, false},
      {1500, 64, true},
      {1500, 67, true},
      {1800, 64, false},
      {1800, 67, false}},
     1800},
    {"AnUnplayableReferenceLeavesItsTime",
     {-1, 60},
     PlayStyle::ReferenceThenChord,
     Fast,
     {{1300, 60, true}, {1600, 60, false}},
     1600},
    {"AReferenceWithoutAChordPlaysNothing", {60}, PlayStyle::ReferenceThenChord, Fast, {}, 0},
    {"NoNotesNothingToPlay", {}, PlayStyle::ArpeggioThenChord, Fast, {}, 0},
    {"OnlyUnplayableNotesNothingToPlay", {-5, 200}, PlayStyle::ChordOnly, Fast, {}, 0},
    {"SettingsBelowTheRangeTakeTheLowerBound",
     {60},
     PlayStyle::ArpeggioThenChord,
     {80, 0, -7},
     {{0, 60, true},
      {MinArpeggioStepMs, 60, false},
      {MinArpeggioStepMs, 60, true},
      {MinArpeggioStepMs + MinChordHoldMs, 60, false}},
     MinArpeggioStepMs + MinChordHoldMs},
    {"SettingsAboveTheRangeTakeTheUpperBound",
     {60},
     PlayStyle::ArpeggioThenChord,
     {80, 1'000'000, 1'000'000},
     {{0, 60, true},
      {MaxArpeggioStepMs, 60, false},
      {MaxArpeggioStepMs, 60, true},
      {MaxArpeggioStepMs + MaxChordHoldMs, 60, false}},
     MaxArpeggioStepMs + MaxChordHoldMs},
};

class ChordScheduleTest : public ::testing::TestWithParam<ScheduleRow> {};

TEST_P(ChordScheduleTest, NotesStartAndStopOnTime) {
    const ScheduleRow& row = GetParam();
    const ChordSchedule schedule = scheduleChord(row.notes, row.style, row.settings);
    // Compares the whole list, so an extra, missing or reordered event fails too.
    EXPECT_EQ(schedule.events, row.events);
    EXPECT_EQ(schedule.endMs, row.endMs);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChordScheduleTest, ::testing::ValuesIn(ScheduleRows), RowName{});

TEST(ClampedSettingsTest, VolumeStaysWithinZeroToHundred) {
    // Only the volume is looked at here; the other two values just fill the settings. -3 becomes
    // 0, 55 stays, and 101, one above the range, becomes 100.
    EXPECT_EQ(clampedSettings({-3, 250, 1500}).volumePercent, 0);
    EXPECT_EQ(clampedSettings({55, 250, 1500}).volumePercent, 55);
    EXPECT_EQ(clampedSettings({101, 250, 1500}).volumePercent, 100);
}

} // namespace
} // namespace klanglupe::sound
