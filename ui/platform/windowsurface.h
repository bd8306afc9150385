// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/drawingsurface.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace klanglupe::platform {

// The window's drawing surface over its controls. Qt only paints on request, so the
// circles are kept in a transparent image of the client area that this widget, stacked above
// every control and blind to the mouse, paints over them. The image has device pixels, so circles
// stay crisp at any device pixel ratio; at one that is not whole, a circle on a crisp picture is
// centred where the picture shows its point.
class WindowSurface : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    explicit WindowSurface(QWidget* window);

    bool beginDrawing() override;
    void drawFilledCircle(int centreX, int centreY, int radius, Rgb colour) override;
    void endDrawing() override;

    // What a freshly painted control does to the circles: the area becomes transparent again.
    void clearArea(const QRect& area);
    // Keeps the surface above controls created after it.
    void keepOnTop();

    [[nodiscard]] const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int scale() const;
    // Whether the device pixel ratio is above 1 and not whole.
    [[nodiscard]] bool isFractional() const;
    void fitImage();
    // A circle's centre in device pixels at a ratio that is not whole.
    [[nodiscard]] QPoint deviceCentre(QPoint centre) const;
    void clearDevicePixels(const QRegion& area);

    QImage image_;
    QRegion drawn_; // where the image may hold circles; elsewhere it is transparent
    bool drawing_ = false;
};

} // namespace klanglupe::platform
