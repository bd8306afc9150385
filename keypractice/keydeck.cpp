// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/keydeck.h"

#include "practice/carddraw.h"

#include <algorithm>
#include <array>
#include <utility>

namespace klanglupe {

namespace {

// Keeps the card states of the key practice, turns them into lines of text and back, and draws the
// next card. A KeyDeck changes through recorded answers, and parsing rebuilds it from text,
// dropping lines that do not fit. KeySchedule works on its own deck and also queues each answer,
// so that the queue can be replayed onto the stored text and the merged deck handed back through
// stored(). The name check here guards both recording and reading, since a line break in a name
// would split its line.
bool isCardName(std::string_view name) {
    return !name.empty() && name.size() <= MaxKeyCardName && name.front() != ' ' &&
           name.back() != ' ' && name.find_first_of("\n\r") == std::string_view::npos;
}

// The next blank-separated word of the line, taken off it.
std::string_view takeWord(std::string_view& line) {
    // Without a blank left, the whole rest is the word and the line becomes empty. Blanks are not
    // merged: two in a row give an empty word.
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(std::min(end + 1, line.size()));
    return word;
}

struct CardLine {
    std::string name;
    CardState state;
};

// Takes the line by value, so the caller's view is still whole when this fails and can be tried as
// a "questions" line.
std::optional<CardLine> readCardLine(std::string_view line) {
    if (takeWord(line) != "card") {
        return std::nullopt;
    }
    std::array<std::int64_t, 4> numbers{};
    for (std::int64_t& number : numbers) {
        const std::optional<std::int64_t> read = readCardCount(takeWord(line));
        if (!read) {
            return std::nullopt;
        }
        number = *read;
    }
    const auto [box, due, asked, right] = numbers;
    // What is left after four numbers is the name, blanks included: "card 2 17 5 4 Es-Dur 2" gives
    // box 2, due 17, asked 5, right 4 and the name "Es-Dur 2".
    if (!isCardName(line) || box > MaxCardBox || asked < 1 || right > asked) {
        return std::nullopt;
    }
    return CardLine{std::string(line), {static_cast<int>(box), due, asked, right}};
}

} // namespace

std::optional<CardState> KeyDeck::state(const std::string& card) const {
    const auto found = states_.find(card);
    return found == states_.end() ? std::nullopt : std::optional(found->second);
}

void KeyDeck::record(const std::string& card, bool right) {
    // Must come before states_[card], which would insert an entry for the refused name.
    if (!isCardName(card)) {
        return;
    }
    recordCardAnswer(states_[card], questions_, right);
}

std::string serializeKeyDeck(const KeyDeck& deck) {
    std::string text = "questions " + std::to_string(deck.questionCount()) + "\n";
    for (const auto& [name, state] : deck.cards()) {
        text += "card";
        // The order must match readCardLine, with the name last because it may contain blanks.
        for (const std::int64_t number :
             {std::int64_t{state.box}, state.due, state.asked, state.right}) {
            text += ' ';
            text += std::to_string(number);
        }
        text += ' ';
        text += name;
        text += '\n';
    }
    return text;
}

KeyDeck parseKeyDeck(std::string_view text) {
    KeyDeck deck;
    bool questionsRead = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (std::optional<CardLine> read = readCardLine(line)) {
            // try_emplace leaves an existing entry alone, so the first line of a card wins.
            deck.states_.try_emplace(std::move(read->name), read->state);
        } else if (takeWord(line) == "questions" && !questionsRead) {
            if (const std::optional<std::int64_t> questions = readCardCount(line)) {
                deck.questions_ = *questions;
                questionsRead = true;
            }
        }
    }
    // Done after the loop because the "questions" line may follow the cards, and the limit depends
    // on it.
    const std::int64_t latest = saturatedCardCount(deck.questions_, CardBoxGaps.back());
    for (auto& [name, state] : deck.states_) {
        state.due = std::min(state.due, latest);
    }
    return deck;
}

std::string addAnswersToStoredKeyDeck(std::string_view stored,
                                      std::span<const KeyCardAnswer> answers) {
    KeyDeck deck = parseKeyDeck(stored);
    for (const KeyCardAnswer& answer : answers) {
        deck.record(answer.card, answer.right);
    }
    return serializeKeyDeck(deck);
}

KeySchedule::KeySchedule(KeyDeck deck, std::vector<std::string> cards, std::uint64_t seed)
    : deck_(std::move(deck)), cards_(std::move(cards)), random_(seed) {
    // Sized from cards_, since the parameter has been moved from by now; one flag for each card,
    // at the same index.
    draw_.askedThisRound.assign(cards_.size(), false);
}

std::optional<std::string> KeySchedule::next() {
    const std::optional<std::size_t> chosen =
        drawCard(cards_.size(), deck_.questionCount(), draw_, random_,
                 [this](std::size_t i) { return deck_.state(cards_[i]); });
    return chosen ? std::optional(cards_[*chosen]) : std::nullopt;
}

void KeySchedule::beginRound() {
    draw_.askedThisRound.assign(cards_.size(), false);
}

void KeySchedule::record(const std::string& card, bool right) {
    // Queued even if the deck refuses the name; the replay refuses it again.
    deck_.record(card, right);
    unsaved_.push_back({card, right});
}

void KeySchedule::stored(KeyDeck deck) {
    // The queue is dropped here, so the deck passed in must already contain those answers or they
    // are lost.
    deck_ = std::move(deck);
    unsaved_.clear();
}

} // namespace klanglupe
