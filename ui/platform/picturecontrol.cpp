#include "ui/platform/picturecontrol.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace klanglupe::platform {

PictureControl::PictureControl(QWidget* parent, const QImage& image, QSize askedSize)
    : QWidget(parent), image_(image) {
    setFocusPolicy(Qt::NoFocus);
    resize(image_.isNull() ? askedSize : image_.size());
}

void PictureControl::reset(const QImage& image, QSize askedSize) {
    image_ = image;
    pressPosition_ = QPoint();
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
    painter.drawImage(QPoint(0, 0), image_);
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
    if (moved.manhattanLength() >= QApplication::startDragDistance()) {
        Q_EMIT activated();
        // After the report, which may reset this control: the drag it told of still ends with
        // the release of this button.
        leftHeld_ = true;
        dragging_ = true;
    }
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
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

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        Q_EMIT activated();
        afterDoubleClick_ = true; // after the report, which may reset this control
    }
}

} // namespace klanglupe::platform
