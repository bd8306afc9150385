// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/reviewschedule.h"

#include <limits>
#include <utility>

namespace klanglupe {

ReviewSchedule::ReviewSchedule(CardDeck deck, std::vector<ChordSelection> cards, std::uint64_t seed)
    : deck_(std::move(deck)), cards_(std::move(cards)), random_(seed),
      askedThisRound_(cards_.size(), false) {}

std::optional<ChordSelection> ReviewSchedule::next() {
    if (cards_.empty()) {
        return std::nullopt;
    }
    const std::int64_t now = deck_.questionCount();
    // The candidates of each rank, each in cards_ order; among the due ones only those due
    // longest.
    struct Candidates {
        std::vector<std::size_t> cards;
        std::int64_t due = std::numeric_limits<std::int64_t>::max();

        void offer(std::size_t card, std::int64_t cardDue) {
            if (cardDue < due) {
                due = cardDue;
                cards.assign(1, card);
            } else if (cardDue == due) {
                cards.push_back(card);
            }
        }
    };
    Candidates missedDue;
    Candidates unseen;
    Candidates knownDue;
    Candidates soonest; // the fallback: every card but the previous one
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (cards_.size() > 1 && previous_ == i) {
            continue;
        }
        const std::optional<CardState> state = deck_.state(cards_[i]);
        soonest.offer(i, state ? state->due : 0);
        if (askedThisRound_[i]) {
            continue;
        }
        if (!state) {
            unseen.offer(i, 0);
        } else if (state->due <= now) {
            (state->box == 0 ? missedDue : knownDue).offer(i, state->due);
        }
    }
    // Missed cards and new ones take turns, so that a learner who misses much still meets the
    // whole chosen set.
    const bool newTurn = previousWasMissed_ && !unseen.cards.empty();
    const Candidates* drawFrom = &soonest;
    for (const Candidates* rank : {newTurn ? &unseen : &missedDue, &unseen, &knownDue}) {
        if (!rank->cards.empty()) {
            drawFrom = rank;
            break;
        }
    }
    const std::size_t chosen =
        drawFrom->cards[static_cast<std::size_t>(random_.below(drawFrom->cards.size()))];
    previous_ = chosen;
    previousWasMissed_ = drawFrom == &missedDue;
    askedThisRound_[chosen] = true;
    return cards_[chosen];
}

void ReviewSchedule::beginRound() {
    askedThisRound_.assign(cards_.size(), false);
}

void ReviewSchedule::record(const ChordSelection& card, bool right) {
    deck_.record(card, right);
    unsaved_.push_back({card, right});
}

void ReviewSchedule::stored(CardDeck deck) {
    deck_ = std::move(deck);
    unsaved_.clear();
}

PracticeRound startReviewRound(ReviewSchedule& schedule, std::size_t length) {
    schedule.beginRound();
    const std::optional<ChordSelection> first = length > 0 ? schedule.next() : std::nullopt;
    return first ? PracticeRound(length, *first) : PracticeRound();
}

void goOnWithReview(PracticeRound& round, ReviewSchedule& schedule) {
    const std::optional<ChordSelection> current = round.currentQuestion();
    if (!current) {
        return;
    }
    schedule.record(*current, round.currentOutcome() == QuestionOutcome::Right);
    const bool more = round.currentIndex() + 1 < round.size();
    const std::optional<ChordSelection> following = more ? schedule.next() : std::nullopt;
    if (following) {
        round.next(*following);
    } else {
        round.next();
    }
}

} // namespace klanglupe
