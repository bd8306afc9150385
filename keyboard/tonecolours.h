#pragma once

#include "chord/chordkinds.h"
#include "keyboard/chordmarking.h"
#include "keyboard/colour.h"

#include <array>

namespace klanglupe {

// The colours of the chord dictionary's marks, one a group of chord tones, which its legend and
// the help list. Root, third, fifth and seventh keep the main window's colours; the tones the
// main window never shows (second, fourth, sixth and ninth) share one colour of their own.
struct ToneColour {
    Rgb colour;
    const char* name;    // German, UTF-8: "rot"
    const char* legend;  // German, UTF-8: the tones it marks, as the legend says them
    const char* english; // the same in English
};

inline constexpr Rgb AddedToneOrange{255, 150, 0};

inline constexpr std::array ToneColours{
    ToneColour{MarkRed, "rot", "Grundton", "root"},
    ToneColour{MarkBlue, "blau", "Terz und Quinte", "third and fifth"},
    ToneColour{SeventhGreen, "grün", "Septime", "seventh"},
    ToneColour{AddedToneOrange, "orange", "Sekunde, Quarte, Sexte, None",
               "second, fourth, sixth, ninth"},
};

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
