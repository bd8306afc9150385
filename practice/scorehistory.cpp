// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/scorehistory.h"

#include "practice/choicestorage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <utility>

namespace klanglupe {
namespace {

// Writes a score history as lines of text and reads it back. Each entry is one line of separated
// fields, with the date escaped so that it can hold neither a separator nor a line break. Reading
// is strict: a line that fails a check is dropped whole, and the lines around it are kept. Parsing
// and adding both go through addScore, so the length limit is kept in one place.
constexpr char Separator = '|';
constexpr std::string_view RetakeMark = "retake";
constexpr std::string_view HexDigits = "0123456789ABCDEF";

// Covers the characters with a meaning in the stored text, including the line break that ends an
// entry. The cast matters where char is signed: bytes from 0x80 up, as in UTF-8, would otherwise
// be negative and count as below 0x20.
bool needsEscape(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '%' || c == Separator || byte < 0x20 || byte == 0x7f;
}

std::string escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (needsEscape(c)) {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            // '|' is 0x7C, so its halves 7 and 12 give "%7C".
            escaped += HexDigits[byte >> 4];
            escaped += HexDigits[byte & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<int> hexDigit(char c) {
    // Only upper-case digits are found, as escape writes no others: 'C' gives 12, 'c' gives none.
    const std::size_t found = HexDigits.find(c);
    if (found == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(found);
}

// The text escape wrote; none for text escape never writes.
std::optional<std::string> unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (needsEscape(text[i])) {
                return std::nullopt;
            }
            plain += text[i];
            continue;
        }
        // Both digits must lie within the text: "%7C" passes with 2 < 3, "%7" fails with 2 >= 2.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const std::optional<int> high = hexDigit(text[i + 1]);
        const std::optional<int> low = hexDigit(text[i + 2]);
        const auto c = static_cast<char>(high.value_or(0) * 16 + low.value_or(0));
        // An escape for a character that needs none, such as %41 for 'A', is refused too, so a
        // text has a single written form.
        if (!high || !low || !needsEscape(c)) {
            return std::nullopt;
        }
        plain += c;
        i += 2;
    }
    return plain;
}

std::optional<int> readCount(std::string_view text) {
    // Only the digits std::to_string writes: no sign, no space, no leading zero.
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (text.empty() || !digitsOnly || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Digits too large for an int, such as 99999999999, end here with a range error.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<ScoreEntry> readEntry(std::string_view line) {
    std::array<std::string_view, 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The last field takes the rest of the line, separators included, so a retake's
        // "10|retake" arrives in fields[3] as one piece.
        const std::size_t end = i + 1 == fields.size() ? line.size() : line.find(Separator);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        fields[i] = line.substr(0, end);
        line.remove_prefix(i + 1 == fields.size() ? end : end + 1);
    }
    std::optional<std::string> date = unescape(fields[0]);
    const std::optional<PracticeChoice> choice = readChoice(fields[1]);
    const std::optional<int> right = readCount(fields[2]);
    // The last field is the total, or the total and the retake mark.
    const std::size_t markAt = fields[3].find(Separator);
    const bool retake = markAt != std::string_view::npos;
    // Without a mark markAt is npos, and substr then takes the whole field.
    const std::optional<int> total = readCount(fields[3].substr(0, markAt));
    // Missing values are ruled out before right and total are compared. RoundLengths.back() serves
    // as the longest round, so that list must end with its largest length.
    if (!date || !choice || !right || !total || *right > *total || *total < 1 ||
        *total > RoundLengths.back() || (retake && fields[3].substr(markAt + 1) != RetakeMark)) {
        return std::nullopt;
    }
    return ScoreEntry{std::move(*date), *choice, *right, *total, retake};
}

} // namespace

void addScore(std::vector<ScoreEntry>& history, ScoreEntry entry) {
    history.push_back(std::move(entry));
    if (history.size() > ScoreHistoryLength) {
        // With 21 entries and a limit of 20 this erases just the first; a longer history is cut to
        // the limit in one go.
        history.erase(history.begin(),
                      history.end() - static_cast<std::ptrdiff_t>(ScoreHistoryLength));
    }
}

std::string serializeHistory(const std::vector<ScoreEntry>& history) {
    std::string text;
    for (const ScoreEntry& entry : history) {
        text += escape(entry.date);
        text += Separator;
        // The choice is written without escaping, so its text must hold neither a separator nor a
        // line break, or readEntry would split the line in the wrong place.
        text += serializeChoice(entry.choice);
        text += Separator;
        text += std::to_string(entry.right);
        text += Separator;
        text += std::to_string(entry.total);
        if (entry.retake) {
            text += Separator;
            text += RetakeMark;
        }
        text += '\n';
    }
    return text;
}

std::vector<ScoreEntry> parseHistory(std::string_view text) {
    std::vector<ScoreEntry> history;
    while (!text.empty()) {
        // A last line without a line break gives npos, which min turns into the end of the text,
        // so it is read like the others.
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (std::optional<ScoreEntry> entry = readEntry(text.substr(0, end))) {
            addScore(history, std::move(*entry));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return history;
}

std::string addScoresToStoredHistory(std::string_view stored, std::span<const ScoreEntry> added) {
    // Parsing first, instead of appending text, applies the limit to old and new entries together
    // and leaves unreadable lines out of the result.
    std::vector<ScoreEntry> history = parseHistory(stored);
    for (const ScoreEntry& entry : added) {
        addScore(history, entry);
    }
    return serializeHistory(history);
}

} // namespace klanglupe
