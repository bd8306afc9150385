// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/carddraw.h"

#include <algorithm>
#include <charconv>

namespace klanglupe {

// Reads card counts from text and moves a card's schedule on after each answer, with sums capped
// at MaxCardCount. Comparing with MaxCardCount - step, for a step of zero or more, decides the cap
// before any addition could overflow.
std::int64_t saturatedCardCount(std::int64_t value, std::int64_t step) {
    return value >= MaxCardCount - step ? MaxCardCount : value + step;
}

std::optional<std::int64_t> readCardCount(std::string_view text) {
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // At most 13 digits fit in std::int64_t, so from_chars below cannot fail or overflow.
    if (text.empty() || text.size() > 13 || !digitsOnly || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= MaxCardCount ? std::optional(value) : std::nullopt;
}

void recordCardAnswer(CardState& state, std::int64_t& questions, bool right) {
    questions = saturatedCardCount(questions, 1);
    state.asked = saturatedCardCount(state.asked, 1);
    state.right = saturatedCardCount(state.right, right ? 1 : 0);
    state.box = right ? std::min(state.box + 1, MaxCardBox) : 0;
    // state.box already holds the new box here: a right answer in box 0 takes the gap of box 1.
    const int gap = right ? CardBoxGaps[static_cast<std::size_t>(state.box)] : MissedCardGap;
    state.due = saturatedCardCount(questions, gap);
}

} // namespace klanglupe
