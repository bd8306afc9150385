// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/carddeck.h"

#include "practice/carddraw.h"
#include "practice/selectionkind.h"

#include <algorithm>
#include <charconv>

namespace klanglupe {
namespace {

// Keeps a learner's deck as optional card states in one array and turns it into text and back.
// cardIndex gives each card its slot, and state, record and the parser all use it to turn away
// selections that are no card; its numbering must match the order in which forEachCard walks the
// array. Reading goes from parseDeck through readCardLine to readCard, where a failed step gives
// nullopt and the line is dropped. addAnswersToStoredDeck chains parsing, recording and writing.
constexpr std::array<std::string_view, SelectionKindCount> KindTokens = {"dur", "moll", "7",
                                                                         "m7",  "maj7", "mmaj7"};

// The further kinds in FurtherKinds order, by their English names: the symbols of some ("9",
// "6") look like numbers.
constexpr std::array<std::string_view, FurtherKindCount> FurtherKindTokens = {
    "diminished",
    "augmented",
    "suspended-second",
    "suspended-fourth",
    "sixth",
    "minor-sixth",
    "half-diminished",
    "diminished-seventh",
    "seventh-suspended-fourth",
    "added-ninth",
    "dominant-ninth",
    "minor-ninth",
    "major-ninth"};

// The words of a line separated by single blanks; none unless there are exactly Count.
template <std::size_t Count>
std::optional<std::array<std::string_view, Count>> splitWords(std::string_view line) {
    // The words are views into the caller's text, so they must not outlive it.
    std::array<std::string_view, Count> words{};
    for (std::size_t i = 0; i < Count; ++i) {
        const std::size_t end = std::min(line.find(' '), line.size());
        words[i] = line.substr(0, end);
        const bool last = i + 1 == Count;
        // The last word must end the line and no earlier word may: with Count 2, "questions" alone
        // fails at the first word and "questions 5 6" at the second.
        if (last != (end == line.size())) {
            return std::nullopt;
        }
        // No blank follows the last word, so end + 1 would reach past the line there.
        line.remove_prefix(last ? end : end + 1);
    }
    return words;
}

std::optional<ChordSelection> readCard(std::string_view root, std::string_view kind,
                                       std::string_view inversion) {
    const std::optional<std::int64_t> rootNumber = readCardCount(root);
    const std::optional<std::int64_t> inversionNumber = readCardCount(inversion);
    const auto kindAt = std::find(KindTokens.begin(), KindTokens.end(), kind);
    // The upper bounds are tested on the 64-bit numbers, before the casts below narrow them. A
    // root of 0 gets through here; for the six basic kinds cardIndex then rejects it.
    if (!rootNumber || !inversionNumber || *rootNumber > 12 ||
        *inversionNumber >= static_cast<std::int64_t>(MaxInversionCount)) {
        return std::nullopt;
    }
    if (kindAt == KindTokens.end()) {
        for (std::size_t i = 0; i < FurtherKindCount; ++i) {
            // The token's position picks the kind from FurtherKinds, so the two arrays must keep
            // the same order.
            if (FurtherKindTokens[i] == kind) {
                const ChordSelection card{
                    static_cast<RootIndex>(*rootNumber), false,          false, false,
                    static_cast<int>(*inversionNumber),  FurtherKinds[i]};
                return cardIndex(card) ? std::optional(card) : std::nullopt;
            }
        }
        return std::nullopt;
    }
    const auto kindIndex = static_cast<std::size_t>(kindAt - KindTokens.begin());
    // The flags come from the token's position: odd is minor, 2 and up has a seventh, 4 and up a
    // major one. "mmaj7" at 5 sets all three, "m7" at 3 only minor and seventh. Reordering
    // KindTokens would change what stored decks mean.
    const ChordSelection card{static_cast<RootIndex>(*rootNumber), kindIndex % 2 == 1,
                              kindIndex >= 2, kindIndex >= 4, static_cast<int>(*inversionNumber)};
    return cardIndex(card) ? std::optional(card) : std::nullopt;
}

struct CardLine {
    ChordSelection card;
    CardState state;
};

std::optional<CardLine> readCardLine(std::string_view line) {
    const auto words = splitWords<8>(line);
    if (!words || (*words)[0] != "card") {
        return std::nullopt;
    }
    const auto& w = *words;
    const std::optional<ChordSelection> card = readCard(w[1], w[2], w[3]);
    const std::optional<std::int64_t> box = readCardCount(w[4]);
    const std::optional<std::int64_t> due = readCardCount(w[5]);
    const std::optional<std::int64_t> asked = readCardCount(w[6]);
    const std::optional<std::int64_t> right = readCardCount(w[7]);
    // A state exists only once a card was asked, so asked must be at least 1. The box limit also
    // keeps the cast to int below exact.
    if (!card || !box || !due || !asked || !right || *box > MaxCardBox || *asked < 1 ||
        *right > *asked) {
        return std::nullopt;
    }
    return CardLine{*card, {static_cast<int>(*box), *due, *asked, *right}};
}

std::optional<std::int64_t> readQuestionsLine(std::string_view line) {
    const auto words = splitWords<2>(line);
    if (!words || (*words)[0] != "questions") {
        return std::nullopt;
    }
    return readCardCount((*words)[1]);
}

} // namespace

std::optional<std::size_t> cardIndex(const ChordSelection& card) {
    if (asksFurtherKind(card)) {
        const std::optional<std::size_t> further = furtherCardIndex(card);
        return further ? std::optional(ValidChordSelectionCount + *further) : std::nullopt;
    }
    // This check must precede the casts to size_t, where a negative value would turn into a huge
    // index.
    if (card.root < 1 || card.root > 12 || card.inversion < 0 ||
        card.inversion > (card.seventh ? 3 : 2)) {
        return std::nullopt;
    }
    // everyChordSelection's order: per root and quality three triads, then four "7", four "maj7".
    const auto root = static_cast<std::size_t>(card.root - 1);
    const auto inversion = static_cast<std::size_t>(card.inversion);
    const std::size_t kindStart = !card.seventh ? 0 : (card.majorSeventh ? 7 : 3);
    // Each quality takes 3 + 4 + 4 = 11 places and each root 22. Root 2, minor, major seventh,
    // first inversion: 1 * 22 + 11 + 7 + 1 = 41.
    return root * 22 + (card.minor ? 11 : 0) + kindStart + inversion;
}

std::optional<CardState> CardDeck::state(const ChordSelection& card) const {
    const std::optional<std::size_t> index = cardIndex(card);
    return index ? states_[*index] : std::nullopt;
}

void CardDeck::record(const ChordSelection& card, bool right) {
    const std::optional<std::size_t> index = cardIndex(card);
    if (!index) {
        return;
    }
    // A first answer creates the state from its defaults; the reference makes the update land in
    // the array itself.
    CardState& state = states_[*index] ? *states_[*index] : states_[*index].emplace();
    recordCardAnswer(state, questions_, right);
}

std::string serializeDeck(const CardDeck& deck) {
    std::string text = "questions " + std::to_string(deck.questionCount()) + "\n";
    deck.forEachCard([&text](const ChordSelection& card, const CardState& state) {
        text += "card ";
        text += std::to_string(card.root);
        text += ' ';
        text += asksFurtherKind(card)
                    ? FurtherKindTokens[furtherKindPosition(card.dictionaryKind).value_or(0)]
                    : KindTokens[static_cast<std::size_t>(kindOf(card))];
        // box, due, asked and right must keep the order in which readCardLine takes words 4 to 7.
        // The braces widen the ints so that the list has one element type.
        for (const std::int64_t number : {std::int64_t{card.inversion}, std::int64_t{state.box},
                                          state.due, state.asked, state.right}) {
            text += ' ';
            text += std::to_string(number);
        }
        text += '\n';
    });
    return text;
}

CardDeck parseDeck(std::string_view text) {
    CardDeck deck;
    bool questionsRead = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        if (const std::optional<CardLine> read = readCardLine(line)) {
            // The dereference holds because readCard returns only cards that have an index.
            std::optional<CardState>& state = deck.states_[*cardIndex(read->card)];
            if (!state) {
                state = read->state;
            }
        } else if (const std::optional<std::int64_t> questions = readQuestionsLine(line);
                   questions && !questionsRead) {
            deck.questions_ = *questions;
            questionsRead = true;
        }
        // The last line may lack its newline; then end + 1 would exceed what is left.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // The clamp waits until all lines are read, since the "questions" line may follow the cards.
    // With 100 questions and the longest gap of 400, a due count of 9000 becomes 500.
    const std::int64_t latest = saturatedCardCount(deck.questions_, CardBoxGaps.back());
    for (std::optional<CardState>& state : deck.states_) {
        if (state) {
            state->due = std::min(state->due, latest);
        }
    }
    return deck;
}

std::string addAnswersToStoredDeck(std::string_view stored, std::span<const CardAnswer> answers) {
    // Pass each answer only once: a repeated call on the returned text would count it again.
    CardDeck deck = parseDeck(stored);
    for (const CardAnswer& answer : answers) {
        deck.record(answer.card, answer.right);
    }
    return serializeDeck(deck);
}

} // namespace klanglupe
