#pragma once

#include "keyboard/colour.h"
#include "ui/platform/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "rgb(" << c.red << "," << c.green << "," << c.blue << ")";
}

} // namespace klanglupe

namespace klanglupe::test {

// Names each instance of a parameterised test after its row's name.
struct RowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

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

// True when pixel (px, py) belongs to the disc of radius r around (x, y): its centre lies
// within r.
inline bool insideDisc(int x, int y, int r, int px, int py) {
    const double dx = px + 0.5 - x;
    const double dy = py + 0.5 - y;
    return dx * dx + dy * dy <= double(r) * r;
}

} // namespace klanglupe::test
