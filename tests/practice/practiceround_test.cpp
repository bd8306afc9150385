// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practiceround.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace klanglupe {
namespace {

// What the learner does with one question.
enum class Act { AnswerRight, AnswerWrong, GiveUp, SkipWithNext };

// The five differ from one another, so comparing lists of chords also shows which positions were
// missed and in what order.
const std::vector<ChordSelection> FiveQuestions = {
    {1, false, false, false, 0}, {3, true, false, false, 2}, {8, false, true, false, 3},
    {10, true, true, true, 1},   {12, false, true, true, 0},
};

// Flipping the quality keeps root, kind and inversion, so the answer is still a valid chord and
// differs from the question in the minor flag alone.
ChordSelection wrongAnswerTo(const ChordSelection& question) {
    ChordSelection answer = question;
    answer.minor = !question.minor;
    return answer;
}

// Plays one question: the act, then "Weiter".
void play(PracticeRound& round, Act act) {
    // The question is copied out before the act, and reading it requires an unfinished round,
    // since a finished one has no current question.
    const ChordSelection question = *round.currentQuestion();
    switch (act) {
    case Act::AnswerRight:
        ASSERT_TRUE(round.answer(question)->right());
        break;
    case Act::AnswerWrong:
        ASSERT_FALSE(round.answer(wrongAnswerTo(question))->right());
        break;
    case Act::GiveUp:
        round.giveUp();
        ASSERT_EQ(round.currentOutcome(), QuestionOutcome::GivenUp);
        break;
    case Act::SkipWithNext:
        // Nothing is done here on purpose: the question is still open when next() is called, and
        // moving on must then count it as missed.
        ASSERT_EQ(round.currentOutcome(), QuestionOutcome::Open);
        break;
    }
    round.next();
}

struct ScriptCase {
    const char* name;
    std::vector<Act> acts; // one per question of FiveQuestions
    int right;
    std::vector<std::size_t> missed; // positions in FiveQuestions
};

void PrintTo(const ScriptCase& row, std::ostream* os) {
    *os << row.name;
}

using enum Act;
// In the mixed row questions 0 and 3 are right, 1 is wrong, 2 is given up and 4 is skipped, so the
// score is 2 and the missed positions are 1, 2 and 4. Wrong, given up and skipped all count alike
// as missed.
const ScriptCase Scripts[] = {
    {"AllRight", {AnswerRight, AnswerRight, AnswerRight, AnswerRight, AnswerRight}, 5, {}},
    {"AllWrong",
     {AnswerWrong, AnswerWrong, AnswerWrong, AnswerWrong, AnswerWrong},
     0,
     {0, 1, 2, 3, 4}},
    {"AllGivenUp", {GiveUp, GiveUp, GiveUp, GiveUp, GiveUp}, 0, {0, 1, 2, 3, 4}},
    {"Mixed", {AnswerRight, AnswerWrong, GiveUp, AnswerRight, SkipWithNext}, 2, {1, 2, 4}},
    {"LastOneMissed", {AnswerRight, AnswerRight, AnswerRight, AnswerRight, AnswerWrong}, 4, {4}},
};

class PlayedRound : public ::testing::TestWithParam<ScriptCase> {
protected:
    // GoogleTest runs this anew before each test of the suite, so both tests start from a round
    // played to its end. The check before each act makes sure the round does not finish before its
    // last question.
    void SetUp() override {
        round_ = PracticeRound(FiveQuestions);
        for (const Act act : GetParam().acts) {
            ASSERT_FALSE(round_.finished());
            play(round_, act);
        }
    }

    PracticeRound round_;
};

TEST_P(PlayedRound, ScoresAndListsTheMissedQuestions) {
    EXPECT_TRUE(round_.finished());
    EXPECT_EQ(round_.rightCount(), GetParam().right);
    std::vector<ChordSelection> missed;
    for (const std::size_t position : GetParam().missed) {
        missed.push_back(FiveQuestions[position]);
    }
    EXPECT_EQ(round_.missed(), missed);
    // In a finished round every question is either right or missed, so the two counts add up to
    // the size; the mixed row gives 2 + 3 = 5.
    EXPECT_EQ(static_cast<std::size_t>(round_.rightCount()) + missed.size(), round_.size());
}

TEST_P(PlayedRound, AsksJustTheMissedOnesAgain) {
    PracticeRound again = round_.again();
    EXPECT_EQ(again.size(), GetParam().missed.size());
    // After a round with everything right there is nothing to repeat: the new round is finished
    // from the start and the loop below never runs.
    EXPECT_EQ(again.finished(), GetParam().missed.empty());
    std::vector<ChordSelection> asked;
    while (!again.finished()) {
        EXPECT_EQ(again.currentOutcome(), QuestionOutcome::Open);
        asked.push_back(*again.currentQuestion());
        play(again, AnswerRight);
    }
    // The first round is read again after the second was played with right answers only; its
    // missed list must not have changed.
    EXPECT_EQ(asked, round_.missed());
    EXPECT_EQ(again.rightCount(), static_cast<int>(asked.size()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayedRound, ::testing::ValuesIn(Scripts), RowName{});

TEST(PracticeRound, KeepsTheFirstVerdictOfAQuestion) {
    PracticeRound round(FiveQuestions);
    const ChordSelection first = FiveQuestions[0];
    ASSERT_TRUE(round.answer(first)->right());
    // A later wrong answer is checked, but the question stays right.
    const std::optional<AnswerMistakes> later = round.answer(wrongAnswerTo(first));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->minor);
    // The question is already settled as right, so giving up must not alter its outcome.
    round.giveUp();
    EXPECT_EQ(round.currentOutcome(), QuestionOutcome::Right);
    round.next();

    const ChordSelection second = FiveQuestions[1];
    ASSERT_FALSE(round.answer(wrongAnswerTo(second))->right());
    // The second answer gets its own verdict back, but the outcome and the stored answer and
    // mistakes stay those of the first try.
    EXPECT_TRUE(round.answer(second)->right());
    EXPECT_EQ(round.currentOutcome(), QuestionOutcome::Wrong);
    round.next();

    EXPECT_EQ(round.rightCount(), 1);
    ASSERT_EQ(round.asked()[1].answer, wrongAnswerTo(second));
    EXPECT_TRUE(round.asked()[1].mistakes.minor);
}

TEST(PracticeRound, DoesNothingOnceFinished) {
    PracticeRound round(
        std::vector<ChordSelection>(FiveQuestions.begin(), FiveQuestions.begin() + 1));
    // Moving on without an answer ends this round of one and leaves its question missed, which the
    // last check relies on.
    round.next();
    ASSERT_TRUE(round.finished());
    // Once finished, the index equals the number of questions and stays there, however often
    // next() is called.
    EXPECT_EQ(round.currentIndex(), 1u);
    EXPECT_FALSE(round.currentQuestion());
    EXPECT_FALSE(round.answer(FiveQuestions[0]));
    round.giveUp();
    round.next();
    EXPECT_EQ(round.currentIndex(), 1u);
    EXPECT_EQ(round.missed(), std::vector<ChordSelection>{FiveQuestions[0]});
}

TEST(PracticeRound, WithoutQuestionsIsFinishedAtOnce) {
    const PracticeRound round;
    EXPECT_TRUE(round.finished());
    EXPECT_EQ(round.rightCount(), 0);
    EXPECT_TRUE(round.again().finished());
}

TEST(PracticeRound, DrawnOneAtATimeTakesEachFollowingQuestion) {
    PracticeRound round(3, FiveQuestions[0]);
    EXPECT_EQ(round.size(), 3u);
    // The size is the planned length from the start, while asked() grows only as questions are
    // drawn.
    EXPECT_EQ(round.asked().size(), 1u);
    ASSERT_TRUE(round.answer(FiveQuestions[0])->right());
    round.next(FiveQuestions[1]);
    EXPECT_EQ(round.currentQuestion(), FiveQuestions[1]);
    round.next(FiveQuestions[2]); // the second question skipped: missed
    EXPECT_EQ(round.currentQuestion(), FiveQuestions[2]);
    round.giveUp();
    round.next(FiveQuestions[3]); // the last question settled: the round is over, 3 is not taken
    EXPECT_TRUE(round.finished());
    EXPECT_EQ(round.size(), 3u);
    EXPECT_EQ(round.rightCount(), 1);
    EXPECT_EQ(round.missed(), (std::vector<ChordSelection>{FiveQuestions[1], FiveQuestions[2]}));
    EXPECT_EQ(round.again().size(), 2u);
}

// A card the draw brought back within the round and missed again is asked once more, not twice.
TEST(PracticeRound, AgainAsksACardMissedTwiceOnce) {
    // The positions are 0, 1, 0, 2, 1, 0. Only the fourth draw, question 2, is answered right, so
    // five misses remain, spread over two different chords.
    const std::vector<ChordSelection> drawn = {FiveQuestions[0], FiveQuestions[1],
                                               FiveQuestions[0], FiveQuestions[2],
                                               FiveQuestions[1], FiveQuestions[0]};
    PracticeRound round(drawn.size(), drawn.front());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (i == 3) {
            ASSERT_TRUE(round.answer(drawn[i])->right());
        }
        // The last step has no following question and passes the current one instead; the planned
        // six are used up, so it is not taken.
        round.next(i + 1 < drawn.size() ? drawn[i + 1] : drawn[i]);
    }
    ASSERT_TRUE(round.finished());
    EXPECT_EQ(round.missed().size(), 5U) << "the end page lists every miss";
    PracticeRound again = round.again();
    ASSERT_EQ(again.size(), 2U);
    // Repeated misses collapse to one question each, in the order in which they were first missed.
    EXPECT_EQ(again.asked()[0].question, FiveQuestions[0]);
    EXPECT_EQ(again.asked()[1].question, FiveQuestions[1]);
}

TEST(PracticeRound, DrawnOneAtATimeEndsWhereNoQuestionFollows) {
    PracticeRound round(5, FiveQuestions[0]);
    round.next(FiveQuestions[1]);
    round.next(); // nothing drawn: the round ends after the two asked
    EXPECT_TRUE(round.finished());
    // The size drops from the planned five to the two really asked, so the score is not measured
    // against questions nobody saw.
    EXPECT_EQ(round.size(), 2u);
    EXPECT_EQ(round.missed().size(), 2u);
    // A planned length of zero wins over the first question handed in.
    EXPECT_TRUE(PracticeRound(0, FiveQuestions[0]).finished());
}

TEST(PracticeRound, WithItsQuestionsIgnoresAFollowingOne) {
    PracticeRound round(FiveQuestions);
    // The round was given its full list, so it goes on to its own second question and neither
    // jumps to the passed one nor grows.
    round.next(FiveQuestions[4]);
    EXPECT_EQ(round.currentQuestion(), FiveQuestions[1]);
    EXPECT_EQ(round.size(), FiveQuestions.size());
}

} // namespace
} // namespace klanglupe
