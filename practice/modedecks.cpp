// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/modedecks.h"

#include "practice/carddeck.h"

#include <algorithm>

namespace klanglupe {

// Names a deck for its key, and works out what a deck starts from when the cards of one shared
// deck are handed on: the shared text is parsed, weighed against the kept rounds, thinned and
// written out again.
std::string_view deckName(DeckKind deck) {
    switch (deck) {
    case DeckKind::Ear:
        return "ear";
    case DeckKind::Play:
        return "play";
    case DeckKind::Read:
        return "read";
    case DeckKind::Sight:
        break;
    }
    return "sight";
}

std::string inheritedDeck(std::string_view shared, DeckKind deck,
                          std::span<const ScoreEntry> history) {
    CardDeck cards = parseDeck(shared);
    bool anyCard = false;
    bool furtherCard = false;
    cards.forEachCard([&](const ChordSelection& card, const CardState&) {
        anyCard = true;
        furtherCard = furtherCard || asksFurtherKind(card);
    });
    const bool askedThisWay = std::any_of(history.begin(), history.end(), [deck](const auto& e) {
        return deckOf(e.choice.mode) == deck;
    });
    // A further card is enough for the play deck even if no kept round was played; any kept round
    // takes away the sight deck's default.
    const bool served = askedThisWay || (history.empty() && deck == DeckKind::Sight) ||
                        (furtherCard && deck == DeckKind::Play);
    // Tested before served: without cards the result is the empty text even for a deck that was
    // served.
    if (!anyCard) {
        return {};
    }
    if (!served) {
        return serializeDeck(CardDeck{});
    }
    if (deck != DeckKind::Play) {
        cards.forgetCards([](const ChordSelection& card) { return asksFurtherKind(card); });
    }
    return serializeDeck(cards);
}

} // namespace klanglupe
