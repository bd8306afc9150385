// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/playhint.h"

namespace klanglupe {

std::string secondsText(int ms) {
    const int tenths = (ms < 0 ? 0 : ms + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "," + std::to_string(tenths % 10);
    }
    return text + " s";
}

std::string playHintText(bool pedalChecks, std::optional<int> heldStillMs) {
    std::string text = "Tasten anklicken oder auf dem MIDI-Keyboard spielen, dann Prüfen oder "
                       "Return";
    if (pedalChecks) {
        text += " (auf dem Keyboard auch das Haltepedal)";
    }
    text += ".";
    if (heldStillMs) {
        text +=
            " Gespielte Tasten, " + secondsText(*heldStillMs) + " still gehalten, werden geprüft.";
    }
    return text;
}

} // namespace klanglupe
