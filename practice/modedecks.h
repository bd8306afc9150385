// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practicechoice.h"
#include "practice/scorehistory.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace klanglupe {

// The learner's cards are kept per way of asking, as a chord known by sight is not yet known by
// ear, nor found on the keys:
//   Sight: "Sehen" and "Sehen und Hören", which both show the chord on the picture (the sound
//          beside it helps, but the picture alone answers);
//   Ear:   "Hören", the chord heard alone;
//   Play:  "Spielen", the chord named (or written) and played, the only way the further kinds are
//          asked;
//   Read:  "Noten lesen", the chord read from the grand staff, named or played.
enum class DeckKind { Sight, Ear, Play, Read };
inline constexpr std::array<DeckKind, 4> DeckKinds = {DeckKind::Sight, DeckKind::Ear,
                                                      DeckKind::Play, DeckKind::Read};

[[nodiscard]] constexpr DeckKind deckOf(PracticeMode mode) {
    switch (mode) {
    case PracticeMode::Hear:
        return DeckKind::Ear;
    case PracticeMode::Play:
        return DeckKind::Play;
    case PracticeMode::Read:
        return DeckKind::Read;
    case PracticeMode::See:
    case PracticeMode::Both:
        break;
    }
    return DeckKind::Sight;
}

// The deck's name in its settings key: "sight", "ear", "play", "read".
[[nodiscard]] std::string_view deckName(DeckKind deck);

// The cards a way of asking starts from while its own deck was never stored: those of the one
// deck kept for every way of asking before (`shared`, serializeDeck's text) if that deck most
// likely served it, else an empty deck, so that the cards are handed on once for all decks; none
// (an empty text) when the shared deck holds no card. The rule: the shared deck served each way of
// asking that a kept round (`history`) was asked in, and the sight deck when no round is kept
// (Sehen is the way the window starts with); it served the play deck too when it holds a card
// of a further kind, which only Spielen asks. A deck is handed the cards its way of asking can
// ask (no further kind outside Spielen) and the shared question count.
[[nodiscard]] std::string inheritedDeck(std::string_view shared, DeckKind deck,
                                        std::span<const ScoreEntry> history);

} // namespace klanglupe
