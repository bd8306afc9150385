// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/chordmarking.h"

#include "chord/decimalvalue.h"

namespace klanglupe {

// The table stores coordinates as text, so both cells of the key are parsed again on each call.
MarkPoint keyPosition(const KeyTable& table, KeyIndex key) {
    return {decimalValue(keyText(table, MarkXRow, key)),
            decimalValue(keyText(table, MarkYRow, key))};
}

void drawChordMarks(DrawingSurface& surface, const ChordResult& result, const KeyTable& table,
                    const MarkColours& colours, int radius) {
    // Positions first, then one drawing for all circles.
    const MarkPoint root = keyPosition(table, result.rootKey);
    const MarkPoint third = keyPosition(table, result.thirdKey);
    const MarkPoint fifth = keyPosition(table, result.fifthKey);
    // Without a seventh this stays (0, 0), a placeholder that is not drawn because hasSeventh is
    // tested again below.
    const MarkPoint seventh =
        result.hasSeventh ? keyPosition(table, result.seventhKey) : MarkPoint{};

    surface.beginDrawing();
    surface.drawFilledCircle(root.x, root.y, radius, colours.rootColour);
    surface.drawFilledCircle(third.x, third.y, radius, colours.thirdColour);
    surface.drawFilledCircle(fifth.x, fifth.y, radius, colours.fifthColour);
    if (result.hasSeventh) {
        // MarkColours has no field for the seventh, so its colour is the constant that the legend
        // uses too.
        surface.drawFilledCircle(seventh.x, seventh.y, radius, SeventhGreen);
    }
    surface.endDrawing();
}

// Takes no colours or radius: the root's legend circle is red even while MarkColours still has its
// default blue root.
void drawLegend(DrawingSurface& surface) {
    surface.beginDrawing();
    surface.drawFilledCircle(RootLegendCentre.x, RootLegendCentre.y, LegendRadius, MarkRed);
    surface.drawFilledCircle(SeventhLegendCentre.x, SeventhLegendCentre.y, LegendRadius,
                             SeventhGreen);
    surface.endDrawing();
}

} // namespace klanglupe
