// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicekeyboard.h"

#include "keyboard/chordmarking.h"
#include "keyboard/crispgrid.h"
#include "keyboard/discspan.h"
#include "keyboard/tonecolours.h"
#include "ui/mainwindow/mainwindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace klanglupe {

namespace {

// Without a picture, the built-in one's size, at which the key table's points hold.
constexpr QSize NoPictureSize{500, 160};
// The black keys reach down to this row of the picture and this far either side of their mark.
constexpr int BlackKeyLastRow = 96;
constexpr int BlackKeyHalfWidth = 12;
// The ring's width, in picture pixels, outside the disc's radius.
constexpr int RingInset = 5;
constexpr int RingWidth = 3;
constexpr int RingReach = MarkRadius + RingInset + RingWidth;

// Where the main window's picture stands: the key table's points are relative to that corner.
QPoint pictureOrigin() {
    const platform::Place place = mainWindowPicturePlace();
    return {place.left, place.top};
}

QPoint pointOnPicture(const KeyTable& table, KeyIndex key) {
    const MarkPoint point = keyPosition(table, key);
    return QPoint(point.x, point.y) - pictureOrigin();
}

// The height of the mark alone decides: row 96 counts as black, row 97 as white. A key table with
// other positions needs a matching BlackKeyLastRow, or clicks find the wrong keys.
bool isBlackKey(const KeyTable& table, KeyIndex key) {
    // Black keys' marks stand higher, on the short keys.
    return pointOnPicture(table, key).y() <= BlackKeyLastRow;
}

QRgb toQRgb(Rgb colour) {
    // qRgb keeps only the low eight bits of each part, so 256 would turn into 0 without the clamp.
    return qRgb(std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
                std::clamp(colour.blue, 0, 255));
}

// The disc of the main window's marks, in device pixels; with a hole of `hole` radius, a ring.
void drawDisc(QImage& image, QPoint centre, int radius, int hole, QRgb colour) {
    // Rows and columns are cut to the image, since a mark near the edge would otherwise write
    // outside its memory. A radius of 5 round row 20 covers rows 15 to 24.
    for (int row = std::max(0, centre.y() - radius);
         row <= std::min(image.height() - 1, centre.y() + radius - 1); ++row) {
        const auto span = discSpan(centre.x(), centre.y(), radius, row);
        if (!span) {
            continue;
        }
        const auto inner = discSpan(centre.x(), centre.y(), hole, row);
        // The cast needs 32 bits per pixel, which is why the pictures are kept as Format_RGB32.
        // scanLine also detaches a shared image, so a copy can be drawn on without changing its
        // source.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (auto x = std::max<std::int64_t>(0, span->left);
             x <= std::min<std::int64_t>(image.width() - 1, span->right); ++x) {
            if (!inner || x < inner->left || x > inner->right) {
                line[x] = colour;
            }
        }
    }
}

} // namespace

PracticeKeyboard::PracticeKeyboard(const QImage& picture, const KeyTable& table, QWidget* parent)
    : QWidget(parent), picture_(picture.convertToFormat(QImage::Format_RGB32)), table_(table),
      pictureSize_(picture.isNull() ? NoPictureSize : picture.size()) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Klaviatur"));
    resize(sizeHint());
}

void PracticeKeyboard::leaveRoomForRings() {
    // The highest key's mark stands nearer the picture's right edge than a ring reaches: the
    // widget is that much wider.
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        ringOverhang_ = std::max(ringOverhang_, pointOnPicture(table_, key).x() + RingReach -
                                                    pictureSize_.width());
    }
    resize(sizeHint());
    updateGeometry();
}

QSize PracticeKeyboard::sizeHint() const {
    return pictureSize_ + QSize(ringOverhang_, 0);
}

qreal PracticeKeyboard::scale() const {
    // The picture keeps its proportions in whatever room the widget is given.
    const qreal fits = std::min(static_cast<qreal>(width()) / sizeHint().width(),
                                static_cast<qreal>(height()) / pictureSize_.height());
    return wholeScalesOnly_ && fits >= 1 ? std::floor(fits) : fits;
}

int PracticeKeyboard::heightForWidth(int width) const {
    return width * pictureSize_.height() / sizeHint().width();
}

void PracticeKeyboard::showMarks(const std::vector<PracticeTone>& tones, Colouring colouring) {
    marks_.clear();
    for (const PracticeTone& tone : tones) {
        marks_.push_back(
            {tone.key, colouring == Colouring::Neutral ? NeutralMark : colourOfRole(tone.role)});
    }
    update();
}

void PracticeKeyboard::addRings(const std::vector<KeyIndex>& keys) {
    for (const KeyIndex key : keys) {
        // Appended last and so painted last. A ring begins outside the disc's radius, so a key can
        // carry both and show both.
        marks_.push_back({key, AnswerRing, PictureKeyMark::Shape::Ring});
    }
    update();
}

void PracticeKeyboard::clearMarks() {
    // No playedKeysChanged is sent here; only toggle reports a change.
    marks_.clear();
    describePlayedKeys();
    update();
}

void PracticeKeyboard::setPlayable(bool playable) {
    // Set first, because describePlayedKeys reads it. The marks stay as they are, so a caller that
    // wants an empty keyboard clears them itself.
    playable_ = playable;
    setCursor(playable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(playable ? Qt::StrongFocus : Qt::NoFocus);
    if (!playable && hasFocus()) {
        clearFocus();
    }
    describePlayedKeys();
    update();
}

QString PracticeKeyboard::keyName(KeyIndex key) const {
    const std::string_view name = keyText(table_, NoteNameRow, key);
    // From key 13 on an apostrophe follows, so that two keys with the same note name on either
    // side of that border are told apart when read out.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
           (key > 12 ? QStringLiteral("'") : QString());
}

void PracticeKeyboard::describePlayedKeys() {
    // Without playing, marks are not the learner's choice, so nothing is described as chosen.
    if (!playable_) {
        setAccessibleDescription({});
        return;
    }
    QStringList played;
    for (const KeyIndex key : playedKeys()) {
        played << keyName(key);
    }
    setAccessibleDescription(
        (played.isEmpty() ? QStringLiteral("Keine Taste gewählt")
                          : QStringLiteral("Gewählt: ") + played.join(QStringLiteral(", "))) +
        QStringLiteral("; Taste ") + keyName(cursor_));
}

void PracticeKeyboard::toggle(KeyIndex key) {
    // A mark of either shape and any colour counts as the key's mark, and the first one found is
    // taken away.
    const auto at = std::find_if(marks_.begin(), marks_.end(),
                                 [&](const PictureKeyMark& mark) { return mark.key == key; });
    if (at != marks_.end()) {
        marks_.erase(at);
    } else {
        marks_.push_back({key, NeutralMark});
    }
    describePlayedKeys();
    update();
    Q_EMIT playedKeysChanged();
}

void PracticeKeyboard::keyPressEvent(QKeyEvent* event) {
    if (!playable_ || event->modifiers() != Qt::NoModifier) {
        // The base class ignores the event, so it travels on to the parent widget and Tab or
        // shortcuts keep working.
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // The cursor stops at the first and last key instead of wrapping round.
        cursor_ = std::max(1, cursor_ - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        cursor_ = std::min(KeyTableLastColumn, cursor_ + 1);
        break;
    case Qt::Key_Space:
        toggle(cursor_);
        // toggle has already renewed the description and asked for a repaint.
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    describePlayedKeys();
    update();
}

void PracticeKeyboard::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PracticeKeyboard::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

std::vector<KeyIndex> PracticeKeyboard::playedKeys() const {
    std::vector<KeyIndex> keys;
    for (const PictureKeyMark& mark : marks_) {
        // Rings are left out; every disc counts, also one set by showMarks or showToneMarks.
        if (mark.shape == PictureKeyMark::Shape::Disc) {
            keys.push_back(mark.key);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void PracticeKeyboard::clearPlayedKeys() {
    clearMarks();
}

void PracticeKeyboard::showPlayedKeys(const std::vector<KeyIndex>& keys) {
    marks_.clear();
    for (const KeyIndex key : keys) {
        marks_.push_back({key, NeutralMark});
    }
    describePlayedKeys();
    update();
}

std::optional<KeyIndex> PracticeKeyboard::keyAt(QPoint point) const {
    const qreal s = scale();
    // The check for a scale of 0 also protects the division below when the widget has no room.
    if (s <= 0 || !QRectF(QPointF(0, 0), QSizeF(pictureSize_) * s).contains(point)) {
        return std::nullopt;
    }
    const QPointF onPicture = QPointF(point) / s;
    std::optional<KeyIndex> nearestWhite;
    qreal nearestDistance = 0;
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        const QPoint mark = pointOnPicture(table_, key);
        const qreal distance = std::abs(onPicture.x() - mark.x());
        if (isBlackKey(table_, key)) {
            // A black key wins at once, since it lies over the white ones. With a black mark at x
            // 100 and white ones at 90 and 112, a point at x 108 in row 50 is 8 away and gives the
            // black key; in row 120 it gives the white key at 112.
            if (onPicture.y() <= BlackKeyLastRow + 0.5 && distance <= BlackKeyHalfWidth) {
                return key;
            }
        } else if (!nearestWhite || distance < nearestDistance) {
            // White keys are compared by horizontal distance only, so the whole length of a key
            // answers. At equal distance the lower key stays.
            nearestWhite = key;
            nearestDistance = distance;
        }
    }
    return nearestWhite;
}

QPoint PracticeKeyboard::markCentre(KeyIndex key) const {
    return (QPointF(pointOnPicture(table_, key)) * scale()).toPoint();
}

void PracticeKeyboard::mousePressEvent(QMouseEvent* event) {
    if (!playable_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<KeyIndex> key = keyAt(event->position().toPoint());
    if (!key) {
        return;
    }
    // Set before toggle, whose description names the cursor's key; the arrow keys then go on from
    // the clicked one.
    cursor_ = *key;
    toggle(*key);
}

const QImage& PracticeKeyboard::pictureFor(QSize devicePixels) {
    // The crisp grid may make a row more or fewer than asked for: what it was made for is kept.
    if (scaledFor_ == devicePixels && !scaledPicture_.isNull()) {
        return scaledPicture_;
    }
    scaledFor_ = devicePixels;
    crispGrid_ = {};
    if (picture_.isNull()) {
        scaledPicture_ = QImage(devicePixels, QImage::Format_RGB32);
        scaledPicture_.fill(palette().window().color());
        return scaledPicture_;
    }
    // Whole factors repeat each pixel as a sharp block, as the main window does on a dense
    // screen; larger factors that are not whole go through the main window's crisp grid, so that
    // every key line keeps one device width and nothing is blended; only a picture made smaller
    // than its own size is smoothed.
    const int whole = std::max(1, devicePixels.width() / picture_.width());
    const qreal factor = static_cast<qreal>(devicePixels.width()) / picture_.width();
    if (whole * picture_.width() != devicePixels.width() && factor > 1) {
        const PixelView view{reinterpret_cast<const std::uint32_t*>(picture_.constBits()),
                             picture_.width(), picture_.height(), picture_.bytesPerLine() / 4};
        crispGrid_ = crispGrid(view, KeyboardStructureRows, factor);
        if (!crispGrid_.isEmpty()) {
            scaledPicture_ =
                QImage(crispGrid_.columns.back(), crispGrid_.rows.back(), QImage::Format_RGB32);
            enlargeThroughGrid(view, crispGrid_,
                               reinterpret_cast<std::uint32_t*>(scaledPicture_.bits()),
                               scaledPicture_.bytesPerLine() / 4);
            return scaledPicture_;
        }
    }
    const QImage blocks = whole == 1
                              ? picture_
                              : picture_.scaled(picture_.size() * whole, Qt::IgnoreAspectRatio,
                                                Qt::FastTransformation);
    scaledPicture_ =
        blocks.size() == devicePixels
            ? blocks
            : blocks.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    return scaledPicture_;
}

QPoint PracticeKeyboard::devicePoint(QPoint onPicture, qreal toDevice) const {
    // On the crisp grid a picture point is the corner its grid puts it at, so that marks stand
    // where their keys are drawn.
    if (!crispGrid_.isEmpty() && onPicture.x() >= 0 && onPicture.y() >= 0 &&
        static_cast<std::size_t>(onPicture.x()) < crispGrid_.columns.size() &&
        static_cast<std::size_t>(onPicture.y()) < crispGrid_.rows.size()) {
        return {crispGrid_.columns[static_cast<std::size_t>(onPicture.x())],
                crispGrid_.rows[static_cast<std::size_t>(onPicture.y())]};
    }
    return (QPointF(onPicture) * toDevice).toPoint();
}

void PracticeKeyboard::paintEvent(QPaintEvent* /*event*/) {
    const qreal ratio = devicePixelRatioF();
    const qreal toDevice = scale() * ratio;
    const QSize device = (QSizeF(pictureSize_) * toDevice).toSize();
    if (device.isEmpty()) {
        return;
    }
    const QImage& picture = pictureFor(device);
    // The room right of the picture for the highest keys' rings, in the window's colour.
    QImage shown(picture.width() + static_cast<int>(std::lround(ringOverhang_ * toDevice)),
                 picture.height(), QImage::Format_RGB32);
    shown.fill(palette().window().color());
    {
        QPainter copy(&shown);
        copy.drawImage(QPoint(0, 0), picture);
    }
    const int radius = std::max(1, static_cast<int>(std::lround(MarkRadius * toDevice)));
    for (const PictureKeyMark& mark : marks_) {
        const QPoint centre = devicePoint(pointOnPicture(table_, mark.key), toDevice);
        if (mark.shape == PictureKeyMark::Shape::Disc) {
            drawDisc(shown, centre, radius, 0, toQRgb(mark.colour));
        } else {
            const int outer = static_cast<int>(std::lround(RingReach * toDevice));
            const int inner = static_cast<int>(std::lround((MarkRadius + RingInset) * toDevice));
            drawDisc(shown, centre, outer, inner, toQRgb(mark.colour));
        }
    }
    shown.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), shown);
    if (playable_ && hasFocus()) {
        // The key the arrow keys have reached, framed in the desktop's highlight.
        const QPointF centre = QPointF(pointOnPicture(table_, cursor_)) * scale();
        const qreal half = (MarkRadius + RingInset + RingWidth + 2) * scale();
        painter.setPen(QPen(palette().highlight().color(), std::max(1.0, 2 * scale())));
        painter.drawRect(QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)));
    }
}

} // namespace klanglupe
