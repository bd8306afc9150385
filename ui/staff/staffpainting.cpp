// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/staff/staffpainting.h"

#include "ui/staff/musicfont.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace klanglupe {

namespace {

// A rule on device pixels: its thickness a whole number of them, at least one, so that it is
// as sharp at every scale.
QRectF snappedRule(const Rule& rule, const StaffPlacement& at) {
    // Snaps only the rule's thickness; its length keeps its exact ends. A rule 0.13 spaces thick
    // at 8 units a space and a ratio of 1.5 comes to 1.56 pixels, so 2 are drawn.
    const double ratio = at.ratio;
    const double thickness = std::max(1.0, std::round(rule.thickness * at.space * ratio));
    const QPointF from = at.origin + QPointF(rule.x1, rule.y1) * at.space;
    const QPointF to = at.origin + QPointF(rule.x2, rule.y2) * at.space;
    if (rule.y1 == rule.y2) {
        // Rounded in pixels, then taken back to units: at y = 10.3, ratio 2 and 2 pixels thick,
        // 20.6 - 1 rounds to 20, so the rule runs from 10 to 11.
        const double top = std::round(from.y() * ratio - thickness / 2.0) / ratio;
        return {QPointF(from.x(), top), QPointF(to.x(), top + thickness / ratio)};
    }
    // Every rule that is not level is taken as upright at x1; x2 is not read.
    const double left = std::round(from.x() * ratio - thickness / 2.0) / ratio;
    return {QPointF(left, from.y()), QPointF(left + thickness / ratio, to.y())};
}

} // namespace

StaffPlacement fitStaff(const StaffLayout& layout, const QRectF& box, double space, double ratio,
                        const InkBounds& staffRoom) {
    const QRectF room(QPointF(staffRoom.left, staffRoom.top),
                      QPointF(staffRoom.right, staffRoom.bottom));
    const QRectF ink = room.united(QRectF(QPointF(layout.bounds.left, layout.bounds.top),
                                          QPointF(layout.bounds.right, layout.bounds.bottom)));
    double fitted = std::min({space, box.width() / ink.width(), box.height() / ink.height()});
    // Down to whole pixels, so that rounding never outgrows the box: 9.7 units at a ratio of 1.5
    // are 14.55 pixels, so 14, or 9.33 units. One pixel is the least, even where the box is too
    // small for it.
    fitted = std::max(1.0, std::floor(fitted * ratio)) / ratio;
    // The layout's (0, 0) need not be its middle, so the ink's scaled centre is taken off the
    // box's.
    const QPointF centre = box.center() - ink.center() * fitted;
    return {fitted, QPointF(std::round(centre.x() * ratio), std::round(centre.y() * ratio)) / ratio,
            ratio};
}

void paintStaff(QPainter& painter, const StaffLayout& layout, const StaffPlacement& at,
                const StaffInk& ink, const QRectF& dirty) {
    const auto inDirty = [&](const InkBounds& box) {
        return dirty.isNull() ||
               dirty.intersects(QRectF(at.origin + QPointF(box.left, box.top) * at.space,
                                       at.origin + QPointF(box.right, box.bottom) * at.space));
    };

    for (const auto* rules : {&layout.staffLines, &layout.ledgerLines, &layout.barLines}) {
        for (const Rule& rule : *rules) {
            if (inDirty(inkOf(rule))) {
                painter.fillRect(snappedRule(rule, at), ink.ink);
            }
        }
    }

    // Without the font the staff is left with its rules alone, which are drawn by now.
    const QRawFont font = musicFont(at.space);
    if (!font.isValid()) {
        return;
    }
    painter.setPen(ink.ink);
    const auto& indexes = musicGlyphIndexes();
    // The glyphs at the staff's size in one run; the scaled ones (the brace) each in its own;
    // the highlighted measure's notes in a run of their colour.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QList<quint32> highlightedGlyphs;
    QList<QPointF> highlightedPositions;
    for (const PlacedGlyph& placed : layout.glyphs) {
        if (!inDirty(inkOf(placed))) {
            continue;
        }
        const quint32 index = indexes[static_cast<std::size_t>(placed.glyph)];
        const QPointF position = at.origin + QPointF(placed.x, placed.y) * at.space;
        // Asked before the scale, so a highlighted note goes into the run at the staff's size. A
        // glyph with a negative note stays in ink even in the highlighted measure.
        if (placed.note >= 0 && placed.measure == ink.highlightedMeasure) {
            highlightedGlyphs.push_back(index);
            highlightedPositions.push_back(position);
            continue;
        }
        if (placed.scale == 1.0) {
            glyphs.push_back(index);
            positions.push_back(position);
            continue;
        }
        QGlyphRun scaled;
        scaled.setRawFont(musicFont(at.space * placed.scale));
        scaled.setGlyphIndexes({index});
        // The glyph sits at the run's own zero point, as drawGlyphRun adds position; the runs
        // below hold full positions and are drawn at zero instead.
        scaled.setPositions({QPointF()});
        painter.drawGlyphRun(position, scaled);
    }
    const auto drawRun = [&](const QList<quint32>& indexesOfRun, const QList<QPointF>& places) {
        if (indexesOfRun.isEmpty()) {
            return;
        }
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(indexesOfRun);
        run.setPositions(places);
        painter.drawGlyphRun(QPointF(), run);
    };
    drawRun(glyphs, positions);
    // Last, since the pen's colour holds for a whole run; the painter keeps this pen afterwards.
    if (!highlightedGlyphs.isEmpty()) {
        painter.setPen(ink.highlight);
        drawRun(highlightedGlyphs, highlightedPositions);
    }
}

} // namespace klanglupe
