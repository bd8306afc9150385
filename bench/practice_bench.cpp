// SPDX-License-Identifier: GPL-3.0-or-later
// How many questions a simulated learner needs until every card of the default choice is answered
// right three times in a row: questions drawn by spaced repetition against the uniform draw and
// against the schedule's previous draw, all over the same seeded learners in one run; and how
// much of the chosen set each schedule has asked after a number of questions.

#include "practice/practicechoice.h"
#include "practice/practiceround.h"
#include "practice/questiondraw.h"
#include "practice/reviewschedule.h"
#include "practice/splitmix64.h"

#include "bench/previousschedule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace klanglupe;

constexpr int LearnersPerRun = 15;
constexpr int RightInARowWanted = 3;
constexpr std::int64_t GiveUpAfter = 1'000'000;

// Each card has a hidden chance of being known, at first between 0.1 and 0.5, that rises by a
// fifth of what is left each time the card is asked (the verdict shows the answer).
class SimulatedLearner {
public:
    SimulatedLearner(const std::vector<ChordSelection>& cards, std::uint64_t seed)
        : cards_(cards), random_(seed), known_(cards.size()), inARow_(cards.size(), 0),
          learned_(cards.size(), false) {
        for (double& known : known_) {
            known = 0.1 + 0.4 * uniform();
        }
    }

    // Answers the question: right with the card's chance, which then rises.
    bool answer(const ChordSelection& card) {
        const std::size_t i = indexOf(card);
        const bool right = uniform() < known_[i];
        known_[i] += (1 - known_[i]) * 0.2;
        inARow_[i] = right ? inARow_[i] + 1 : 0;
        if (inARow_[i] == RightInARowWanted && !learned_[i]) {
            learned_[i] = true;
            ++learnedCount_;
        }
        return right;
    }

    [[nodiscard]] bool learnedAll() const { return learnedCount_ == cards_.size(); }

private:
    double uniform() { return static_cast<double>(random_.next() >> 11) * 0x1.0p-53; }

    std::size_t indexOf(const ChordSelection& card) const {
        return static_cast<std::size_t>(std::find(cards_.begin(), cards_.end(), card) -
                                        cards_.begin());
    }

    std::vector<ChordSelection> cards_;
    SplitMix64 random_;
    std::vector<double> known_;
    std::vector<int> inARow_;
    std::vector<bool> learned_; // answered right RightInARowWanted times in a row, once
    std::size_t learnedCount_ = 0;
};

// A wrong answer to the question: the other quality.
ChordSelection wrongAnswer(ChordSelection question) {
    question.minor = !question.minor;
    return question;
}

// Plays one question of the round through the round's own checking.
void answerCurrent(PracticeRound& round, SimulatedLearner& learner) {
    const ChordSelection question = *round.currentQuestion();
    round.answer(learner.answer(question) ? question : wrongAnswer(question));
}

// Rounds as the window draws them today: each of the round's length, uniformly from its own seed.
std::int64_t questionsWithUniformDraw(const PracticeChoice& choice, std::uint64_t seed) {
    SimulatedLearner learner(allowedChords(choice), seed);
    std::int64_t asked = 0;
    for (std::uint64_t roundSeed = seed * 1000; !learner.learnedAll() && asked < GiveUpAfter;
         ++roundSeed) {
        PracticeRound round(drawQuestions(choice, roundSeed));
        for (; !round.finished() && !learner.learnedAll(); ++asked) {
            answerCurrent(round, learner);
            round.next();
        }
    }
    return asked;
}

std::int64_t questionsWithSpacedRepetition(const PracticeChoice& choice, std::uint64_t seed) {
    SimulatedLearner learner(allowedChords(choice), seed);
    ReviewSchedule schedule(CardDeck{}, allowedChords(choice), seed * 1000);
    std::int64_t asked = 0;
    while (!learner.learnedAll() && asked < GiveUpAfter) {
        PracticeRound round =
            startReviewRound(schedule, static_cast<std::size_t>(choice.roundLength));
        for (; !round.finished() && !learner.learnedAll(); ++asked) {
            answerCurrent(round, learner);
            goOnWithReview(round, schedule);
        }
    }
    return asked;
}

// The previous draw over the same rounds, for comparison.
std::int64_t questionsWithPreviousSchedule(const PracticeChoice& choice, std::uint64_t seed) {
    SimulatedLearner learner(allowedChords(choice), seed);
    bench::PreviousSchedule schedule(allowedChords(choice), seed * 1000);
    std::int64_t asked = 0;
    for (; !learner.learnedAll() && asked < GiveUpAfter; ++asked) {
        const ChordSelection card = schedule.next();
        schedule.record(card, learner.answer(card));
    }
    return asked;
}

// The share of the chosen cards asked at least once in `questions` questions, in rounds of five.
template <typename Schedule>
double coverageAfter(Schedule& schedule, const std::vector<ChordSelection>& cards,
                     SimulatedLearner& learner, int questions) {
    std::vector<bool> seen(cards.size(), false);
    for (int i = 0; i < questions; ++i) {
        if constexpr (requires { schedule.beginRound(); }) {
            if (i % 5 == 0) {
                schedule.beginRound();
            }
        }
        const ChordSelection card = *std::optional<ChordSelection>(schedule.next());
        seen[static_cast<std::size_t>(std::find(cards.begin(), cards.end(), card) -
                                      cards.begin())] = true;
        schedule.record(card, learner.answer(card));
    }
    return static_cast<double>(std::count(seen.begin(), seen.end(), true)) /
           static_cast<double>(cards.size());
}

double median(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? static_cast<double>(values[middle])
                                  : static_cast<double>(values[middle - 1] + values[middle]) / 2;
}

void questionsUntilLearned(benchmark::State& state) {
    const PracticeChoice choice; // all roots, Dur and Moll triads in three inversions: 72 cards
    std::vector<std::int64_t> uniform;
    std::vector<std::int64_t> spaced;
    std::vector<std::int64_t> previous;
    for (auto _ : state) {
        uniform.clear();
        spaced.clear();
        previous.clear();
        for (std::uint64_t seed = 1; seed <= LearnersPerRun; ++seed) {
            uniform.push_back(questionsWithUniformDraw(choice, seed));
            spaced.push_back(questionsWithSpacedRepetition(choice, seed));
            previous.push_back(questionsWithPreviousSchedule(choice, seed));
        }
    }
    const double uniformMedian = median(uniform);
    const double spacedMedian = median(spaced);
    state.counters["cards"] = static_cast<double>(allowedChords(choice).size());
    state.counters["uniform_questions"] = uniformMedian;
    state.counters["spaced_questions"] = spacedMedian;
    state.counters["spaced_over_uniform"] = spacedMedian / uniformMedian;
    state.counters["previous_questions"] = median(previous);
    state.counters["spaced_over_previous"] = spacedMedian / median(previous);
}
BENCHMARK(questionsUntilLearned)->Iterations(1)->Unit(benchmark::kMillisecond);

// 25 rounds of five (125 questions) with every root in major, three inversions: 36 cards. The
// mean share of them asked at least once, over the seeded learners, for both schedules.
void coverageAfterTwentyFiveRounds(benchmark::State& state) {
    PracticeChoice choice;
    choice.minor = false;
    const std::vector<ChordSelection> cards = allowedChords(choice);
    constexpr int Questions = 125;
    double spaced = 0;
    double previous = 0;
    for (auto _ : state) {
        spaced = 0;
        previous = 0;
        for (std::uint64_t seed = 1; seed <= LearnersPerRun; ++seed) {
            SimulatedLearner learner(cards, seed);
            ReviewSchedule schedule(CardDeck{}, cards, seed * 1000);
            spaced += coverageAfter(schedule, cards, learner, Questions);
            SimulatedLearner sameLearner(cards, seed);
            bench::PreviousSchedule before(cards, seed * 1000);
            previous += coverageAfter(before, cards, sameLearner, Questions);
        }
    }
    state.counters["cards"] = static_cast<double>(cards.size());
    state.counters["spaced_coverage"] = spaced / LearnersPerRun;
    state.counters["previous_coverage"] = previous / LearnersPerRun;
}
BENCHMARK(coverageAfterTwentyFiveRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
