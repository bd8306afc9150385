// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// When a chord played on a MIDI keyboard is done, as a cadence is played chord after chord:
// once every key is up (and the pedal, which holds the keys released under it). The hand is the
// keys that sounded when the last key was pressed, however the hands then lift (the left hand
// often before the right): a slip is corrected by lifting the wrong key and striking the right
// one. A hand of fewer than MinJudgedKeys (a key tried, a bass taken alone) is not judged by
// itself; the learner's word (Return) judges the keys sounding then, a slip lifted gone.
namespace klanglupe {

class PlayedHand {
public:
    static constexpr std::size_t MinJudgedKeys = 3;
    // The keys sounding after a change (rising) and whether a key was pressed. The hand to judge
    // once the last key is up; else nothing.
    std::optional<std::vector<int>> take(std::span<const int> sounding, bool pressed);
    // The learner says the chord is done: the keys sounding now, else the hand last played
    // (empty when none). It is not judged again when its keys go up.
    std::vector<int> takeNow();
    // What to show: the keys sounding, else the last hand until it is judged.
    [[nodiscard]] const std::vector<int>& shown() const;
    void clear();

private:
    std::vector<int> hand_;
    std::vector<int> sounding_;
    bool judged_ = false;
};

} // namespace klanglupe
