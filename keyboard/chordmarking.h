// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"
#include "chord/keytable.h"
#include "keyboard/colour.h"
#include "keyboard/drawingsurface.h"

namespace klanglupe {

// The radius in pixels of the chord's circles.
inline constexpr int MarkRadius = 10;

inline constexpr Rgb MarkBlue{0, 100, 255};
inline constexpr Rgb MarkRed{255, 0, 0};
// The seventh is always green; it is not a setting.
inline constexpr Rgb SeventhGreen{0, 255, 0};

// The colour of each chord role's circle. All blue until the root is made red for a chord.
struct MarkColours {
    Rgb rootColour = MarkBlue;
    Rgb thirdColour = MarkBlue;
    Rgb fifthColour = MarkBlue;

    friend constexpr bool operator==(const MarkColours&, const MarkColours&) = default;
};

struct MarkPoint {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const MarkPoint&, const MarkPoint&) = default;
};

// The legend: a red circle beside "Grundton" and a green one beside "Septieme", always radius 10.
inline constexpr MarkPoint RootLegendCentre{550, 370};
inline constexpr MarkPoint SeventhLegendCentre{550, 408};
inline constexpr int LegendRadius = 10;

// The centre of the circle that marks key k, in window client pixels, from rows 4 and 5 of the
// table; (0, 0) for a key outside 1..24.
[[nodiscard]] MarkPoint keyPosition(const KeyTable& table, KeyIndex key);

// One circle per chord tone: root, third and fifth in their colours, then the seventh in green
// when the chord has one.
void drawChordMarks(DrawingSurface& surface, const ChordResult& result, const KeyTable& table,
                    const MarkColours& colours, int radius);

void drawLegend(DrawingSurface& surface);

} // namespace klanglupe
