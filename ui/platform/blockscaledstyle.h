// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace klanglupe::platform {

// The classic style at a whole device pixel ratio above 1: every frame, bevel, box and mark is
// drawn as at ratio 1 and enlarged into blocks of device pixels, so a 2-pixel edge stays two
// pixels of the layout thick and the look keeps its proportions; text still uses every device
// pixel. At ratio 1, and at ratios that are not whole, the style draws as it always does.
class BlockScaledStyle : public QProxyStyle {
public:
    // Takes ownership of base.
    explicit BlockScaledStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace klanglupe::platform
