// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"
#include "tests/support/controlplaces.h"
#include "tests/support/disc.h"
#include "tests/support/rgbprint.h"
#include "tests/support/rowname.h"
#include "ui/platform/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe::test {

// Where control n stands after start-up, as a rectangle of the client area.
inline QRect placeRect(gadget::GadgetNumber n) {
    const ControlPlace& place = placeOf(n);
    return {place.left, place.top, place.width, place.height};
}

// The window's client area as it is on the screen.
inline QImage grabClient(const platform::Window& window) {
    return window.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline Rgb colourAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

inline Rgb toRgb(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// A click at a point of the client area, delivered to the window as the window system delivers
// it, so that Qt finds the control under the point.
inline void clickAt(const platform::Window& window, QPoint point,
                    Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window.widget()->windowHandle(), button, Qt::NoModifier, point);
}

// Lets Qt delete what was handed to it for later deletion.
inline void deleteRetiredWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records the numbers of the control events a window reports, in order.
struct EventLog {
    explicit EventLog(platform::Window& window) {
        window.setControlEventHandler([this](int number) { numbers.push_back(number); });
    }
    std::vector<int> numbers;
};

} // namespace klanglupe::test
