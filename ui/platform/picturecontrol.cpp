// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/picturecontrol.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace klanglupe::platform {

namespace {

// Paints an image and reports clicks, drags and double clicks on it through one signal,
// activated(). At a fractional device pixel ratio crispAt() builds an enlargement once and keeps
// it until the picture, its structure rows or the ratio change; painting and crispDevicePoint()
// share it. The mouse handlers pass flags from press to release so that a gesture already reported
// is not reported again at its end, and they allow for reset() running inside the signal.
bool isWhole(qreal ratio) {
    return std::abs(ratio - std::round(ratio)) < 1e-6;
}

} // namespace

PictureControl::PictureControl(QWidget* parent, const QImage& image, QSize askedSize,
                               std::span<const int> structureRows)
    : QWidget(parent), image_(image), structureRows_(structureRows) {
    setFocusPolicy(Qt::NoFocus);
    resize(image_.isNull() ? askedSize : image_.size());
}

void PictureControl::reset(const QImage& image, QSize askedSize,
                           std::span<const int> structureRows) {
    // The same picture keeps its enlargement: a control event costs no new one.
    if (image.cacheKey() != image_.cacheKey() || structureRows.data() != structureRows_.data() ||
        structureRows.size() != structureRows_.size()) {
        // crispAt() works only with ratios of 1 and above, so 0 never matches and forces a
        // rebuild.
        crispRatio_ = 0;
        crispGrid_ = {};
        crispImage_ = QImage();
    }
    image_ = image;
    structureRows_ = structureRows;
    pressPosition_ = QPoint();
    // Forgets a gesture in progress; handlers that emit activated() therefore set their flags
    // again afterwards.
    leftHeld_ = false;
    dragging_ = false;
    afterDoubleClick_ = false;
    resize(image_.isNull() ? askedSize : image_.size());
    update();
}

void PictureControl::paintEvent(QPaintEvent* /*event*/) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    // At a device pixel ratio above 1 the image is enlarged: every pixel becomes a sharp block,
    // never a blur of its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = painter.device()->devicePixelRatio();
    if (!isWhole(ratio) && crispAt(ratio) != nullptr) {
        painter.drawImage(QPoint(0, 0), crispImage_);
        return;
    }
    painter.drawImage(QPoint(0, 0), image_);
}

const CrispGrid* PictureControl::crispAt(qreal ratio) {
    // The pixels are read below as 32-bit words, hence the format check.
    if (structureRows_.empty() || isWhole(ratio) || ratio < 1 ||
        image_.format() != QImage::Format_RGB32) {
        return nullptr;
    }
    if (crispRatio_ != ratio) {
        // Noted before the attempt, so that a grid that comes out empty is not computed again at
        // every paint.
        crispRatio_ = ratio;
        const PixelView picture{reinterpret_cast<const std::uint32_t*>(image_.constBits()),
                                image_.width(), image_.height(), image_.bytesPerLine() / 4};
        crispGrid_ = crispGrid(picture, structureRows_, ratio);
        crispImage_ = QImage();
        if (!crispGrid_.isEmpty()) {
            // The last grid entries are the far edges, and so the size of the enlargement in
            // device pixels.
            QImage enlarged(crispGrid_.columns.back(), crispGrid_.rows.back(),
                            QImage::Format_RGB32);
            if (!enlarged.isNull()) {
                enlargeThroughGrid(picture, crispGrid_,
                                   reinterpret_cast<std::uint32_t*>(enlarged.bits()),
                                   enlarged.bytesPerLine() / 4);
                // Makes the painter draw it at its logical size: 150 device pixels at a ratio of
                // 1.5 cover 100.
                enlarged.setDevicePixelRatio(ratio);
                crispImage_ = enlarged;
            }
        }
    }
    return crispImage_.isNull() ? nullptr : &crispGrid_;
}

// Looks the point up in the grid that painting uses, so both agree on where an image pixel begins.
// Without an enlargement, or outside the grid, there is no answer.
std::optional<QPoint> PictureControl::crispDevicePoint(QPoint point) {
    const CrispGrid* grid = crispAt(devicePixelRatioF());
    if (grid == nullptr || point.x() < 0 || point.y() < 0 ||
        static_cast<std::size_t>(point.x()) >= grid->columns.size() ||
        static_cast<std::size_t>(point.y()) >= grid->rows.size()) {
        return std::nullopt;
    }
    return QPoint(grid->columns[static_cast<std::size_t>(point.x())],
                  grid->rows[static_cast<std::size_t>(point.y())]);
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    afterDoubleClick_ = false;
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        dragging_ = false;
        pressPosition_ = event->position().toPoint();
    }
    event->accept();
}

void PictureControl::mouseMoveEvent(QMouseEvent* event) {
    if (!leftHeld_ || dragging_) {
        return;
    }
    const QPoint moved = event->position().toPoint() - pressPosition_;
    // Horizontal and vertical travel are added: 6 right and 4 down count as 10.
    if (moved.manhattanLength() >= QApplication::startDragDistance()) {
        Q_EMIT activated();
        // After the report, which may reset this control: the drag it told of still ends with
        // the release of this button.
        leftHeld_ = true;
        dragging_ = true;
    }
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the flags are cleared below.
    const bool wasDrag = event->button() == Qt::LeftButton && dragging_;
    if (event->button() == Qt::LeftButton) {
        leftHeld_ = false;
        dragging_ = false;
    }
    // A drag has been reported when it started; the release that ends a double click belongs to it.
    const bool reported = wasDrag || afterDoubleClick_;
    afterDoubleClick_ = false;
    if (!reported && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        Q_EMIT activated();
    }
}

// Qt sends this in place of the second press, so a double click reports twice: at the first
// release and here. leftHeld_ stays false, so moving before the final release starts no drag.
void PictureControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        Q_EMIT activated();
        afterDoubleClick_ = true; // after the report, which may reset this control
    }
}

} // namespace klanglupe::platform
