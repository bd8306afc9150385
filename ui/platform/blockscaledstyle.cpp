// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/blockscaledstyle.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace klanglupe::platform {

namespace {

// The painter device's pixel ratio when it is a whole number above 1, else 0.
int wholeRatio(const QPainter* painter) {
    const QPaintDevice* device = painter->device();
    if (device == nullptr) {
        return 0;
    }
    const qreal ratio = device->devicePixelRatio();
    const auto whole = static_cast<int>(std::lround(ratio));
    return whole > 1 && std::abs(ratio - whole) < 1e-6 ? whole : 0;
}

// Draws with `draw` into an image of the option's rectangle at ratio 1, then puts that image
// onto the painter, each pixel as a sharp block.
template <class Draw> void drawEnlarged(const QStyleOption* option, QPainter* painter, Draw draw) {
    const QRect area = option->rect;
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return;
    }
    image.fill(Qt::transparent);
    {
        QPainter unscaled(&image);
        unscaled.setPen(painter->pen());
        unscaled.setBrush(painter->brush());
        unscaled.setFont(painter->font());
        unscaled.setRenderHints(painter->renderHints());
        // Patterns such as the dither of a pressed button keep their phase.
        unscaled.setBrushOrigin(painter->brushOrigin() - area.topLeft());
        unscaled.translate(-area.topLeft());
        draw(&unscaled);
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(area, image);
    painter->restore();
}

} // namespace

BlockScaledStyle::BlockScaledStyle(QStyle* base) : QProxyStyle(base) {}

void BlockScaledStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (option == nullptr || option->rect.isEmpty() || wholeRatio(painter) == 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    drawEnlarged(option, painter, [&](QPainter* unscaled) {
        QProxyStyle::drawPrimitive(element, option, unscaled, widget);
    });
}

void BlockScaledStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    // The sunken edge of a frame is drawn here, not as a primitive.
    if (element != CE_ShapedFrame || option == nullptr || option->rect.isEmpty() ||
        wholeRatio(painter) == 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    drawEnlarged(option, painter, [&](QPainter* unscaled) {
        QProxyStyle::drawControl(element, option, unscaled, widget);
    });
}

} // namespace klanglupe::platform
