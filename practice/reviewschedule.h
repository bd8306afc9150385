#pragma once

#include "chord/chordselection.h"
#include "practice/carddeck.h"
#include "practice/practiceround.h"
#include "practice/splitmix64.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace klanglupe {

// Spaced repetition over the chosen cards: which card is asked next follows the learner's
// answers. A missed card comes back after MissedCardGap other questions, a card answered right
// later and later (CardBoxGaps); cards never asked fill the questions while nothing is due. The
// draws depend on the deck, the cards, the seed and the answers alone, so that a seed with the
// same answers repeats a round.
class ReviewSchedule {
public:
    // cards: the chords the choice allows (allowedChords).
    ReviewSchedule(CardDeck deck, std::vector<ChordSelection> cards, std::uint64_t seed);

    // The card to ask next: of the cards that are due, the one due longest (ties drawn with the
    // seed); else one never asked (drawn); else the one due soonest. Never the card asked just
    // before while there are others. None without cards.
    [[nodiscard]] std::optional<ChordSelection> next();

    // A settled question: recorded in the deck and kept as not yet stored.
    void record(const ChordSelection& card, bool right);

    [[nodiscard]] const CardDeck& deck() const { return deck_; }
    // The answers recorded since the deck was last stored, oldest first.
    [[nodiscard]] const std::vector<CardAnswer>& unsaved() const { return unsaved_; }
    // The deck as stored with unsaved() added (addAnswersToStoredDeck), which also holds what
    // other instances stored meanwhile; the schedule goes on from it.
    void stored(CardDeck deck);

private:
    CardDeck deck_;
    std::vector<ChordSelection> cards_;
    SplitMix64 random_;
    std::optional<std::size_t> previous_; // in cards_
    std::vector<CardAnswer> unsaved_;
};

// A round of `length` questions drawn by the schedule one at a time; empty when the schedule has
// no cards.
[[nodiscard]] PracticeRound startReviewRound(ReviewSchedule& schedule, std::size_t length);

// "Weiter" in such a round: the current question's outcome is recorded (an open one counts as
// missed, as PracticeRound::next gives it up), then the round goes on with the card drawn next.
// Once the round is finished nothing happens.
void goOnWithReview(PracticeRound& round, ReviewSchedule& schedule);

} // namespace klanglupe
