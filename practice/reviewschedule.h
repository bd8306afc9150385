// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "practice/carddeck.h"
#include "practice/carddraw.h"
#include "practice/practiceround.h"
#include "practice/splitmix64.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace klanglupe {

// Spaced repetition over the chosen cards: which card is asked next follows the learner's
// answers. A missed card is due again after MissedCardGap other questions, a card answered right
// later and later (CardBoxGaps). Cards never asked are brought in until the chosen set is
// covered, and a round asks no card twice while other cards are due or new. The draws depend on
// the deck, the cards, the seed and the answers alone, so that a seed with the same answers
// repeats a round.
class ReviewSchedule {
public:
    // cards: the chords the choice allows (allowedChords).
    ReviewSchedule(CardDeck deck, std::vector<ChordSelection> cards, std::uint64_t seed);

    // The card to ask next, of those not yet asked in this round:
    //   1. a missed card that is due, the one due longest, taking turns with the cards never
    //      asked while there are both;
    //   2. else a card never asked (drawn);
    //   3. else a card answered right that is due, the one due longest.
    // Only when this round has asked every such card already: the card due soonest, never the
    // one asked just before while there are others. Ties are drawn with the seed. None without
    // cards.
    [[nodiscard]] std::optional<ChordSelection> next();

    // A new round begins: the cards it has asked are forgotten.
    void beginRound();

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
    CardDraw draw_; // by index in cards_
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
