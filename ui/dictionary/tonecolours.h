#pragma once

#include "chord/chordkinds.h"
#include "keyboard/colour.h"

#include <array>

namespace klanglupe {

// The colours of the dictionary's marks, one a group of chord tones. Root, third, fifth and
// seventh keep the main window's colours; the tones the main window never shows (second,
// fourth, sixth and ninth) share one colour of their own.
struct ToneColour {
    Rgb colour;
    const char* legend; // German, UTF-8: the legend's words for the colour
};

inline constexpr Rgb AddedToneOrange{255, 150, 0};

inline constexpr std::array ToneColours{
    ToneColour{{255, 0, 0}, "Grundton"},
    ToneColour{{0, 100, 255}, "Terz und Quinte"},
    ToneColour{{0, 255, 0}, "Septime"},
    ToneColour{AddedToneOrange, "Sekunde, Quarte, Sexte, None"},
};

[[nodiscard]] constexpr Rgb colourOfRole(ToneRole role) {
    switch (role) {
    case ToneRole::Root:
        return ToneColours[0].colour;
    case ToneRole::Third:
    case ToneRole::Fifth:
        return ToneColours[1].colour;
    case ToneRole::Seventh:
        return ToneColours[2].colour;
    case ToneRole::Second:
    case ToneRole::Fourth:
    case ToneRole::Sixth:
    case ToneRole::Ninth:
        break;
    }
    return AddedToneOrange;
}

} // namespace klanglupe
