// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/carddeck.h"
#include "practice/carddraw.h"
#include "practice/splitmix64.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The learner's cards of the key practice, each named by a word-free text ("Es-Dur 2": a key
// and a cadence, or a key and a degree), scheduled as the chord practice schedules its cards:
// boxes, and time counted in questions.
namespace klanglupe {

// A card's name: no blank at its ends, no line break, at most this long.
inline constexpr std::size_t MaxKeyCardName = 40;

struct KeyCardAnswer {
    std::string card;
    bool right = false;

    friend bool operator==(const KeyCardAnswer&, const KeyCardAnswer&) = default;
};

class KeyDeck {
public:
    [[nodiscard]] std::optional<CardState> state(const std::string& card) const;
    [[nodiscard]] std::int64_t questionCount() const { return questions_; }
    [[nodiscard]] const std::map<std::string, CardState>& cards() const { return states_; }

    // One settled question: the clock moves on; a right answer moves the card a box up and
    // further away, a miss back to box 0 and MissedCardGap questions ahead. A name that is no
    // card's (empty, a line break, too long) changes nothing.
    void record(const std::string& card, bool right);

    friend bool operator==(const KeyDeck&, const KeyDeck&) = default;

private:
    friend KeyDeck parseKeyDeck(std::string_view text);

    std::map<std::string, CardState> states_;
    std::int64_t questions_ = 0;
};

// "questions N", then a line per card "card <box> <due> <asked> <right> <name>".
[[nodiscard]] std::string serializeKeyDeck(const KeyDeck& deck);
// What serializeKeyDeck wrote; any other line dropped, the first of a card counting, a due count
// beyond the longest gap brought back to it. Any text gives a deck.
[[nodiscard]] KeyDeck parseKeyDeck(std::string_view text);
// The stored deck with this instance's answers recorded on top: two running instances keep both.
[[nodiscard]] std::string addAnswersToStoredKeyDeck(std::string_view stored,
                                                    std::span<const KeyCardAnswer> answers);

// Spaced repetition over the chosen cards, drawn as the chord practice draws its (drawCard).
class KeySchedule {
public:
    KeySchedule(KeyDeck deck, std::vector<std::string> cards, std::uint64_t seed);

    [[nodiscard]] std::optional<std::string> next();
    void beginRound();
    void record(const std::string& card, bool right);

    [[nodiscard]] const KeyDeck& deck() const { return deck_; }
    [[nodiscard]] const std::vector<KeyCardAnswer>& unsaved() const { return unsaved_; }
    // The deck as stored with unsaved() added: it goes on from it.
    void stored(KeyDeck deck);

private:
    KeyDeck deck_;
    std::vector<std::string> cards_;
    SplitMix64 random_;
    CardDraw draw_;
    std::vector<KeyCardAnswer> unsaved_;
};

} // namespace klanglupe
