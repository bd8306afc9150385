// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/questiondraw.h"

#include "practice/choicestorage.h"
#include "practice/splitmix64.h"
#include "tests/chord/testsupport.h"
#include "tests/practice/practicesupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

namespace klanglupe {
namespace {

TEST(SplitMix64, GivesThePublishedSequence) {
    // The first outputs of the generator's published reference code for seed 1234567.
    SplitMix64 random(1234567);
    const std::uint64_t expected[] = {6457827717110365317u, 3203168211198807973u,
                                      9817491932198370423u, 4593380528125082431u,
                                      16408922859458223821u};
    for (const std::uint64_t value : expected) {
        EXPECT_EQ(random.next(), value);
    }
}

TEST(SplitMix64, StaysBelowItsBound) {
    // 2^63 + 1 makes almost every second draw fall into the incomplete block.
    const std::uint64_t bounds[] = {
        1, 2, 3, 7, 264, (std::uint64_t{1} << 63) + 1, ~std::uint64_t{0}};
    SplitMix64 random(42);
    for (const std::uint64_t bound : bounds) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_LT(random.below(bound), bound) << "bound " << bound;
        }
    }
    EXPECT_EQ(random.below(0), 0u);
}

TEST(SplitMix64, FavoursNoPartOfTheRange) {
    // For the bound 3 * 2^62 the remainder of a plain draw would fall below 2^62 half of the
    // time, not a third; the fixed seed makes the run the same on every platform.
    const std::uint64_t bound = std::uint64_t{3} << 62;
    SplitMix64 random(7);
    constexpr int Draws = 30000;
    int low = 0;
    for (int i = 0; i < Draws; ++i) {
        low += random.below(bound) < (std::uint64_t{1} << 62) ? 1 : 0;
    }
    EXPECT_NEAR(low, Draws / 3, Draws / 100);
}

PracticeChoice whiteSeventhsInEveryInversion() {
    PracticeChoice choice;
    choice.roots = RootSet::WhiteKeys;
    choice.triads = false;
    choice.sevenths = true;
    choice.majorSevenths = true;
    choice.inversions = {true, true, true, true};
    choice.roundLength = 5;
    return choice;
}

struct PinnedRound {
    const char* name;
    PracticeChoice choice;
    std::uint64_t seed;
    std::vector<ChordSelection> questions;
};

void PrintTo(const PinnedRound& row, std::ostream* os) {
    *os << row.name;
}

// Rounds handed out with a seed must stay the same: a change of the generator or of the order
// of the chords shows here.
const PinnedRound PinnedRounds[] = {
    {"DefaultChoiceSeed1",
     PracticeChoice{},
     1,
     {{7, true, false, false, 2},
      {2, false, false, false, 2},
      {5, true, false, false, 0},
      {12, false, false, false, 1},
      {2, true, false, false, 1},
      {10, false, false, false, 1},
      {9, false, false, false, 1},
      {5, true, false, false, 2},
      {5, false, false, false, 0},
      {10, false, false, false, 2}}},
    {"WhiteSeventhsSeed2026",
     whiteSeventhsInEveryInversion(),
     2026,
     {{12, false, true, false, 3},
      {3, true, true, true, 1},
      {5, true, true, false, 2},
      {5, false, true, true, 0},
      {8, true, true, true, 3}}},
};

class SeededRound : public ::testing::TestWithParam<PinnedRound> {};

TEST_P(SeededRound, AsksThePinnedQuestions) {
    const std::vector<ChordSelection> questions = drawQuestions(GetParam().choice, GetParam().seed);
    ASSERT_EQ(questions.size(), static_cast<std::size_t>(GetParam().choice.roundLength));
    EXPECT_EQ(questions, GetParam().questions);
}

INSTANTIATE_TEST_SUITE_P(Pinned, SeededRound, ::testing::ValuesIn(PinnedRounds), RowName{});

const ChoiceCase Choices[] = {
    {"Default", PracticeChoice{}},
    {"WhiteSevenths", whiteSeventhsInEveryInversion()},
    {"MollTriadsSecondInversion", changed([](PracticeChoice& c) {
         c.major = false;
         c.inversions = {false, false, true, false};
         c.roundLength = 20;
     })},
    {"DurMaj7ThirdInversion", changed([](PracticeChoice& c) {
         c.minor = false;
         c.triads = false;
         c.majorSevenths = true;
         c.inversions = {false, false, false, true};
     })},
    // Seven chords only: the fewest a choice can allow, where a repeat is most likely.
    {"SevenChords", changed([](PracticeChoice& c) {
         c.roots = RootSet::WhiteKeys;
         c.minor = false;
         c.inversions = {true, false, false, false};
         c.roundLength = 20;
     })},
};

class DrawnQuestions : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DrawnQuestions, AreChosenChordsWithoutARepeatInARow) {
    const PracticeChoice& choice = GetParam().choice;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const std::vector<ChordSelection> questions = drawQuestions(choice, seed);
        ASSERT_EQ(questions.size(), static_cast<std::size_t>(choice.roundLength)) << seed;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            ASSERT_TRUE(allowsChord(choice, questions[i])) << "seed " << seed << " question " << i;
            if (i > 0) {
                ASSERT_NE(questions[i], questions[i - 1]) << "seed " << seed << " question " << i;
            }
        }
    }
}

TEST_P(DrawnQuestions, AreTheSameForTheSameSeed) {
    EXPECT_EQ(drawQuestions(GetParam().choice, 99), drawQuestions(GetParam().choice, 99));
    EXPECT_NE(drawQuestions(GetParam().choice, 99), drawQuestions(GetParam().choice, 100));
}

TEST_P(DrawnQuestions, ComeEquallyOftenOverManySeeds) {
    // The first question of each seed is drawn from all allowed chords, every later one from
    // all but the one before; both must favour none. Each count stays within five standard
    // deviations of the mean, so a chord never drawn or drawn twice as often shows.
    const PracticeChoice& choice = GetParam().choice;
    const std::vector<ChordSelection> allowed = allowedChords(choice);
    std::map<std::tuple<int, bool, bool, bool, int>, int> firstCounts;
    std::map<std::tuple<int, bool, bool, bool, int>, int> laterCounts;
    constexpr int Seeds = 4000;
    for (std::uint64_t seed = 0; seed < Seeds; ++seed) {
        const std::vector<ChordSelection> questions = drawQuestions(choice, seed);
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const ChordSelection& q = questions[i];
            ++(i == 0 ? firstCounts
                      : laterCounts)[{q.root, q.minor, q.seventh, q.majorSeventh, q.inversion}];
        }
    }
    const auto expectEven = [&](const auto& counts, int total) {
        ASSERT_EQ(counts.size(), allowed.size());
        const double mean = static_cast<double>(total) / static_cast<double>(allowed.size());
        for (const auto& [chord, count] : counts) {
            EXPECT_NEAR(count, mean, 5 * std::sqrt(mean)) << "root " << std::get<0>(chord);
        }
    };
    expectEven(firstCounts, Seeds);
    expectEven(laterCounts, Seeds * (choice.roundLength - 1));
}

INSTANTIATE_TEST_SUITE_P(Choices, DrawnQuestions, ::testing::ValuesIn(Choices), RowName{});

TEST(DrawnQuestions, AreNoneForAChoiceWithoutChords) {
    PracticeChoice choice;
    choice.inversions = {false, false, false, true};
    EXPECT_TRUE(drawQuestions(choice, 1).empty());
    choice.roundLength = 3;
    choice.inversions = {true, false, false, false};
    EXPECT_TRUE(drawQuestions(choice, 1).empty());
}

} // namespace
} // namespace klanglupe
