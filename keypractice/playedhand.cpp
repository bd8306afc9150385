// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/playedhand.h"

#include <utility>

namespace klanglupe {

// Decides when a played chord is finished. Each press replaces the hand with all the keys then
// sounding, releases leave it as it was, and the release that empties the keyboard hands it over.
std::optional<std::vector<int>> PlayedHand::take(std::span<const int> sounding, bool pressed) {
    sounding_.assign(sounding.begin(), sounding.end());
    if (pressed) {
        hand_ = sounding_;
        judged_ = false;
        return std::nullopt;
    }
    if (!sounding_.empty()) {
        return std::nullopt;
    }
    const bool judge = !judged_ && hand_.size() >= MinJudgedKeys;
    // Emptied whether or not it is judged, so a hand too small is dropped too.
    std::vector<int> done = std::exchange(hand_, {});
    judged_ = false;
    if (!judge) {
        return std::nullopt;
    }
    return done;
}

std::vector<int> PlayedHand::takeNow() {
    std::vector<int> now = sounding_.empty() ? hand_ : sounding_;
    hand_.clear();
    judged_ = !sounding_.empty();
    return now;
}

const std::vector<int>& PlayedHand::shown() const {
    return sounding_.empty() ? hand_ : sounding_;
}

void PlayedHand::clear() {
    *this = PlayedHand();
}

} // namespace klanglupe
