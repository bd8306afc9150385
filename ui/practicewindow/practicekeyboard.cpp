#include "ui/practicewindow/practicekeyboard.h"

#include "keyboard/chordmarking.h"
#include "ui/platform/windowsurface.h"

#include <QPainter>

namespace klanglupe {

void ShiftedSurface::drawFilledCircle(int centreX, int centreY, int radius, Rgb colour) {
    target_.drawFilledCircle(centreX + offset_.x(), centreY + offset_.y(), radius, colour);
}

namespace {

// The picture's own size; without a picture, the size it has in the main window.
QSize pictureSize(const QImage& picture) {
    return picture.isNull() ? QSize(500, 160) : picture.size();
}

} // namespace

PracticeKeyboard::PracticeKeyboard(const QImage& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setFixedSize(pictureSize(picture_));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Klaviatur"));
    // The surface takes its parent's size when it is made.
    surface_ = new platform::WindowSurface(this);
}

void PracticeKeyboard::showMarks(const ChordResult& chord, const KeyTable& table) {
    clearMarks();
    MarkColours colours;
    colours.rootColour = MarkRed;
    ShiftedSurface shifted(*surface_, -MainWindowPictureOrigin);
    drawChordMarks(shifted, chord, table, colours, MarkRadius);
    marked_ = true;
}

void PracticeKeyboard::clearMarks() {
    surface_->clearArea(rect());
    marked_ = false;
}

void PracticeKeyboard::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (picture_.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace klanglupe
