// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/crispgrid.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>
#include <span>

namespace klanglupe::platform {

// Shows an image unscaled at its top-left corner and reports mouse clicks: a left or right click,
// a double click, and the start of a drag with the left button held down. At a whole device pixel
// ratio every image pixel is a sharp block; at any other ratio an image with structure rows is
// enlarged through its crisp grid (made once per ratio), so its lines keep one width.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    // Takes the image's size, or keeps `askedSize` when the image is null.
    PictureControl(QWidget* parent, const QImage& image, QSize askedSize,
                   std::span<const int> structureRows = {});

    // Shows image as a new picture control would, sized the same way, with no mouse gesture under
    // way; the control stays where it is on the screen, in the stacking and among the children.
    void reset(const QImage& image, QSize askedSize, std::span<const int> structureRows = {});

    // Where the image's point (x, y), a corner between its pixels, lies in the control's device
    // pixels at the ratio it is shown at; none when the image is shown as a plain enlargement.
    [[nodiscard]] std::optional<QPoint> crispDevicePoint(QPoint point);

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The crisp grid and enlargement at this ratio, made on first use; null when there is none.
    const CrispGrid* crispAt(qreal ratio);

    QImage image_; // shared with the image object, never copied pixel by pixel
    std::span<const int> structureRows_;
    qreal crispRatio_ = 0; // the ratio the grid and the enlargement below were made for
    CrispGrid crispGrid_;
    QImage crispImage_;
    QPoint pressPosition_;
    bool leftHeld_ = false;
    bool dragging_ = false;
    bool afterDoubleClick_ = false;
};

} // namespace klanglupe::platform
