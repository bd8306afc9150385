// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicestatistics.h"

#include "practice/historytext.h"

#include <cstddef>

namespace klanglupe {
namespace {

// Turns a card deck into tallies and a score history into points for a plot. statisticsOf walks
// the deck once and adds each card's counts to several tallies, while progressOf makes one point
// per kept round, in the same order.
void add(Tally& tally, const CardState& state) {
    tally.right += state.right;
    tally.asked += state.asked;
}

} // namespace

PracticeStatistics statisticsOf(const CardDeck& deck) {
    PracticeStatistics statistics;
    deck.forEachCard([&statistics](const ChordSelection& card, const CardState& state) {
        // A card goes into just one of the two kind arrays, so together they add up to the total.
        if (const std::optional<std::size_t> further = furtherKindPosition(card.dictionaryKind)) {
            add(statistics.byFurtherKind[*further], state);
        } else {
            add(statistics.byKind[static_cast<std::size_t>(kindOf(card))], state);
        }
        add(statistics.byInversion[static_cast<std::size_t>(card.inversion)], state);
        // Roots count from 1: root 1 goes to index 0, root 12 to index 11.
        add(statistics.byRoot[static_cast<std::size_t>(card.root - 1)], state);
        add(statistics.total, state);
    });
    return statistics;
}

std::vector<ProgressPoint> progressOf(const std::vector<ScoreEntry>& history) {
    std::vector<ProgressPoint> points;
    points.reserve(history.size());
    for (const ScoreEntry& entry : history) {
        const double share = entry.total > 0 ? static_cast<double>(entry.right) / entry.total : 0;
        points.push_back({historyWhenText(entry.date), share, entry.date});
    }
    return points;
}

} // namespace klanglupe
