// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/reviewschedule.h"

#include "practice/carddraw.h"

#include <utility>

namespace klanglupe {

// Ties a deck of cards to the questions a round draws. A settled question goes through record,
// which changes the deck at once, so the next draw already follows that answer, while the unsaved
// list holds it until the deck is stored. A round begins with startReviewRound and moves on with
// goOnWithReview.
ReviewSchedule::ReviewSchedule(CardDeck deck, std::vector<ChordSelection> cards, std::uint64_t seed)
    : deck_(std::move(deck)), cards_(std::move(cards)), random_(seed) {
    draw_.askedThisRound.assign(cards_.size(), false);
}

std::optional<ChordSelection> ReviewSchedule::next() {
    const std::optional<std::size_t> chosen =
        drawCard(cards_.size(), deck_.questionCount(), draw_, random_,
                 [this](std::size_t i) { return deck_.state(cards_[i]); });
    return chosen ? std::optional(cards_[*chosen]) : std::nullopt;
}

void ReviewSchedule::beginRound() {
    // Only the asked flags are reset; whatever else draw_ holds carries over into the new round.
    draw_.askedThisRound.assign(cards_.size(), false);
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
    // Recorded before the draw, so a miss can affect which card comes next.
    schedule.record(*current, round.currentOutcome() == QuestionOutcome::Right);
    // In a round of 10, index 8 still draws a card; index 9, the last, does not.
    const bool more = round.currentIndex() + 1 < round.size();
    const std::optional<ChordSelection> following = more ? schedule.next() : std::nullopt;
    if (following) {
        round.next(*following);
    } else {
        round.next();
    }
}

} // namespace klanglupe
