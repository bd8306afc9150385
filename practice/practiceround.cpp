// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practiceround.h"

#include <algorithm>

namespace klanglupe {

// Keeps the course of one round: the questions asked so far, the current one and the planned
// length. The questions are either all given at the start or added one at a time by next with a
// following chord. answer or giveUp settles the current question and next moves past it, while
// rightCount, missed and again read what was settled.
PracticeRound::PracticeRound(const std::vector<ChordSelection>& questions)
    : length_(questions.size()) {
    asked_.reserve(questions.size());
    for (const ChordSelection& question : questions) {
        asked_.push_back({question, QuestionOutcome::Open, std::nullopt, {}});
    }
}

PracticeRound::PracticeRound(std::size_t length, const ChordSelection& first) : length_(length) {
    // A length of 0 drops first, so asked_ never holds more questions than length_.
    if (length_ > 0) {
        asked_.push_back({first, QuestionOutcome::Open, std::nullopt, {}});
    }
}

std::optional<ChordSelection> PracticeRound::currentQuestion() const {
    if (finished()) {
        return std::nullopt;
    }
    return asked_[current_].question;
}

QuestionOutcome PracticeRound::currentOutcome() const {
    // Open is also the answer of a finished round, so it does not by itself mean that a question
    // is waiting.
    return finished() ? QuestionOutcome::Open : asked_[current_].outcome;
}

std::optional<AnswerMistakes> PracticeRound::answer(const ChordSelection& answer) {
    if (finished()) {
        return std::nullopt;
    }
    AskedQuestion& current = asked_[current_];
    const AnswerMistakes mistakes = checkAnswer(current.question, answer);
    // Only the first answer to an open question is recorded. Later tries, also after giveUp, get
    // their own mistakes back but change nothing in the score.
    if (current.outcome == QuestionOutcome::Open) {
        current.outcome = mistakes.right() ? QuestionOutcome::Right : QuestionOutcome::Wrong;
        current.answer = answer;
        current.mistakes = mistakes;
    }
    return mistakes;
}

void PracticeRound::giveUp() {
    if (!finished() && asked_[current_].outcome == QuestionOutcome::Open) {
        asked_[current_].outcome = QuestionOutcome::GivenUp;
    }
}

void PracticeRound::next() {
    if (finished()) {
        return;
    }
    // A question left unanswered counts as given up; one already settled keeps its outcome.
    giveUp();
    ++current_;
    if (current_ == asked_.size()) {
        // With no further question at hand the round ends early: planned for 10, with three asked,
        // it gets length 3.
        length_ = asked_.size();
    }
}

void PracticeRound::next(const ChordSelection& following) {
    // The question must be added before the plain next runs, which would otherwise cut the length.
    // Once the planned length is reached, following is dropped and the round ends.
    if (!finished() && current_ + 1 == asked_.size() && asked_.size() < length_) {
        asked_.push_back({following, QuestionOutcome::Open, std::nullopt, {}});
    }
    next();
}

int PracticeRound::rightCount() const {
    return static_cast<int>(std::count_if(asked_.begin(), asked_.end(), [](const AskedQuestion& q) {
        return q.outcome == QuestionOutcome::Right;
    }));
}

std::vector<ChordSelection> PracticeRound::missed() const {
    std::vector<ChordSelection> questions;
    for (const AskedQuestion& asked : asked_) {
        if (asked.missed()) {
            questions.push_back(asked.question);
        }
    }
    return questions;
}

PracticeRound PracticeRound::again() const {
    std::vector<ChordSelection> questions;
    for (const ChordSelection& question : missed()) {
        // A chord missed twice is asked once, at the place of its first miss. With nothing missed
        // the new round has length 0.
        if (std::find(questions.begin(), questions.end(), question) == questions.end()) {
            questions.push_back(question);
        }
    }
    return PracticeRound(questions);
}

} // namespace klanglupe
