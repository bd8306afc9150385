// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/carddeck.h"
#include "practice/splitmix64.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

// What every deck of spaced repetition shares, whatever its cards are: the counts kept as text,
// an answer moving a card between the boxes, and the draw of the next card.
namespace klanglupe {

// value + step, saturating at MaxCardCount so that adding never overflows.
[[nodiscard]] std::int64_t saturatedCardCount(std::int64_t value, std::int64_t step);
// Only the digits std::to_string writes (no sign, no blank, no leading zero), up to MaxCardCount.
[[nodiscard]] std::optional<std::int64_t> readCardCount(std::string_view text);
// One settled question on the card: the deck's clock (questions) moves on by one; a right
// answer moves the card a box up and further away, a miss back to box 0 and MissedCardGap
// questions ahead.
void recordCardAnswer(CardState& state, std::int64_t& questions, bool right);

// Where a schedule's draw stands: the card asked before and whether it was a missed one, due
// again, and which cards this round has asked.
struct CardDraw {
    std::optional<std::size_t> previous;
    bool previousWasMissed = false;
    std::vector<bool> askedThisRound;
};

// The card (an index below count) to ask next, stateOf(i) giving each card's state (none for one
// never asked), now the deck's question count:
//   1. a missed card that is due, the one due longest, taking turns with the cards never asked
//      while there are both;
//   2. else a card never asked (drawn);
//   3. else a card answered right that is due, the one due longest.
// Only when this round has asked every such card already: the card due soonest, never the one
// asked just before while there are others. Ties are drawn with random. None without cards.
template <typename StateOf>
[[nodiscard]] std::optional<std::size_t> drawCard(std::size_t count, std::int64_t now,
                                                  CardDraw& draw, SplitMix64& random,
                                                  const StateOf& stateOf) {
    if (count == 0) {
        return std::nullopt;
    }
    draw.askedThisRound.resize(count, false);
    // The candidates of each rank, in index order; among the due ones only those due longest.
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
    Candidates soonest; // the fallback: every card but the previous one
    for (std::size_t i = 0; i < count; ++i) {
        if (count > 1 && draw.previous == i) {
            continue;
        }
        const std::optional<CardState> state = stateOf(i);
        soonest.offer(i, state ? state->due : 0);
        if (draw.askedThisRound[i]) {
            continue;
        }
        if (!state) {
            unseen.offer(i, 0);
        } else if (state->due <= now) {
            (state->box == 0 ? missedDue : knownDue).offer(i, state->due);
        }
    }
    // Missed cards and new ones take turns, so that a learner who misses much still meets the
    // whole chosen set.
    const bool newTurn = draw.previousWasMissed && !unseen.cards.empty();
    const Candidates* drawFrom = &soonest;
    for (const Candidates* rank : {newTurn ? &unseen : &missedDue, &unseen, &knownDue}) {
        if (!rank->cards.empty()) {
            drawFrom = rank;
            break;
        }
    }
    const std::size_t chosen =
        drawFrom->cards[static_cast<std::size_t>(random.below(drawFrom->cards.size()))];
    draw.previous = chosen;
    draw.previousWasMissed = drawFrom == &missedDue;
    draw.askedThisRound[chosen] = true;
    return chosen;
}

} // namespace klanglupe
