// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/playhint.h"

#include <cstddef>
#include <vector>

namespace klanglupe {

// Puts together the German hint on how a played answer is handed in, with the holding time written
// by secondsText.
std::string secondsText(int ms) {
    // Rounded to tenths before the split, so a carry reaches the seconds: 1460 gives 15 and "1,5",
    // 960 gives 10 and plain "1". Negative times count as 0.
    const int tenths = (ms < 0 ? 0 : ms + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "," + std::to_string(tenths % 10);
    }
    return text + "\u00A0s"; // no break between the number and its unit
}

std::string playHintText(bool pedalChecks, std::optional<int> heldStillMs) {
    std::vector<std::string> ways{"Prüfen", "Return"};
    if (pedalChecks) {
        ways.emplace_back("Haltepedal");
    }
    if (heldStillMs) {
        ways.push_back(secondsText(*heldStillMs) + " still halten");
    }
    std::string text = "Tasten anklicken oder auf dem MIDI-Keyboard spielen, dann ";
    for (std::size_t i = 0; i < ways.size(); ++i) {
        // "oder" stands before the last way only, commas before those between: two ways give
        // "Prüfen oder Return".
        text += (i == 0 ? "" : i + 1 == ways.size() ? " oder " : ", ") + ways[i];
    }
    return text + ".";
}

} // namespace klanglupe
