// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/staff/staffview.h"

#include "notation/helmholtzname.h"
#include "ui/staff/musicfont.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <utility>

namespace klanglupe {

namespace {

// A staff space is this share of a line of the widget's text: the staff's five lines as tall
// as about two lines of text.
constexpr double StaffSpacePerTextLine = 0.5;

// The room kept for a chord at start, in staff spaces, whatever it holds, so that the picture
// stands still from chord to chord: most of the dictionary's chords in close position fit it (up to
// two ledger lines above the treble staff, two columns of accidentals); one that needs more is
// drawn a little smaller.
constexpr InkBounds Room{0.0, -2.6, 14.0, BassStaffTop + StaffHeight + 0.5};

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

// A rule on device pixels: its thickness a whole number of them, at least one, so that it is
// as sharp at every scale.
QRectF snappedRule(const Rule& rule, double space, QPointF origin, double ratio) {
    const double thickness = std::max(1.0, std::round(rule.thickness * space * ratio));
    const QPointF from = origin + QPointF(rule.x1, rule.y1) * space;
    const QPointF to = origin + QPointF(rule.x2, rule.y2) * space;
    if (rule.y1 == rule.y2) {
        const double top = std::round(from.y() * ratio - thickness / 2.0) / ratio;
        return {QPointF(from.x(), top), QPointF(to.x(), top + thickness / ratio)};
    }
    const double left = std::round(from.x() * ratio - thickness / 2.0) / ratio;
    return {QPointF(left, from.y()), QPointF(left + thickness / ratio, to.y())};
}

} // namespace

StaffView::StaffView(QWidget* parent) : QWidget(parent), room_(Room) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    layout_ = layoutGrandStaff({}, key_, room_.right);
    refreshName();
}

void StaffView::setPitches(std::vector<StaffPitch> pitches, KeySignature key) {
    if (pitches == pitches_ && key.fifths == key_.fifths) {
        return;
    }
    pitches_ = std::move(pitches);
    key_ = key;
    const InkBounds before = layout_.chordBounds;
    const QRectF inkBefore = toRect(room_).united(toRect(layout_.bounds));
    layout_ = layoutGrandStaff(pitches_, key_, room_.right);
    refreshName();
    // On the same staves at the same size only where the old chord was and the new one is, as
    // the keyboard repaints only its marks.
    if (toRect(room_).united(toRect(layout_.bounds)) == inkBefore) {
        update(chordArea(before).united(chordArea(layout_.chordBounds)));
    } else {
        update();
    }
}

QRect StaffView::chordArea(const InkBounds& chord) const {
    // Whole pixels about it, and one more for the glyphs' smoothed edges at any ratio.
    const QRectF drawn(toWidget(chord.left, chord.top), toWidget(chord.right, chord.bottom));
    return drawn.toAlignedRect().adjusted(-2, -2, 2, 2);
}

void StaffView::setRoomWidth(double spaces) {
    room_.right = std::max(1.0, spaces);
    layout_ = layoutGrandStaff(pitches_, key_, room_.right);
    updateGeometry();
    update();
}

void StaffView::setLanguage(NoteLanguage language) {
    language_ = language;
    refreshName();
}

void StaffView::refreshName() {
    const std::string names = helmholtzNames(pitches_, language_);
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

StaffView::Placement StaffView::placement(double ratio) const {
    // The room and whatever the chord needs beyond it, as large as the font asks and the widget
    // allows, in its middle; on whole device pixels, so that the lines keep their distances.
    const QRectF ink = toRect(room_).united(toRect(layout_.bounds));
    double space = std::min({staffSpace(), width() / ink.width(), height() / ink.height()});
    space = std::max(1.0, std::floor(space * ratio)) / ratio;
    const QPointF centre = QRectF(rect()).center() - ink.center() * space;
    return {space, QPointF(std::round(centre.x() * ratio), std::round(centre.y() * ratio)) / ratio};
}

QPointF StaffView::toWidget(double x, double y, double ratio) const {
    const Placement at = placement(ratio);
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
    const Placement at = placement(ratio);
    const QColor ink = palette().text().color();
    // What lies outside the area to paint is left out: a new chord repaints only its own area.
    const QRectF dirty = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
    const auto inDirty = [&](const InkBounds& box) {
        return dirty.intersects(QRectF(at.origin + QPointF(box.left, box.top) * at.space,
                                       at.origin + QPointF(box.right, box.bottom) * at.space));
    };

    for (const auto* rules : {&layout_.staffLines, &layout_.ledgerLines, &layout_.barLines}) {
        for (const Rule& rule : *rules) {
            if (inDirty(inkOf(rule))) {
                painter.fillRect(snappedRule(rule, at.space, at.origin, ratio), ink);
            }
        }
    }

    const QRawFont font = musicFont(at.space);
    if (!font.isValid()) {
        return;
    }
    painter.setPen(ink);
    const auto& indexes = musicGlyphIndexes();
    // The glyphs at the staff's size in one run; the scaled ones (the brace) each in its own.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (const PlacedGlyph& placed : layout_.glyphs) {
        if (!inDirty(inkOf(placed))) {
            continue;
        }
        const quint32 index = indexes[static_cast<std::size_t>(placed.glyph)];
        const QPointF position = at.origin + QPointF(placed.x, placed.y) * at.space;
        if (placed.scale == 1.0) {
            glyphs.push_back(index);
            positions.push_back(position);
            continue;
        }
        QGlyphRun scaled;
        scaled.setRawFont(musicFont(at.space * placed.scale));
        scaled.setGlyphIndexes({index});
        scaled.setPositions({QPointF()});
        painter.drawGlyphRun(position, scaled);
    }
    if (glyphs.isEmpty()) {
        return;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(), run);
}

void StaffView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace klanglupe
