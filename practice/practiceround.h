// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "practice/answercheck.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace klanglupe {

enum class QuestionOutcome {
    Open,    // not answered yet
    Right,   // answered right
    Wrong,   // answered wrong
    GivenUp, // "Aufgeben", or "Weiter" before an answer
};

// One question of a round and what became of it.
struct AskedQuestion {
    ChordSelection question;
    QuestionOutcome outcome = QuestionOutcome::Open;
    std::optional<ChordSelection> answer; // the checked answer, none when given up or open
    AnswerMistakes mistakes;              // of the checked answer

    [[nodiscard]] bool missed() const {
        return outcome == QuestionOutcome::Wrong || outcome == QuestionOutcome::GivenUp;
    }
};

// A round of questions asked one after another. Each question is settled once, by its first
// answer or by giving up; later answers are checked but change nothing, so the score cannot be
// improved by trying again. A round without questions is finished from the start.
class PracticeRound {
public:
    PracticeRound() = default;
    // A round of these questions.
    explicit PracticeRound(const std::vector<ChordSelection>& questions);
    // A round of `length` questions drawn one at a time: the first now, each further one given
    // to next(following) when the learner goes on, so that a draw can follow the answers.
    PracticeRound(std::size_t length, const ChordSelection& first);

    // The number of questions, asked or still to come.
    [[nodiscard]] std::size_t size() const { return length_; }
    // The position of the current question; size() once the round is finished.
    [[nodiscard]] std::size_t currentIndex() const { return current_; }
    [[nodiscard]] bool finished() const { return current_ >= asked_.size(); }
    // The question being asked; none once the round is finished.
    [[nodiscard]] std::optional<ChordSelection> currentQuestion() const;
    // Open until the current question is answered or given up; Open once finished.
    [[nodiscard]] QuestionOutcome currentOutcome() const;

    // "Prüfen": checks the answer against the current question and, if the question is still
    // open, settles it as right or wrong. None once the round is finished.
    std::optional<AnswerMistakes> answer(const ChordSelection& answer);
    // "Aufgeben": settles the current question, if open, as missed.
    void giveUp();
    // "Weiter": goes on to the next question; an open question counts as given up. In a round
    // drawn one at a time without a following question, the round ends here (size() becomes
    // the number asked).
    void next();
    // "Weiter" in a round drawn one at a time: goes on with `following` as the next question
    // (ignored when the round has its next question already or is finished).
    void next(const ChordSelection& following);

    [[nodiscard]] int rightCount() const;
    // The questions answered wrong or given up, in the order they were asked.
    [[nodiscard]] std::vector<ChordSelection> missed() const;
    // "noch einmal": a new round of just the missed questions, each once (a card missed twice in
    // this round is asked once), in the order they were first missed.
    [[nodiscard]] PracticeRound again() const;

    // The questions so far: all of them, except in a round drawn one at a time, where those
    // still to come are not drawn yet.
    [[nodiscard]] const std::vector<AskedQuestion>& asked() const { return asked_; }

private:
    std::vector<AskedQuestion> asked_;
    std::size_t length_ = 0;
    std::size_t current_ = 0;
};

} // namespace klanglupe
