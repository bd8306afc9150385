// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The tool's own keys: function keys, which no control and no toolkit binds. They work in every
// window of the tool whatever has the focus, and raise no control event. The help window and the
// key handling take them from this one table; a test holds the README's key table to it. A new
// key is a row here and its action's case in the features.
namespace klanglupe {

enum class ToolAction {
    Help,
    PlayAgain,
    ToggleSound,
    Practice,
    Settings,
    Dictionary,
    Keys,
    KeyPractice,
};

struct ToolKey {
    ToolAction action;
    int functionKey;         // 1..12: F1..F12
    const char* description; // German, UTF-8
    const char* english;     // the same in English, for the help
};

inline constexpr std::array ToolKeys{
    ToolKey{ToolAction::Help, 1, "Hilfe: dieses Fenster", "help: this window"},
    ToolKey{
        ToolAction::PlayAgain, 5, "Akkord noch einmal hören",
        "hear the chord again (the shown answer; the dictionary's chord; the practice question)"},
    ToolKey{ToolAction::ToggleSound, 6, "Ton an/aus", "sound on/off"},
    ToolKey{ToolAction::Practice, 7, "Üben (eigenes Fenster)",
            "practise chords (a window of its own)"},
    ToolKey{ToolAction::Settings, 8, "Einstellungen", "settings"},
    ToolKey{ToolAction::Dictionary, 9, "Akkordlexikon (eigenes Fenster)",
            "chord dictionary (a window of its own)"},
    ToolKey{ToolAction::Keys, 10, "Tonarten (eigenes Fenster)",
            "keys and cadences (a window of its own)"},
    ToolKey{ToolAction::KeyPractice, 11, "Tonarten üben (eigenes Fenster)",
            "practise keys and cadences (a window of its own)"},
};

// The entry of function key n (1..12), or nullptr when the tool does not use it.
[[nodiscard]] constexpr const ToolKey* toolKeyOfFunctionKey(int n) {
    for (const ToolKey& key : ToolKeys) {
        if (key.functionKey == n) {
            return &key;
        }
    }
    return nullptr;
}

// "F1".."F12".
[[nodiscard]] inline std::string functionKeyName(int n) {
    // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal plus a temporary string.
    std::string name = "F";
    name += std::to_string(n);
    return name;
}

} // namespace klanglupe
