// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"

namespace klanglupe {

// Immediate drawing onto a window's client area, in client pixels.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Ends any drawing still in progress, then starts one. False when no surface can be had;
    // circles drawn until endDrawing() are then skipped.
    virtual bool beginDrawing() = 0;
    // The opaque, unsmoothed disc inscribed in the square (x - r, y - r) .. (x + r, y + r), the
    // square's right column and bottom row excluded.
    virtual void drawFilledCircle(int centreX, int centreY, int radius, Rgb colour) = 0;
    virtual void endDrawing() = 0;
};

} // namespace klanglupe
