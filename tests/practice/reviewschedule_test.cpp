// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/reviewschedule.h"

#include "practice/practicechoice.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace klanglupe {
namespace {

// The default choice's 72 cards.
std::vector<ChordSelection> defaultCards() {
    // 12 roots, major and minor, three inversions each: 12 * 2 * 3 = 72. Some tests below pick
    // cards by index, up to 70, so they need at least 71 of them.
    return allowedChords(PracticeChoice{});
}

// Questions drawn one after another, each answered as `rightIf` says; the cards asked.
template <typename RightIf>
std::vector<ChordSelection> askInTurn(ReviewSchedule& schedule, int count, RightIf rightIf) {
    std::vector<ChordSelection> asked;
    for (int i = 0; i < count; ++i) {
        // Dereferenced unchecked, so the schedule must have at least one card. The answer is
        // recorded before the next draw, since what comes next depends on it.
        const ChordSelection card = *schedule.next();
        asked.push_back(card);
        schedule.record(card, rightIf(card, i));
    }
    return asked;
}

// The positions at which card was asked.
std::vector<std::size_t> positionsOf(const std::vector<ChordSelection>& asked,
                                     const ChordSelection& card) {
    // Ascending, and empty if the card was never asked; the callers rely on both.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        if (asked[i] == card) {
            positions.push_back(i);
        }
    }
    return positions;
}

TEST(ReviewSchedule, AMissedCardComesBackFirstInTheNextRound) {
    ReviewSchedule schedule(CardDeck{}, defaultCards(), 7);
    const ChordSelection first = *schedule.next();
    schedule.record(first, false);
    // Due after the gap, but the round still has new cards: none is asked twice.
    const std::vector<ChordSelection> after =
        askInTurn(schedule, 10, [](const ChordSelection&, int) { return true; });
    EXPECT_TRUE(positionsOf(after, first).empty());
    // Up to here beginRound() was not called, so the missed card and the ten after it count as one
    // round. Starting a new one lets the missed card be asked again, and being due it goes ahead
    // of the cards not yet asked.
    schedule.beginRound();
    EXPECT_EQ(schedule.next(), first);
}

// Rounds of `length` questions, answered as `rightIf` says; the cards asked, round by round.
template <typename RightIf>
std::vector<std::vector<ChordSelection>> askRounds(ReviewSchedule& schedule, int rounds, int length,
                                                   RightIf rightIf) {
    std::vector<std::vector<ChordSelection>> asked;
    for (int round = 0; round < rounds; ++round) {
        schedule.beginRound();
        asked.push_back(askInTurn(schedule, length, [&](const ChordSelection& card, int i) {
            // askInTurn counts from 0 in each round, so the number is shifted to run on across
            // rounds: with length 10, question 3 of round 2 (both from 0) is 23. Otherwise a
            // pattern such as every third wrong would start afresh each round.
            return rightIf(card, round * length + i);
        }));
    }
    return asked;
}

struct LearnerRow {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture: an answer depends on
    // the card and the question number alone.
    bool (*rightIf)(const ChordSelection&, int question);
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const LearnerRow& row, std::ostream* os) {
    *os << row.name;
}

const LearnerRow Learners[] = {
    {"AllRight", [](const ChordSelection&, int) { return true; }},
    {"EveryThirdWrong", [](const ChordSelection&, int i) { return i % 3 != 0; }},
    {"MinorAlwaysWrong", [](const ChordSelection& card, int) { return !card.minor; }},
    {"AllWrong", [](const ChordSelection&, int) { return false; }},
};

class ScheduleWithLearner : public ::testing::TestWithParam<LearnerRow> {};

// 25 rounds of 10 are 250 questions for 72 cards, so cards must come back, but only in a later
// round. The learner who misses everything is the hardest case, as his cards fall due again
// soonest.
TEST_P(ScheduleWithLearner, AsksNoCardTwiceInARoundOfAManyCardChoice) {
    ReviewSchedule schedule(CardDeck{}, defaultCards(), 5);
    for (const std::vector<ChordSelection>& round :
         askRounds(schedule, 25, 10, GetParam().rightIf)) {
        for (const ChordSelection& card : round) {
            // The card finds itself once, so any count above 1 is a repeat within the round.
            EXPECT_EQ(positionsOf(round, card).size(), 1U) << testing::PrintToString(card);
        }
    }
}

TEST_P(ScheduleWithLearner, CoversTheChosenSetAsItGoes) {
    // 36 cards: every root in major, three inversions. New cards come in with every round until
    // each has been asked, however the learner answers.
    PracticeChoice choice;
    choice.minor = false;
    const std::vector<ChordSelection> cards = allowedChords(choice);
    ASSERT_EQ(cards.size(), 36U);
    // 25 rounds of 5 give 125 questions for 36 cards. That leaves room for repeats, but if missed
    // cards could fill whole rounds, the learner who is always wrong would never see some of the
    // cards.
    ReviewSchedule schedule(CardDeck{}, cards, 13);
    std::vector<ChordSelection> asked;
    for (const std::vector<ChordSelection>& round :
         askRounds(schedule, 25, 5, GetParam().rightIf)) {
        asked.insert(asked.end(), round.begin(), round.end());
    }
    for (const ChordSelection& card : cards) {
        EXPECT_FALSE(positionsOf(asked, card).empty()) << testing::PrintToString(card);
    }
}

INSTANTIATE_TEST_SUITE_P(Learners, ScheduleWithLearner, ::testing::ValuesIn(Learners), RowName{});

TEST(ReviewSchedule, ARightCardComesBackLaterAndLater) {
    // Three cards, so that the known one comes back as soon as it is due; the other two are
    // always missed and fill the questions in between.
    const std::vector<ChordSelection> cards = {defaultCards()[0], defaultCards()[1],
                                               defaultCards()[2]};
    ReviewSchedule schedule(CardDeck{}, cards, 3);
    // All 120 questions run without beginRound(). Three cards can't fill them without repeats, so
    // here cards do return within a round.
    const std::vector<ChordSelection> asked =
        askInTurn(schedule, 120, [&](const ChordSelection& card, int) { return card == cards[0]; });
    const std::vector<std::size_t> known = positionsOf(asked, cards[0]);
    // Four askings give three gaps to compare. Other gap lengths in CardBoxGaps, or another number
    // of questions, may change this count.
    ASSERT_EQ(known.size(), 4U);
    for (std::size_t i = 1; i < known.size(); ++i) {
        // In box i after the i-th right answer, so CardBoxGaps[i] other questions between, or
        // one fewer: when nothing is due the card due soonest is asked.
        const auto others = static_cast<int>(known[i] - known[i - 1] - 1);
        // Positions 3 and 8, for example, have 8 - 3 - 1 = 4 others between them, which fits a gap
        // of 4 or 5. The value is cast to int because the lower bound is computed in signed
        // numbers.
        EXPECT_GE(others, CardBoxGaps[i] - 1) << i;
        EXPECT_LE(others, CardBoxGaps[i]) << i;
    }
}

TEST(ReviewSchedule, NeverAsksTheSameCardTwiceInARow) {
    ReviewSchedule schedule(CardDeck{}, defaultCards(), 11);
    const std::vector<ChordSelection> asked =
        askInTurn(schedule, 500, [](const ChordSelection&, int i) { return i % 3 != 0; });
    // adjacent_find returns the end when no two neighbours are equal.
    EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end());
}

TEST(ReviewSchedule, TheSameSeedAndAnswersDrawTheSameQuestions) {
    // Depends on nothing but its arguments, so equal draws get equal answers: root 4 at question 0
    // gives 4 % 4 = 0, a wrong one. Any state kept here would make the two runs with seed 42
    // differ for a reason outside the schedule.
    const auto answers = [](const ChordSelection& card, int i) { return (card.root + i) % 4 != 0; };
    ReviewSchedule first(CardDeck{}, defaultCards(), 42);
    ReviewSchedule again(CardDeck{}, defaultCards(), 42);
    ReviewSchedule other(CardDeck{}, defaultCards(), 43);
    const std::vector<ChordSelection> drawn = askInTurn(first, 200, answers);
    EXPECT_EQ(askInTurn(again, 200, answers), drawn);
    EXPECT_NE(askInTurn(other, 200, answers), drawn);
}

TEST(ReviewSchedule, GoesOnFromTheStoredDeck) {
    const std::vector<ChordSelection> cards = defaultCards();
    ReviewSchedule schedule(CardDeck{}, cards, 1);
    askInTurn(schedule, 5, [](const ChordSelection&, int) { return false; });
    EXPECT_EQ(schedule.unsaved().size(), 5U);
    // deck() already contains the five answers still unsaved, so this copy stands for the stored
    // deck after they were merged into it.
    CardDeck stored = schedule.deck();
    stored.record(cards[70], false); // another instance's answer
    // Takes the stored deck over as a whole, the foreign answer included, and drops the unsaved
    // answers. If they stayed, the next save would count them a second time.
    schedule.stored(stored);
    EXPECT_TRUE(schedule.unsaved().empty());
    EXPECT_EQ(schedule.deck(), stored);
}

TEST(ReviewSchedule, WithoutCardsDrawsNothing) {
    ReviewSchedule schedule(CardDeck{}, {}, 1);
    EXPECT_EQ(schedule.next(), std::nullopt);
    // A round of 10 is asked for, yet without a first question it is finished from the start
    // instead of waiting for one.
    EXPECT_TRUE(startReviewRound(schedule, 10).finished());
}

// The exception to the rule against asking a card twice in a row: with no other card to turn to,
// the schedule repeats the one it has rather than drawing nothing.
TEST(ReviewSchedule, WithOneCardAsksItAgainAndAgain) {
    const ChordSelection only = defaultCards()[4];
    ReviewSchedule schedule(CardDeck{}, {only}, 1);
    EXPECT_EQ(askInTurn(schedule, 3, [](const ChordSelection&, int) { return true; }),
              (std::vector<ChordSelection>{only, only, only}));
}

// What the learner does in a round drawn by the schedule.
enum class Act { Right, Wrong, GiveUp, SkipWithNext };

// `recorded` is read by the index of the act, so both lists must have the same length. `right` is
// the number of true values in it.
struct ReviewRoundCase {
    const char* name;
    std::vector<Act> acts;
    int right;
    std::vector<bool> recorded; // the answers the schedule keeps, one per act
};

void PrintTo(const ReviewRoundCase& row, std::ostream* os) {
    *os << row.name;
}

const ReviewRoundCase ReviewRounds[] = {
    {"AllRight", {Act::Right, Act::Right, Act::Right}, 3, {true, true, true}},
    {"WrongAndGivenUpAreMissed", {Act::Wrong, Act::GiveUp, Act::Right}, 1, {false, false, true}},
    {"SkippedIsMissed",
     {Act::SkipWithNext, Act::Right, Act::SkipWithNext},
     1,
     {false, true, false}},
};

class ReviewRound : public ::testing::TestWithParam<ReviewRoundCase> {};

TEST_P(ReviewRound, RecordsEachQuestionAndDrawsTheNext) {
    ReviewSchedule schedule(CardDeck{}, defaultCards(), 9);
    const std::size_t length = GetParam().acts.size();
    // The first question is drawn here, the later ones by goOnWithReview(). size() is the planned
    // length from the start, while asked() grows with each draw.
    PracticeRound round = startReviewRound(schedule, length);
    EXPECT_EQ(round.size(), length);
    std::vector<ChordSelection> asked;
    for (const Act act : GetParam().acts) {
        ASSERT_FALSE(round.finished());
        // A copy, because the wrong answer is made by changing it; the card is put into `asked`
        // before that, so the expected list keeps the chord really asked.
        ChordSelection question = *round.currentQuestion();
        asked.push_back(question);
        if (act == Act::Right) {
            round.answer(question);
        } else if (act == Act::Wrong) {
            // Flipping major and minor always gives another chord, so this answer can't happen to
            // be right.
            question.minor = !question.minor;
            round.answer(question);
        } else if (act == Act::GiveUp) {
            round.giveUp();
        }
        EXPECT_EQ(round.asked().size(), asked.size()); // the next one is not drawn yet
        // Records the outcome of the open question in the schedule, then draws the next one unless
        // the round is full. A skipped question arrives here unanswered and is recorded as missed.
        goOnWithReview(round, schedule);
    }
    EXPECT_TRUE(round.finished());
    EXPECT_EQ(round.size(), length);
    EXPECT_EQ(round.rightCount(), GetParam().right);
    std::vector<CardAnswer> expected;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        expected.push_back({asked[i], GetParam().recorded[i]});
    }
    // Compared as a list, so the answers must also be kept in the order they were given.
    EXPECT_EQ(schedule.unsaved(), expected);
    goOnWithReview(round, schedule); // once finished, nothing more
    EXPECT_EQ(schedule.unsaved(), expected);
}

INSTANTIATE_TEST_SUITE_P(Acts, ReviewRound, ::testing::ValuesIn(ReviewRounds), RowName{});

} // namespace
} // namespace klanglupe
