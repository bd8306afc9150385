// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/historytext.h"

#include "practice/choicesummary.h"

#include <algorithm>
#include <cstddef>

namespace klanglupe {
namespace {

// value as `width` digits with leading zeros.
std::string digits(int value, std::size_t width) {
    // A number longer than width is kept whole; the comparison below stops the unsigned
    // subtraction from wrapping. Values must not be negative, as a minus sign would count towards
    // the width.
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

bool allDigits(std::string_view text) {
    // std::all_of is true for an empty range, so empty text has to be refused separately.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether text is `pattern` with each 'N' a digit.
bool matches(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digitWanted = pattern[i] == 'N';
        // Only the shape is checked, not the calendar: "2024-99-99" matches "NNNN-NN-NN".
        if (digitWanted ? !allDigits(text.substr(i, 1)) : text[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

// Clamping gives every part its fixed width, so the result fits the DateAndTime pattern of
// historyWhenText: 2024, 3, 7, 9, 5 becomes "2024-03-07T09:05". The day is limited to 31 whatever
// the month.
std::string storedWhen(int year, int month, int day, int hour, int minute) {
    return digits(std::clamp(year, 0, 9999), 4) + "-" + digits(std::clamp(month, 1, 12), 2) + "-" +
           digits(std::clamp(day, 1, 31), 2) + "T" + digits(std::clamp(hour, 0, 23), 2) + ":" +
           digits(std::clamp(minute, 0, 59), 2);
}

std::string historyWhenText(std::string_view stored) {
    constexpr std::string_view DateOnly = "NNNN-NN-NN";
    constexpr std::string_view DateAndTime = "NNNN-NN-NNTNN:NN";
    if (!matches(stored, DateOnly) && !matches(stored, DateAndTime)) {
        return std::string(stored);
    }
    // The fixed offsets rely on the match above; "2024-03-07T09:05" becomes "07.03.2024, 09:05",
    // and a date alone stops after the year.
    std::string text = std::string(stored.substr(8, 2)) + "." + std::string(stored.substr(5, 2)) +
                       "." + std::string(stored.substr(0, 4));
    if (stored.size() == DateAndTime.size()) {
        text += ", " + std::string(stored.substr(11, 5));
    }
    return text;
}

std::string scoreText(int right, int total) {
    return std::to_string(right) + " von " + std::to_string(total) + " richtig";
}

// Only exactly 1 takes the singular wording; 0 gets the plural form with its number.
std::string retakeText(int questions) {
    return questions == 1 ? std::string("Wiederholung einer verpassten Frage")
                          : "Wiederholung von " + std::to_string(questions) + " verpassten Fragen";
}

std::string historyEntryText(const ScoreEntry& entry) {
    // A retake shows its own total where the summary otherwise names the choice's round length.
    const std::string summary = entry.retake ? choiceSummary(entry.choice, retakeText(entry.total))
                                             : choiceSummary(entry.choice);
    return historyWhenText(entry.date) + " – " + scoreText(entry.right, entry.total) + " – " +
           summary;
}

} // namespace klanglupe
