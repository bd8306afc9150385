#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace klanglupe::platform {

// Shows an image unscaled at its top-left corner and reports mouse clicks: a left or right click,
// a double click, and the start of a drag with the left button held down.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    // Takes the image's size, or keeps `askedSize` when the image is null.
    PictureControl(QWidget* parent, const QImage& image, QSize askedSize);

    // Shows image as a new picture control would, sized the same way, with no mouse gesture under
    // way; the control stays where it is on the screen, in the stacking and among the children.
    void reset(const QImage& image, QSize askedSize);

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_; // shared with the image object, never copied pixel by pixel
    QPoint pressPosition_;
    bool leftHeld_ = false;
    bool dragging_ = false;
    bool afterDoubleClick_ = false;
};

} // namespace klanglupe::platform
