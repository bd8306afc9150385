// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practicechoice.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {

// One finished round: when (storedWhen's text; older entries hold the ISO date alone), what was
// practised, the score, and whether the round was a retake ("Noch einmal") of the `total`
// questions missed in the round before, which the choice's round length does not describe.
struct ScoreEntry {
    std::string date;
    PracticeChoice choice;
    int right = 0;
    int total = 0;
    bool retake = false;

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

// The history keeps this many entries, the newest last.
inline constexpr std::size_t ScoreHistoryLength = 20;

// Appends the entry and drops the oldest beyond ScoreHistoryLength.
void addScore(std::vector<ScoreEntry>& history, ScoreEntry entry);

// One line per entry: date, choice (serializeChoice), right and total, separated by '|', and
// for a retake a fifth field "retake" (entries kept before retakes were marked have four). The
// date is written with '%', '|' and control characters as %XX, so any text survives.
[[nodiscard]] std::string serializeHistory(const std::vector<ScoreEntry>& history);

// The entries of serializeHistory's text, the last ScoreHistoryLength of them. A line that is
// not one serializeHistory writes for a real score (0 <= right <= total, 1 <= total <= the
// longest round) is
// dropped; the other lines are kept.
[[nodiscard]] std::vector<ScoreEntry> parseHistory(std::string_view text);

// What is stored now with this instance's new entries added after it: how two running instances
// keep both their scores (the newest ScoreHistoryLength of them all).
[[nodiscard]] std::string addScoresToStoredHistory(std::string_view stored,
                                                   std::span<const ScoreEntry> added);

} // namespace klanglupe
