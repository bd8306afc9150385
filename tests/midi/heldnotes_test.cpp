// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/heldnotes.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace klanglupe::midi {
namespace {

using Held = std::optional<std::vector<int>>;

// One event and what take must return for it. Pedal moves, resets and ignored presses expect no
// answer either, so their effect shows only in the answer to a later press.
struct Step {
    NoteEvent event;
    Held answer; // the held notes after a note-on; nothing after a note-off
};

// The steps of a row build on each other: they all go to the same HeldNotes, in order.
struct HeldCase {
    const char* name;
    std::vector<Step> steps;
};

// googletest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const HeldCase& row, std::ostream* os) {
    *os << row.name;
}

constexpr NoteEvent press(int note) {
    return {true, note, 100};
}
constexpr NoteEvent release(int note) {
    return {false, note, 0};
}
// The same key press as press, but on the percussion channel, so that a row can show that the
// channel alone makes the difference.
constexpr NoteEvent pad(int note) {
    return {true, note, 100, PercussionChannel};
}
// The fields not named, such as the note, keep their defaults. Designated initializers have to
// follow the order in which NoteEvent declares its fields.
constexpr NoteEvent pedal(bool down, int channel = 0) {
    return {.on = down,
            .velocity = down ? 127 : 0,
            .channel = channel,
            .kind = NoteEvent::Kind::Sustain};
}
constexpr NoteEvent allNotesOff(int channel = 0) {
    return {.channel = channel, .kind = NoteEvent::Kind::AllNotesOff};
}
constexpr NoteEvent systemReset() {
    return {.kind = NoteEvent::Kind::Reset};
}

// The notes in an answer are in rising order, whatever the order of the presses: 67, 60, 64 ends
// as 60, 64, 67. Where an event has no answer of its own, a press follows to show what it did. In
// PedalUpLetsGoWhatOnlyItHeld, key 60 is released under the pedal and still counts with 64; after
// the pedal is up, pressing 67 gives only 64 and 67. In the row after it, 60 is pressed anew under
// the pedal and so outlasts it.
const HeldCase HeldCases[] = {
    {"ChordPressedKeyByKey",
     {{press(67), Held{{67}}}, {press(60), Held{{60, 67}}}, {press(64), Held{{60, 64, 67}}}}},
    {"ReleaseGivesNoAnswer",
     {{press(60), Held{{60}}},
      {press(64), Held{{60, 64}}},
      {release(60), std::nullopt},
      {release(64), std::nullopt}}},
    {"ReleasedKeyLeavesTheSet",
     {{press(60), Held{{60}}},
      {press(63), Held{{60, 63}}},
      {release(63), std::nullopt},
      {press(64), Held{{60, 64}}}}},
    {"ReleaseOfAKeyNotHeld", {{release(50), std::nullopt}, {press(60), Held{{60}}}}},
    {"SameKeyTwiceReleasedOnce",
     {{press(60), Held{{60}}},
      {press(60), Held{{60}}},
      {release(60), std::nullopt},
      {press(64), Held{{64}}}}},
    {"OutsideTheRangeIgnored",
     {{press(60), Held{{60}}},
      {press(128), std::nullopt},
      {press(-1), std::nullopt},
      {release(128), std::nullopt},
      {press(127), Held{{60, 127}}},
      {press(0), Held{{0, 60, 127}}}}},
    // A bass note taken with the left hand, then the chord above.
    {"PedalHoldsReleasedKeys",
     {{press(45), Held{{45}}},
      {pedal(true), std::nullopt},
      {release(45), std::nullopt},
      {press(61), Held{{45, 61}}},
      {press(64), Held{{45, 61, 64}}},
      {press(67), Held{{45, 61, 64, 67}}}}},
    {"PedalUpLetsGoWhatOnlyItHeld",
     {{press(60), Held{{60}}},
      {pedal(true), std::nullopt},
      {release(60), std::nullopt},
      {press(64), Held{{60, 64}}},
      {pedal(false), std::nullopt},
      {press(67), Held{{64, 67}}}}},
    {"KeyPressedAgainUnderThePedalStaysAfterIt",
     {{pedal(true), std::nullopt},
      {press(60), Held{{60}}},
      {release(60), std::nullopt},
      {press(60), Held{{60}}},
      {pedal(false), std::nullopt},
      {press(64), Held{{60, 64}}}}},
    {"PercussionChannelIgnored",
     {{press(60), Held{{60}}},
      {pad(36), std::nullopt},
      {pedal(true, PercussionChannel), std::nullopt},
      {release(60), std::nullopt},
      {press(64), Held{{64}}}}},
    {"AllNotesOffEndsNotesAndPedal",
     {{press(60), Held{{60}}},
      {pedal(true), std::nullopt},
      {release(60), std::nullopt},
      {press(62), Held{{60, 62}}},
      {allNotesOff(), std::nullopt},
      {press(64), Held{{64}}},
      {release(64), std::nullopt},
      {press(67), Held{{67}}}}},
    {"AllNotesOffOfAnyKeyboardChannel",
     {{press(60), Held{{60}}}, {allNotesOff(5), std::nullopt}, {press(64), Held{{64}}}}},
    {"AllNotesOffOfTheDrumPadsIgnored",
     {{press(60), Held{{60}}},
      {allNotesOff(PercussionChannel), std::nullopt},
      {press(64), Held{{60, 64}}}}},
    {"SystemResetEndsNotesAndPedal",
     {{pedal(true), std::nullopt},
      {press(60), Held{{60}}},
      {systemReset(), std::nullopt},
      {press(64), Held{{64}}},
      {release(64), std::nullopt},
      {press(67), Held{{67}}}}},
};

class HeldKeys : public ::testing::TestWithParam<HeldCase> {};

// Each answer depends on all the events before it, so one HeldNotes lives through the whole row.
TEST_P(HeldKeys, AnswerAfterEachEvent) {
    HeldNotes held;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // EXPECT lets the row run on after a mismatch. The index counts from 0, so "after event 2"
        // means the third step.
        EXPECT_EQ(held.take(step.event), step.answer) << "after event " << index;
        ++index;
    }
}

// RowName supplies the test names, which googletest requires to be unique within the suite and
// made of letters, digits and underscores. Keep to that when naming a new row.
INSTANTIATE_TEST_SUITE_P(Events, HeldKeys, ::testing::ValuesIn(HeldCases), RowName());

TEST(HeldNotes, ClearReleasesEveryKey) {
    HeldNotes held;
    (void)held.take(press(60));
    (void)held.take(press(64));
    held.clear();
    // Looks at the set directly; the press after it shows that neither 60 nor 64 comes back with
    // the next answer.
    EXPECT_TRUE(held.notes().empty());
    EXPECT_EQ(held.take(press(67)), Held{{67}});
}

} // namespace
} // namespace klanglupe::midi
