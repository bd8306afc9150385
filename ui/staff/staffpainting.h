// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/stafflayout.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace klanglupe {

// Where a layout is drawn on a device: the point its (0, 0) lies at and the device's units a
// staff space takes, and the device's pixels a unit (its pixel ratio; a printer's 1).
struct StaffPlacement {
    double space = 0.0;
    QPointF origin;
    double ratio = 1.0;
};

// The layout in box: its room and whatever the chord needs beyond it, at most space units a staff
// space and smaller where the box is too small, in its middle; on whole device pixels, so that
// the lines keep their distances.
[[nodiscard]] StaffPlacement fitStaff(const StaffLayout& layout, const QRectF& box, double space,
                                      double ratio, const InkBounds& room = StaffRoom);

// The colours a staff is drawn in: everything in ink, the notes of one measure (none: -1) in
// highlight, as the step of a progression being played.
struct StaffInk {
    QColor ink;
    int highlightedMeasure = -1;
    QColor highlight;
};

// Draws the grand staff's layout in ink with the music font: the rules on whole device pixels, so
// that they are as sharp at every scale, the glyphs of one size in one run. Only what meets
// dirty is drawn; all of it when dirty is null. The widget and the printed sheet both draw so.
void paintStaff(QPainter& painter, const StaffLayout& layout, const StaffPlacement& at,
                const StaffInk& ink, const QRectF& dirty = {});

} // namespace klanglupe
