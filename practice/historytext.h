// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/scorehistory.h"

#include <string>
#include <string_view>

namespace klanglupe {

// The moment a round ended as the history stores it, "2026-12-20T18:05" (local time). Numbers
// outside their ranges are clamped, so that the text is always one historyWhenText reads.
[[nodiscard]] std::string storedWhen(int year, int month, int day, int hour, int minute);

// The stored moment as a learner reads it: "20.12.2026, 18:05"; the date alone, "20.12.2026",
// for entries kept before the time of day was stored ("2026-12-20"); any other text as it is.
[[nodiscard]] std::string historyWhenText(std::string_view stored);

// "7 von 10 richtig".
[[nodiscard]] std::string scoreText(int right, int total);

// "Wiederholung von 3 verpassten Fragen", "Wiederholung einer verpassten Frage".
[[nodiscard]] std::string retakeText(int questions);

// One line of the history list: "20.12.2026, 18:05 – 7 von 10 richtig – " and the choice's
// summary; a retake's summary names "Wiederholung von 3 verpassten Fragen" for the round length.
[[nodiscard]] std::string historyEntryText(const ScoreEntry& entry);

} // namespace klanglupe
