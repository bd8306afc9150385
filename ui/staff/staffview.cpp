// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/staff/staffview.h"

#include "notation/helmholtzname.h"
#include "ui/staff/staffpainting.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace klanglupe {

namespace {

// A staff space is this share of a line of the widget's text: the staff's five lines as tall
// as about two lines of text.
constexpr double StaffSpacePerTextLine = 0.5;

// Where room is short (a large font beside a keyboard that keeps its width), the staff is
// drawn down to this share of the size its font asks for.
constexpr double SmallestShare = 0.7;

QRectF toRect(const InkBounds& b) {
    return {QPointF(b.left, b.top), QPointF(b.right, b.bottom)};
}

// The room's size in pixels at a staff space of space pixels.
QSize roomAt(const InkBounds& bounds, double space) {
    const QRectF room = toRect(bounds);
    return {static_cast<int>(std::ceil(room.width() * space)),
            static_cast<int>(std::ceil(room.height() * space))};
}

// A screen reader takes the staff for a picture (its name says what it shows), not for a plain
// area of the window.
QAccessibleInterface* staffAccessible(const QString& /*className*/, QObject* object) {
    auto* staff = dynamic_cast<StaffView*>(object);
    return staff != nullptr ? new QAccessibleWidget(staff, QAccessible::Graphic) : nullptr;
}

} // namespace

StaffView::StaffView(QWidget* parent) : QWidget(parent), room_(StaffRoom) {
    [[maybe_unused]] static const bool accessibleAsGraphic = [] {
        QAccessible::installFactory(staffAccessible);
        return true;
    }();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    layout_ = layoutGrandStaff({}, key_, room_.right);
    refreshName();
}

void StaffView::setPitches(std::vector<StaffPitch> pitches, StaffKey key) {
    if (pitches == pitches_ && key.fifths == key_.fifths && measures_.empty()) {
        return;
    }
    pitches_ = std::move(pitches);
    key_ = key;
    const bool hadMeasures = !measures_.empty();
    measures_.clear();
    highlighted_ = -1;
    const InkBounds before = layout_.chordBounds;
    const QRectF inkBefore = toRect(room_).united(toRect(layout_.bounds));
    layout_ = layoutGrandStaff(pitches_, key_, room_.right);
    refreshName();
    // On the same staves at the same size only where the old chord was and the new one is, as
    // the keyboard repaints only its marks.
    if (!hadMeasures && toRect(room_).united(toRect(layout_.bounds)) == inkBefore) {
        update(chordArea(before).united(chordArea(layout_.chordBounds)));
    } else {
        update();
    }
}

void StaffView::setMeasures(std::vector<std::vector<StaffPitch>> measures, StaffKey key,
                            int highlighted) {
    pitches_.clear();
    for (const std::vector<StaffPitch>& measure : measures) {
        pitches_.insert(pitches_.end(), measure.begin(), measure.end());
    }
    measures_ = std::move(measures);
    key_ = key;
    highlighted_ = highlighted;
    layout_ = layoutGrandStaffMeasures(measures_, key_, room_.right);
    refreshName();
    update();
}

void StaffView::setRoomWidth(double staffSpaces) {
    room_.right = std::max(1.0, staffSpaces);
    layout_ = measures_.empty() ? layoutGrandStaff(pitches_, key_, room_.right)
                                : layoutGrandStaffMeasures(measures_, key_, room_.right);
    updateGeometry();
    update();
}

QRect StaffView::chordArea(const InkBounds& chord) const {
    // Whole pixels about it, and one more for the glyphs' smoothed edges at any ratio.
    const QRectF drawn(toWidget(chord.left, chord.top), toWidget(chord.right, chord.bottom));
    return drawn.toAlignedRect().adjusted(-2, -2, 2, 2);
}

void StaffView::setLanguage(NoteLanguage language) {
    language_ = language;
    refreshName();
}

void StaffView::refreshName() {
    std::string names;
    if (measures_.empty()) {
        names = helmholtzNames(pitches_, language_);
    }
    for (const std::vector<StaffPitch>& measure : measures_) {
        names += (names.empty() ? "" : " | ") + helmholtzNames(measure, language_);
    }
    setAccessibleName(names.empty()
                          ? QStringLiteral("Notensystem")
                          : QStringLiteral("Notensystem: ") + QString::fromStdString(names));
}

double StaffView::staffSpace() const {
    return QFontMetricsF(font()).height() * StaffSpacePerTextLine;
}

QSize StaffView::sizeHint() const {
    return roomAt(room_, staffSpace());
}

QSize StaffView::minimumSizeHint() const {
    return roomAt(room_, staffSpace() * SmallestShare);
}

StaffPlacement StaffView::placement(double ratio) const {
    return fitStaff(layout_, QRectF(rect()), staffSpace(), ratio, room_);
}

QPointF StaffView::toWidget(double x, double y, double ratio) const {
    const StaffPlacement at = placement(ratio);
    return at.origin + QPointF(x, y) * at.space;
}

double StaffView::drawnStaffSpace(double ratio) const {
    return placement(ratio).space;
}

void StaffView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    // The device's ratio, which an image rendered into has as its own.
    const double ratio = painter.device()->devicePixelRatioF();
    // What lies outside the area to paint is left out: a new chord repaints only its own area.
    paintStaff(painter, layout_, placement(ratio),
               StaffInk{palette().text().color(), highlighted_, palette().highlight().color()},
               QRectF(event->rect()).adjusted(-1, -1, 1, 1));
}

void StaffView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace klanglupe
