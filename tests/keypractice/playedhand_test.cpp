// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/playedhand.h"

#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// One change of the keys sounding: what sounds after it and whether a key was pressed.
struct Change {
    std::vector<int> sounding;
    bool pressed;
};

struct HandRow {
    std::string name;
    std::vector<Change> changes;
    std::vector<std::vector<int>> judged; // the hands judged, in order
};

class PlayedHands : public ::testing::TestWithParam<HandRow> {};

TEST_P(PlayedHands, AreJudgedOnceEveryKeyIsUp) {
    PlayedHand hand;
    std::vector<std::vector<int>> judged;
    for (const Change& change : GetParam().changes) {
        if (std::optional<std::vector<int>> done = hand.take(change.sounding, change.pressed)) {
            judged.push_back(*done);
        }
    }
    EXPECT_EQ(judged, GetParam().judged);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, PlayedHands,
    ::testing::Values(
        // Built key by key, the left hand lifting first: the whole hand.
        HandRow{"LeftHandLiftsFirst",
                {{{36}, true},
                 {{36, 52}, true},
                 {{36, 52, 55}, true},
                 {{36, 52, 55, 60}, true},
                 {{52, 55, 60}, false},
                 {{60}, false},
                 {{}, false}},
                {{36, 52, 55, 60}}},
        // A slip: d for e, lifted, then e struck.
        HandRow{"SlipCorrected",
                {{{36, 55, 60}, true},
                 {{36, 50, 55, 60}, true},
                 {{36, 55, 60}, false},
                 {{36, 52, 55, 60}, true},
                 {{}, false}},
                {{36, 52, 55, 60}}},
        // The bass taken and held by the pedal, the chord above, all up with the pedal.
        HandRow{"BassHeldByThePedal",
                {{{41}, true}, {{41}, false}, {{41, 53, 57, 60}, true}, {{}, false}},
                {{41, 53, 57, 60}}},
        // Two chords one after the other; a key tried alone between them is not judged.
        HandRow{"TwoChordsAndAKeyTried",
                {{{36, 52, 55, 60}, true},
                 {{}, false},
                 {{43}, true},
                 {{}, false},
                 {{41, 53, 57, 60}, true},
                 {{53}, false},
                 {{}, false}},
                {{36, 52, 55, 60}, {41, 53, 57, 60}}}),
    test::RowName());

// Return judges the keys sounding then (a slip lifted gone); its keys going up judge nothing
// more, and the next hand is judged as usual.
TEST(PlayedHand, TheLearnersWordJudgesWhatSoundsAndOnlyOnce) {
    PlayedHand hand;
    (void)hand.take(std::vector<int>{36, 52, 55, 60, 62}, true);
    (void)hand.take(std::vector<int>{36, 52, 55, 60}, false);
    EXPECT_EQ(hand.shown(), (std::vector<int>{36, 52, 55, 60}));
    EXPECT_EQ(hand.takeNow(), (std::vector<int>{36, 52, 55, 60}));
    EXPECT_EQ(hand.take(std::vector<int>{}, false), std::nullopt);
    (void)hand.take(std::vector<int>{41, 53, 57, 60}, true);
    EXPECT_EQ(hand.take(std::vector<int>{}, false), (std::vector<int>{41, 53, 57, 60}));
    // After all keys are up, Return has nothing (the hand was judged).
    EXPECT_TRUE(hand.takeNow().empty());
}

} // namespace
} // namespace klanglupe
