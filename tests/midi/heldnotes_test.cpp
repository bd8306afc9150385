#include "midi/heldnotes.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace klanglupe::midi {
namespace {

using Held = std::optional<std::vector<int>>;

struct Step {
    NoteEvent event;
    Held answer; // the held notes after a note-on; nothing after a note-off
};

struct HeldCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const HeldCase& row, std::ostream* os) {
    *os << row.name;
}

constexpr NoteEvent press(int note) {
    return {true, note, 100};
}
constexpr NoteEvent release(int note) {
    return {false, note, 0};
}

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
};

class HeldKeys : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldKeys, AnswerAfterEachEvent) {
    HeldNotes held;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        EXPECT_EQ(held.take(step.event), step.answer) << "after event " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Events, HeldKeys, ::testing::ValuesIn(HeldCases), RowName());

TEST(HeldNotes, ClearReleasesEveryKey) {
    HeldNotes held;
    (void)held.take(press(60));
    (void)held.take(press(64));
    held.clear();
    EXPECT_TRUE(held.notes().empty());
    EXPECT_EQ(held.take(press(67)), Held{{67}});
}

} // namespace
} // namespace klanglupe::midi
