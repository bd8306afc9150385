/*
 * Picks practice cards by how the learner has answered and feeds each outcome back. next() reads
 * the due counts from the deck; record() updates the deck and also queues the answer until
 * stored() swaps in another deck. goOnWithReview ties this to a round: record first, then draw.
 */
#include "practice/reviewschedule.h"

#include <limits>
#include <utility>

namespace klanglupe {

ReviewSchedule::ReviewSchedule(CardDeck deck, std::vector<ChordSelection> cards, std::uint64_t seed)
    : deck_(std::move(deck)), cards_(std::move(cards)), random_(seed) {}

std::optional<ChordSelection> ReviewSchedule::next() {
    if (cards_.empty()) {
        return std::nullopt;
    }
    // Time here is the deck's question count, not a clock.
    const std::int64_t now = deck_.questionCount();
    // Ties for the earliest due count, and the cards never asked, each in cards_ order.
    std::vector<std::size_t> earliest;
    std::vector<std::size_t> unseen;
    std::int64_t earliestDue = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        // An empty previous_ equals no index, so the first draw skips nothing. A lone card is not
        // skipped either, so at least one candidate is left and drawFrom below cannot be empty.
        if (cards_.size() > 1 && previous_ == i) {
            continue;
        }
        const std::optional<CardState> state = deck_.state(cards_[i]);
        if (!state) {
            unseen.push_back(i);
        } else if (state->due < earliestDue) {
            earliestDue = state->due;
            earliest.assign(1, i);
        } else if (state->due == earliestDue) {
            earliest.push_back(i);
        }
    }
    const bool dueNow = !earliest.empty() && earliestDue <= now;
    // With now at 10, cards due at 8, 8 and 12 give a draw between the two 8s; with 12 and 15 an
    // unseen card goes first, and without one the card due at 12 is taken early.
    const std::vector<std::size_t>& drawFrom = dueNow || unseen.empty() ? earliest : unseen;
    const std::size_t chosen = drawFrom[static_cast<std::size_t>(random_.below(drawFrom.size()))];
    previous_ = chosen;
    return cards_[chosen];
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
    const std::optional<ChordSelection> first = length > 0 ? schedule.next() : std::nullopt;
    return first ? PracticeRound(length, *first) : PracticeRound();
}

void goOnWithReview(PracticeRound& round, ReviewSchedule& schedule) {
    const std::optional<ChordSelection> current = round.currentQuestion();
    if (!current) {
        return;
    }
    // Must come before schedule.next(), which reads the deck this answer changes, and before
    // round.next(), which leaves this question.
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
