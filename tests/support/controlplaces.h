// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/gadgetnumber.h"

#include <algorithm>
#include <array>

namespace klanglupe::test {

// A control as the window shows it after start-up: its number, its text and its place in the
// client area.
struct ControlPlace {
    gadget::GadgetNumber number;
    const char* text;
    int left;
    int top;
    int width;
    int height;
};

// Every control in creation order; the picture with the keyboard picture's own size.
inline constexpr std::array<ControlPlace, 28> ControlPlaces{{
    {1, "Cis/Des", 75, 30, 75, 70},
    {2, "Dis/Es", 150, 30, 75, 70},
    {3, "Fis/Ges", 300, 30, 75, 70},
    {4, "Gis/As", 375, 30, 75, 70},
    {11, "Ais/Bb", 450, 30, 75, 70},
    {5, "C", 40, 100, 75, 70},
    {6, "D", 115, 100, 75, 70},
    {7, "E", 190, 100, 75, 70},
    {8, "F", 265, 100, 75, 70},
    {9, "G", 340, 100, 75, 70},
    {10, "A", 415, 100, 75, 70},
    {12, "H", 490, 100, 75, 70},
    {13, "Grundakkord", 590, 55, 80, 30},
    {14, "1.Umkehrung", 590, 95, 80, 30},
    {15, "2.Umkehrung", 590, 135, 80, 30},
    {16, "3.Umkehrung", 590, 210, 80, 30},
    {19, "Sept", 590, 180, 80, 20},
    {21, "", 580, 170, 100, 80},
    {20, "Moll", 590, 20, 80, 20},
    {23, "", 580, 10, 100, 35},
    {17, "7", 590, 260, 80, 30},
    {18, "maj7", 590, 290, 80, 30},
    {22, "", 580, 250, 100, 80},
    {24, "", 0, 330, 500, 160},
    {25, "", 250, 240, 200, 80},
    {26, "", 10, 240, 200, 80},
    {27, "Grundton", 570, 365, 200, 30},
    {28, "Septieme", 570, 403, 200, 30},
}};

// The row of control n; a number without a control gets an empty row of number 0.
inline const ControlPlace& placeOf(gadget::GadgetNumber n) {
    static constexpr ControlPlace NoControl{0, "", 0, 0, 0, 0};
    const auto* row = std::find_if(ControlPlaces.begin(), ControlPlaces.end(),
                                   [n](const ControlPlace& place) { return place.number == n; });
    return row != ControlPlaces.end() ? *row : NoControl;
}

} // namespace klanglupe::test
