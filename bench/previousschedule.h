// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The draw the practice window used before new cards were brought in until the set was covered:
// the card due longest, else one never asked, else the one due soonest, never the one before.
// Kept only as the benchmark's reference, so that one run compares both.

#include "practice/carddeck.h"
#include "practice/splitmix64.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace klanglupe::bench {

class PreviousSchedule {
public:
    PreviousSchedule(std::vector<ChordSelection> cards, std::uint64_t seed)
        : cards_(std::move(cards)), random_(seed) {}

    ChordSelection next() {
        const std::int64_t now = deck_.questionCount();
        std::vector<std::size_t> earliest;
        std::vector<std::size_t> unseen;
        std::int64_t earliestDue = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            if (cards_.size() > 1 && previous_ == i) {
                continue;
            }
            const std::optional<CardState> state = deck_.state(cards_[i]);
            if (!state) {
                unseen.push_back(i);
            } else if (state->due < earliestDue) {
                earliestDue = state->due;
                earliest.assign(1, i);
            } else if (state->due == earliestDue) {
                earliest.push_back(i);
            }
        }
        const bool dueNow = !earliest.empty() && earliestDue <= now;
        const std::vector<std::size_t>& drawFrom = dueNow || unseen.empty() ? earliest : unseen;
        const std::size_t chosen =
            drawFrom[static_cast<std::size_t>(random_.below(drawFrom.size()))];
        previous_ = chosen;
        return cards_[chosen];
    }

    void record(const ChordSelection& card, bool right) { deck_.record(card, right); }

private:
    CardDeck deck_;
    std::vector<ChordSelection> cards_;
    SplitMix64 random_;
    std::optional<std::size_t> previous_;
};

} // namespace klanglupe::bench
