// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/keytable.h"

#include <string>

namespace klanglupe {

// Where the chord's tones lie on the two-octave keyboard, as the chord's marks show them.
struct ChordKeys {
    KeyIndex rootKey = 0;
    KeyIndex thirdKey = 0;
    KeyIndex fifthKey = 0;
    bool hasSeventh = false;
    KeyIndex seventhKey = 0; // 0 unless hasSeventh is set

    friend bool operator==(const ChordKeys&, const ChordKeys&) = default;
};

// What one build yields: the keys of the chord's tones and its two texts.
struct ChordResult : ChordKeys {
    std::string notesText; // "\r" then the note names joined by ","
    std::string nameText;  // inversion label, "\r", root name and suffix

    friend bool operator==(const ChordResult&, const ChordResult&) = default;
};

} // namespace klanglupe
