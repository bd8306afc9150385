// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "chord/everychordselection.h"
#include "practice/furtherkinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace klanglupe {

// What the learner did with one card, a chord in one inversion: how it is scheduled and how
// often it was answered. Time is counted in questions, never on the clock, so that a seeded
// round follows the answers alone.
struct CardState {
    int box = 0;            // 0 just missed ... MaxCardBox known for long
    std::int64_t due = 0;   // the question count from which on it is asked again
    std::int64_t asked = 0; // settled questions of this card
    std::int64_t right = 0; // of them answered right

    friend bool operator==(const CardState&, const CardState&) = default;
};

inline constexpr int MaxCardBox = 5;
// How many other questions are asked before a card comes back: after a miss, and after a right
// answer into box 1 ... MaxCardBox. A right answer moves a card one box up, a miss back to box 0.
inline constexpr int MissedCardGap = 2;
inline constexpr std::array<int, MaxCardBox + 1> CardBoxGaps = {MissedCardGap, 4, 12, 60, 150, 400};
// Counts saturate here, far beyond any learner's life, so that adding never overflows.
inline constexpr std::int64_t MaxCardCount = 1'000'000'000'000;

struct CardAnswer {
    ChordSelection card;
    bool right = false;

    friend bool operator==(const CardAnswer&, const CardAnswer&) = default;
};

// The learner's state of every card, and the number of questions settled so far (the clock the
// cards' due counts refer to).
class CardDeck {
public:
    // None for a selection that is no card (one buildChord rejects) or one never asked.
    [[nodiscard]] std::optional<CardState> state(const ChordSelection& card) const;
    [[nodiscard]] std::int64_t questionCount() const { return questions_; }

    // One settled question: the clock moves on by one; a right answer moves the card a box up
    // and further away, a miss back to box 0 and MissedCardGap questions ahead. A selection that
    // is no card changes nothing.
    void record(const ChordSelection& card, bool right);

    // Every card that has a state, in the order of everyChordSelection, then of everyFurtherCard.
    template <typename Visit> void forEachCard(Visit visit) const {
        static constexpr auto cards = everyChordSelection();
        static constexpr auto furtherCards = everyFurtherCard();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (states_[i]) {
                visit(cards[i], *states_[i]);
            }
        }
        for (std::size_t i = 0; i < furtherCards.size(); ++i) {
            if (const auto& state = states_[cards.size() + i]) {
                visit(furtherCards[i], *state);
            }
        }
    }

    // Forgets the cards for which forget(card) is true; the question count stays, so that the
    // due counts of the others still hold.
    template <typename Forget> void forgetCards(Forget forget) {
        static constexpr auto cards = everyChordSelection();
        static constexpr auto furtherCards = everyFurtherCard();
        for (std::size_t i = 0; i < states_.size(); ++i) {
            if (forget(i < cards.size() ? cards[i] : furtherCards[i - cards.size()])) {
                states_[i].reset();
            }
        }
    }

    friend bool operator==(const CardDeck&, const CardDeck&) = default;

private:
    friend CardDeck parseDeck(std::string_view text);

    std::array<std::optional<CardState>, ValidChordSelectionCount + FurtherCardCount> states_{};
    std::int64_t questions_ = 0;
};

// The position of a card in everyChordSelection, the further kinds' cards after them in the
// order of everyFurtherCard; none for a selection that is no card. The majorSeventh flag of a
// triad is not looked at.
[[nodiscard]] std::optional<std::size_t> cardIndex(const ChordSelection& card);

// Plain text for the settings: a line "questions N", then one line per card with a state,
// "card <root 1..12> <dur|moll|7|m7|maj7|mmaj7> <inversion> <box> <due> <asked> <right>"; a
// further kind by its English name ("diminished", "suspended-second", "dominant-ninth" ...), its
// inversion up to its last tone.
[[nodiscard]] std::string serializeDeck(const CardDeck& deck);

// The deck serializeDeck wrote. Lines it never writes are dropped, the others kept: a card's
// first line counts, the first "questions" line counts (0 without one), and a due count further
// ahead than the longest gap is brought back to it, so that no text can bury a card. Any text
// (garbage, cut short, huge) gives a deck.
[[nodiscard]] CardDeck parseDeck(std::string_view text);

// What is stored now with this instance's answers recorded on top, in their order: how two
// running instances keep both their answers.
[[nodiscard]] std::string addAnswersToStoredDeck(std::string_view stored,
                                                 std::span<const CardAnswer> answers);

} // namespace klanglupe
