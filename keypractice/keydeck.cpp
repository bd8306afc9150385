// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/keydeck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace klanglupe {

namespace {

std::int64_t saturatedAdd(std::int64_t value, std::int64_t step) {
    return value >= MaxCardCount - step ? MaxCardCount : value + step;
}

bool isCardName(std::string_view name) {
    return !name.empty() && name.size() <= MaxKeyCardName && name.front() != ' ' &&
           name.back() != ' ' && name.find_first_of("\n\r") == std::string_view::npos;
}

// Only digits as std::to_string writes them, up to MaxCardCount.
std::optional<std::int64_t> readCount(std::string_view text) {
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (text.empty() || text.size() > 13 || !digitsOnly || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= MaxCardCount ? std::optional(value) : std::nullopt;
}

// The next blank-separated word of the line, taken off it.
std::string_view takeWord(std::string_view& line) {
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(std::min(end + 1, line.size()));
    return word;
}

struct CardLine {
    std::string name;
    CardState state;
};

std::optional<CardLine> readCardLine(std::string_view line) {
    if (takeWord(line) != "card") {
        return std::nullopt;
    }
    std::array<std::int64_t, 4> numbers{};
    for (std::int64_t& number : numbers) {
        const std::optional<std::int64_t> read = readCount(takeWord(line));
        if (!read) {
            return std::nullopt;
        }
        number = *read;
    }
    const auto [box, due, asked, right] = numbers;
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
    if (!isCardName(card)) {
        return;
    }
    questions_ = saturatedAdd(questions_, 1);
    CardState& state = states_[card];
    state.asked = saturatedAdd(state.asked, 1);
    state.right = saturatedAdd(state.right, right ? 1 : 0);
    state.box = right ? std::min(state.box + 1, MaxCardBox) : 0;
    const int gap = right ? CardBoxGaps[static_cast<std::size_t>(state.box)] : MissedCardGap;
    state.due = saturatedAdd(questions_, gap);
}

std::string serializeKeyDeck(const KeyDeck& deck) {
    std::string text = "questions " + std::to_string(deck.questionCount()) + "\n";
    for (const auto& [name, state] : deck.cards()) {
        text += "card";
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
            deck.states_.try_emplace(std::move(read->name), read->state);
        } else if (takeWord(line) == "questions" && !questionsRead) {
            if (const std::optional<std::int64_t> questions = readCount(line)) {
                deck.questions_ = *questions;
                questionsRead = true;
            }
        }
    }
    const std::int64_t latest = saturatedAdd(deck.questions_, CardBoxGaps.back());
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
    : deck_(std::move(deck)), cards_(std::move(cards)), random_(seed),
      askedThisRound_(cards_.size(), false) {}

std::optional<std::string> KeySchedule::next() {
    if (cards_.empty()) {
        return std::nullopt;
    }
    const std::int64_t now = deck_.questionCount();
    // Each rank's candidates; among due ones only those due longest.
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
    Candidates soonest;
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

void KeySchedule::beginRound() {
    askedThisRound_.assign(cards_.size(), false);
}

void KeySchedule::record(const std::string& card, bool right) {
    deck_.record(card, right);
    unsaved_.push_back({card, right});
}

void KeySchedule::stored(KeyDeck deck) {
    deck_ = std::move(deck);
    unsaved_.clear();
}

} // namespace klanglupe
