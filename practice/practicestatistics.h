// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/carddeck.h"
#include "practice/selectionkind.h"
#include "practice/scorehistory.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace klanglupe {

// Questions answered right of those asked.
struct Tally {
    std::int64_t right = 0;
    std::int64_t asked = 0;

    // right / asked; 0 when nothing was asked.
    [[nodiscard]] double share() const {
        return asked == 0 ? 0.0 : static_cast<double>(right) / static_cast<double>(asked);
    }

    friend bool operator==(const Tally&, const Tally&) = default;
};

// Every answer the deck holds, by the chord's kind, its inversion and its root.
struct PracticeStatistics {
    std::array<Tally, SelectionKindCount> byKind{};      // in SelectionKind order
    std::array<Tally, FurtherKindCount> byFurtherKind{}; // in FurtherKinds order
    std::array<Tally, MaxInversionCount> byInversion{};  // 0 root position ... 4
    std::array<Tally, 12> byRoot{};                      // c ... h
    Tally total;

    friend bool operator==(const PracticeStatistics&, const PracticeStatistics&) = default;
};

[[nodiscard]] PracticeStatistics statisticsOf(const CardDeck& deck);

// One round on the progress plot.
struct ProgressPoint {
    std::string when;   // historyWhenText of the stored moment
    double share = 0;   // right / total
    std::string stored; // the moment as stored, "2026-12-20T18:05" or "2026-12-20"
};

// The rounds' scores over time, oldest first, as the history keeps them.
[[nodiscard]] std::vector<ProgressPoint> progressOf(const std::vector<ScoreEntry>& history);

} // namespace klanglupe
