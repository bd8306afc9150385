// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary/dictionarykeyboard.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <array>
#include <utility>

namespace klanglupe {

namespace {

constexpr int SemitonesPerOctave = 12;
// The white key each semitone of an octave lies on or right of: c 0, cis 0, d 1 ...
constexpr std::array<int, SemitonesPerOctave> WhiteIndex{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::array<bool, SemitonesPerOctave> Black{false, true,  false, true,  false, false,
                                                     true,  false, true,  false, true,  false};

// Narrow enough for a window of a small screen at a large scale, wide enough for a mark.
constexpr double MinimumWhiteKeyWidth = 16;
constexpr double PreferredWhiteKeyWidth = 32;
constexpr double HeightPerWhiteKeyWidth = 4.6;
constexpr double BlackKeyLength = 0.62;     // of the keyboard's height
constexpr double BlackKeyWidth = 0.62;      // of a white key's width
constexpr double WhiteMarkLevel = 0.82;     // of the keyboard's height
constexpr double BlackMarkLevel = 0.44;     // of the keyboard's height
constexpr double MarkRadiusPerWidth = 0.32; // of a white key's width

QColor toColor(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

int octaveOf(int height) {
    return height / SemitonesPerOctave;
}

int semitoneOf(int height) {
    return height % SemitonesPerOctave;
}

} // namespace

DictionaryKeyboard::DictionaryKeyboard(QWidget* parent, int octaves)
    : QWidget(parent), octaves_(std::max(octaves, 1)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Klaviatur"));
    // It paints every pixel of its own: what lies under it is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DictionaryKeyboard::setMarks(std::vector<DictionaryKeyMark> marks) {
    std::erase_if(marks, [this](const DictionaryKeyMark& mark) {
        return mark.height < 0 || mark.height >= keyCount();
    });
    if (marks == marks_) {
        return;
    }
    // Only where a circle goes or comes.
    QRegion changed;
    for (const DictionaryKeyMark& mark : marks_) {
        changed += markBounds(mark);
    }
    for (const DictionaryKeyMark& mark : marks) {
        changed += markBounds(mark);
    }
    marks_ = std::move(marks);
    update(changed);
}

bool DictionaryKeyboard::isBlackKey(int height) {
    return height >= 0 && Black[static_cast<std::size_t>(semitoneOf(height))];
}

QSize DictionaryKeyboard::sizeHint() const {
    return {static_cast<int>(whiteKeyCount() * PreferredWhiteKeyWidth) + 1,
            static_cast<int>(PreferredWhiteKeyWidth * HeightPerWhiteKeyWidth)};
}

QSize DictionaryKeyboard::minimumSizeHint() const {
    return {static_cast<int>(whiteKeyCount() * MinimumWhiteKeyWidth) + 1, sizeHint().height()};
}

double DictionaryKeyboard::whiteKeyWidth() const {
    return (width() - 1.0) / whiteKeyCount();
}

double DictionaryKeyboard::markRadius() const {
    const double byWidth = whiteKeyWidth() * MarkRadiusPerWidth;
    return std::min(byWidth, height() * 0.08);
}

QRectF DictionaryKeyboard::keyRect(int height, double ratio) const {
    // Edges lie on the middle of a device pixel, so that each one-pixel line is one whole pixel
    // wide at any ratio, never smeared over two.
    const auto snapped = [ratio](double x) { return (std::floor(x * ratio) + 0.5) / ratio; };
    const double white = whiteKeyWidth();
    const int whiteKey =
        octaveOf(height) * 7 + WhiteIndex[static_cast<std::size_t>(semitoneOf(height))];
    const double top = snapped(0);
    const double bottom = snapped(this->height() - 1);
    if (!isBlackKey(height)) {
        const double left = snapped(whiteKey * white);
        return QRectF(QPointF(left, top), QPointF(snapped((whiteKey + 1) * white), bottom));
    }
    // A black key stands over the line between its two white keys.
    const double middle = (whiteKey + 1) * white;
    const double half = white * BlackKeyWidth / 2;
    return QRectF(QPointF(snapped(middle - half), top),
                  QPointF(snapped(middle + half), snapped(this->height() * BlackKeyLength)));
}

QPointF DictionaryKeyboard::markCentre(int height) const {
    const QRectF key = keyRect(height, devicePixelRatioF());
    const double level = isBlackKey(height) ? BlackMarkLevel : WhiteMarkLevel;
    return {key.center().x(), this->height() * level};
}

void DictionaryKeyboard::drawKeys(QPainter& painter, double ratio) const {
    painter.setPen(QPen(QColor(88, 88, 88), 0)); // one device pixel
    // The c keys are light cyan, as on the main window's picture, to find the octaves.
    for (int key = 0; key < keyCount(); ++key) {
        if (!isBlackKey(key)) {
            painter.setBrush(semitoneOf(key) == 0 ? QColor(204, 255, 255) : QColor(Qt::white));
            painter.drawRect(keyRect(key, ratio));
        }
    }
    painter.setBrush(Qt::black);
    for (int key = 0; key < keyCount(); ++key) {
        if (isBlackKey(key)) {
            painter.drawRect(keyRect(key, ratio));
        }
    }
}

QRect DictionaryKeyboard::markBounds(const DictionaryKeyMark& mark) const {
    const double radius = markRadius() + 2; // the rim and the smoothing around it
    const QPointF centre = markCentre(mark.height);
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).toAlignedRect();
}

void DictionaryKeyboard::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Device pixels per pixel of what is painted on: the screen's ratio, or an image's when
    // the keyboard is rendered into one.
    const double ratio = std::max(1.0, painter.deviceTransform().m11());
    // The keys change only with the size: drawn once into a picture of the device's pixels, so
    // that a new chord repaints little more than its circles.
    if (keys_.isNull() || keys_.deviceIndependentSize().toSize() != size() ||
        keys_.devicePixelRatio() != ratio) {
        keys_ = QPixmap((QSizeF(size()) * ratio).toSize());
        keys_.setDevicePixelRatio(ratio);
        keys_.fill(Qt::white); // opaque: copied, never blended
        QPainter keysPainter(&keys_);
        drawKeys(keysPainter, ratio);
    }
    painter.drawPixmap(0, 0, keys_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double radius = markRadius();
    for (const DictionaryKeyMark& mark : marks_) {
        const QColor colour = toColor(mark.colour);
        // A thin dark rim keeps a light circle visible on a white key.
        painter.setPen(QPen(isBlackKey(mark.height) ? colour : colour.darker(150), 1));
        painter.setBrush(colour);
        painter.drawEllipse(markCentre(mark.height), radius, radius);
    }
}

} // namespace klanglupe
