// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windowsurface.h"

#include "keyboard/discspan.h"
#include "ui/platform/picturecontrol.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace klanglupe::platform {

namespace {

constexpr bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The child control drawn last, over all the others. A window of its own among the children (a
// dialog the window owns) is drawn apart and has no place in the stacking order.
QWidget* topmostChild(const QWidget& parent) {
    const QObjectList& children = parent.children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto* widget = qobject_cast<QWidget*>(*it); widget != nullptr && !widget->isWindow()) {
            return widget;
        }
    }
    return nullptr;
}

// A transparent image of premultiplied pixels, which are all zero: taken zeroed from the system,
// whose untouched pages cost neither the time to fill them nor memory until circles land there.
QImage transparentImage(int width, int height) {
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4) {
        return {};
    }
    const auto bytesPerLine = static_cast<qsizetype>(width) * 4;
    void* pixels =
        std::calloc(static_cast<std::size_t>(bytesPerLine), static_cast<std::size_t>(height));
    if (pixels == nullptr) {
        return {};
    }
    QImage image(
        static_cast<uchar*>(pixels), width, height, bytesPerLine,
        QImage::Format_ARGB32_Premultiplied, [](void* memory) { std::free(memory); }, pixels);
    if (image.isNull()) {
        std::free(pixels);
    }
    return image;
}

} // namespace

WindowSurface::WindowSurface(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, window->width(), window->height());
    fitImage();
    show();
    raise();
}

int WindowSurface::scale() const {
    return std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
}

bool WindowSurface::isFractional() const {
    const qreal ratio = devicePixelRatioF();
    return ratio > 1 && std::abs(ratio - std::round(ratio)) >= 1e-6;
}

void WindowSurface::fitImage() {
    // At a ratio that is not whole the image has the window's own device pixels.
    const qreal ratio = isFractional() ? devicePixelRatioF() : scale();
    const auto deviceWidth = static_cast<int>(std::ceil(width() * ratio - 1e-6));
    const auto deviceHeight = static_cast<int>(std::ceil(height() * ratio - 1e-6));
    if (!image_.isNull() && image_.width() == deviceWidth && image_.height() == deviceHeight &&
        image_.devicePixelRatio() == ratio) {
        return;
    }
    image_ = transparentImage(deviceWidth, deviceHeight);
    image_.setDevicePixelRatio(ratio);
    drawn_ = QRegion();
}

QPoint WindowSurface::deviceCentre(QPoint centre) const {
    const qreal ratio = devicePixelRatioF();
    // A circle on a crisp picture sits where the picture shows the point it stands on.
    for (QObject* child : parentWidget()->children()) {
        auto* picture = qobject_cast<PictureControl*>(child);
        if (picture == nullptr || !picture->geometry().contains(centre)) {
            continue;
        }
        if (const auto inPicture = picture->crispDevicePoint(centre - picture->pos())) {
            return QPoint(static_cast<int>(std::lround(picture->x() * ratio)),
                          static_cast<int>(std::lround(picture->y() * ratio))) +
                   *inPicture;
        }
    }
    return {static_cast<int>(std::lround(centre.x() * ratio)),
            static_cast<int>(std::lround(centre.y() * ratio))};
}

bool WindowSurface::beginDrawing() {
    endDrawing();
    fitImage();
    drawing_ = !image_.isNull();
    return drawing_;
}

void WindowSurface::endDrawing() {
    drawing_ = false;
}

void WindowSurface::drawFilledCircle(int centreX, int centreY, int radius, Rgb colour) {
    if (!drawing_) {
        return;
    }
    // Device pixels; a circle whose device coordinates leave the int range is not drawn.
    const int s = scale();
    std::int64_t deviceX = std::int64_t{centreX} * s;
    std::int64_t deviceY = std::int64_t{centreY} * s;
    std::int64_t deviceR = std::int64_t{radius} * s;
    const bool fractional = isFractional();
    if (fractional) {
        constexpr int Reach = 1 << 20; // far beyond any window, well inside the int range
        if (std::abs(centreX) > Reach || std::abs(centreY) > Reach || radius > Reach) {
            return;
        }
        const QPoint device = deviceCentre(QPoint(centreX, centreY));
        deviceX = device.x();
        deviceY = device.y();
        deviceR = std::lround(radius * devicePixelRatioF());
    }
    if (radius <= 0 || !fitsInt(deviceX) || !fitsInt(deviceY) || !fitsInt(deviceR)) {
        return;
    }
    const auto cx = static_cast<int>(deviceX);
    const auto cy = static_cast<int>(deviceY);
    const auto r = static_cast<int>(deviceR);
    const QRgb pixel = qRgb(std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
                            std::clamp(colour.blue, 0, 255));
    const std::int64_t firstRow = std::max<std::int64_t>(0, std::int64_t{cy} - r);
    const std::int64_t lastRow =
        std::min<std::int64_t>(image_.height() - 1, std::int64_t{cy} + r - 1);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const auto span = discSpan(cx, cy, r, static_cast<int>(row));
        if (!span) {
            continue;
        }
        const auto left = static_cast<int>(std::max<std::int64_t>(0, span->left));
        const auto right =
            static_cast<int>(std::min<std::int64_t>(image_.width() - 1, span->right));
        if (left > right) {
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(row)));
        std::fill(line + left, line + right + 1, pixel);
    }
    // Repaint the part of the disc's square that lies on the surface.
    const auto clampX = [this](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, 0, width()));
    };
    const auto clampY = [this](std::int64_t y) {
        return static_cast<int>(std::clamp<std::int64_t>(y, 0, height()));
    };
    QRect square(
        QPoint(clampX(std::int64_t{centreX} - radius), clampY(std::int64_t{centreY} - radius)),
        QPoint(clampX(std::int64_t{centreX} + radius) - 1,
               clampY(std::int64_t{centreY} + radius) - 1));
    if (fractional) {
        // The logical pixels that hold the disc's device square.
        const qreal ratio = devicePixelRatioF();
        const auto logical = [ratio](int device, bool up) {
            return static_cast<std::int64_t>(up ? std::ceil(device / ratio)
                                                : std::floor(device / ratio));
        };
        square =
            QRect(QPoint(clampX(logical(cx - r, false)), clampY(logical(cy - r, false))),
                  QPoint(clampX(logical(cx + r, true)) - 1, clampY(logical(cy + r, true)) - 1));
    }
    if (!square.isEmpty()) {
        drawn_ += square;
        update(square);
    }
}

void WindowSurface::clearArea(const QRect& area) {
    // Where no circle has been drawn the image is transparent already.
    const QRegion circles = drawn_ & area.intersected(rect());
    if (circles.isEmpty()) {
        return;
    }
    if (isFractional()) {
        clearDevicePixels(circles);
        drawn_ -= circles;
        update(circles);
        return;
    }
    // The painter maps the logical rectangles onto the image's device pixels.
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& square : circles) {
        painter.fillRect(square, Qt::transparent);
    }
    painter.end();
    drawn_ -= circles;
    update(circles);
}

void WindowSurface::clearDevicePixels(const QRegion& area) {
    const qreal ratio = image_.devicePixelRatio();
    const QRect all(QPoint(0, 0), image_.size());
    for (const QRect& logical : area) {
        // Every device pixel the logical rectangle touches.
        const QRect device =
            QRect(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                         static_cast<int>(std::floor(logical.top() * ratio))),
                  QPoint(static_cast<int>(std::ceil((logical.right() + 1) * ratio)) - 1,
                         static_cast<int>(std::ceil((logical.bottom() + 1) * ratio)) - 1))
                .intersected(all);
        for (int y = device.top(); y <= device.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + device.left(), line + device.right() + 1, QRgb{0});
        }
    }
}

void WindowSurface::keepOnTop() {
    // Raising the surface would repaint all of it, and with it the whole window and every
    // control, on each creation; a control put under it repaints only its own area.
    while (QWidget* top = topmostChild(*parentWidget())) {
        if (top == this) {
            break;
        }
        top->stackUnder(this);
    }
}

void WindowSurface::paintEvent(QPaintEvent* event) {
    // Blending the transparent rest of the image would only cost time.
    const QRegion circles = event->region() & drawn_;
    if (circles.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(circles);
    painter.drawImage(QPoint(0, 0), image_);
}

} // namespace klanglupe::platform
