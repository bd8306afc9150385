// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "keyboard/chordmarking.h"
#include "keyboard/colour.h"

#include <array>
#include <cstddef>
#include <string>

namespace klanglupe {

// The colours of the chord dictionary's marks, one a group of chord tones, which its legend and
// the help list. Root, third, fifth and seventh keep the main window's colours; the tones the
// main window never shows (second, fourth, sixth and ninth) share one colour of their own.
struct ToneColour {
    Rgb colour;
    const char* name; // German, UTF-8: "rot"
    // The tones it marks; the places after the last stay at the root.
    std::array<ToneRole, 4> roles;
    std::size_t roleCount;
};

inline constexpr Rgb AddedToneOrange{255, 150, 0};

inline constexpr std::array ToneColours{
    ToneColour{MarkRed, "rot", {ToneRole::Root}, 1},
    ToneColour{MarkBlue, "blau", {ToneRole::Third, ToneRole::Fifth}, 2},
    ToneColour{SeventhGreen, "grün", {ToneRole::Seventh}, 1},
    ToneColour{AddedToneOrange,
               "orange",
               {ToneRole::Second, ToneRole::Fourth, ToneRole::Sixth, ToneRole::Ninth},
               4},
};

// The tones a colour marks as the legend says them: "Terz und Quinte", "Sekunde, Quarte, Sexte,
// None"; English "third and fifth".
[[nodiscard]] inline std::string toneColourLegend(const ToneColour& colour, NoteLanguage language) {
    std::string legend;
    for (std::size_t i = 0; i < colour.roleCount; ++i) {
        if (i > 0) {
            legend += colour.roleCount == 2
                          ? (language == NoteLanguage::English ? " and " : " und ")
                          : ", ";
        }
        legend += toneRoleName(colour.roles[i], language);
    }
    return legend;
}

[[nodiscard]] constexpr Rgb colourOfRole(ToneRole role) {
    switch (role) {
    case ToneRole::Root:
        return MarkRed;
    case ToneRole::Third:
    case ToneRole::Fifth:
        return MarkBlue;
    case ToneRole::Seventh:
        return SeventhGreen;
    case ToneRole::Second:
    case ToneRole::Fourth:
    case ToneRole::Sixth:
    case ToneRole::Ninth:
        break;
    }
    return AddedToneOrange;
}

} // namespace klanglupe
