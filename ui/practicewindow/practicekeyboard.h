// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/keytable.h"
#include "keyboard/colour.h"
#include "keyboard/crispgrid.h"
#include "practice/practicechord.h"
#include "ui/practicewindow/practiceboard.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>
#include <vector>

namespace klanglupe {

// One key's mark: a filled disc as the main window draws it, or a ring round the key's point
// (the learner's own answer beside the right one).
struct PictureKeyMark {
    enum class Shape { Disc, Ring };
    KeyIndex key = 0;
    Rgb colour;
    Shape shape = Shape::Disc;

    friend bool operator==(const PictureKeyMark&, const PictureKeyMark&) = default;
};

// The keyboard picture of the practice window with marks over it, at any size: the picture and
// the marks are drawn for the widget's device pixels, the marks as sharp discs of the main
// window's radius times the scale. While playable, a click on a key marks or unmarks it; with
// the focus, the arrow keys move along the keys and Space marks or unmarks the one shown framed.
class PracticeKeyboard : public QWidget {
    Q_OBJECT

public:
    PracticeKeyboard(const QImage& picture, const KeyTable& table, QWidget* parent = nullptr);

    // The chord's keys in the roles' colours as the dictionary gives them (keyboard/tonecolours.h):
    // root red, third and fifth blue, seventh green, the added tones orange; or all neutral.
    enum class Colouring { Roles, Neutral };
    void showMarks(const std::vector<PracticeTone>& tones, Colouring colouring);
    // Rings round these keys, over the marks already shown.
    void addRings(const std::vector<KeyIndex>& keys);
    void clearMarks();
    [[nodiscard]] bool marked() const { return !marks_.empty(); }
    [[nodiscard]] const std::vector<PictureKeyMark>& marks() const { return marks_; }

    // Playing: each click on a key marks it (neutral) or takes its mark away.
    void setPlayable(bool playable);
    [[nodiscard]] bool isPlayable() const { return playable_; }
    // The keys marked by clicks, ascending.
    [[nodiscard]] std::vector<KeyIndex> playedKeys() const;
    void clearPlayedKeys();
    // The keys held on a MIDI keyboard, as if clicked: they replace those marked before.
    void showPlayedKeys(const std::vector<KeyIndex>& keys);

    // The key the arrow keys have reached, framed while the keyboard has the focus.
    [[nodiscard]] KeyIndex cursorKey() const { return cursor_; }

    // The key under a point of the widget; none beside the keys.
    [[nodiscard]] std::optional<KeyIndex> keyAt(QPoint point) const;
    // Where key's mark stands on the widget now.
    [[nodiscard]] QPoint markCentre(KeyIndex key) const;
    [[nodiscard]] qreal scale() const;
    // Beside a board: the picture grows by whole factors only, so that its pixels stay sharp
    // blocks; below its own size it shrinks as the room asks.
    void setWholeScalesOnly(bool whole) { wholeScalesOnly_ = whole; }
    // Room right of the picture for the rings of the highest keys (the learner's answer), so
    // that they show whole; without, the widget is the picture's size.
    void leaveRoomForRings();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

Q_SIGNALS:
    // A click marked or unmarked a key.
    void playedKeysChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void toggle(KeyIndex key);
    // What a screen reader says of the keys played and the one reached.
    void describePlayedKeys();
    [[nodiscard]] QString keyName(KeyIndex key) const;
    // The picture for this many device pixels: blocks where the factor is whole, through the
    // crisp grid where it is larger and not whole.
    [[nodiscard]] const QImage& pictureFor(QSize devicePixels);
    // Where a point of the picture stands in the device pixels of the picture last made.
    [[nodiscard]] QPoint devicePoint(QPoint onPicture, qreal toDevice) const;

    QImage picture_;
    QImage scaledPicture_;
    QSize scaledFor_;     // the device size scaledPicture_ was made for
    CrispGrid crispGrid_; // scaledPicture_'s, empty where it is not made through one
    const KeyTable& table_;
    // The picture's own size, at which the key table's points hold.
    QSize pictureSize_;
    // How far the highest keys' rings reach past the picture's right edge, in picture pixels.
    int ringOverhang_ = 0;
    std::vector<PictureKeyMark> marks_;
    bool playable_ = false;
    KeyIndex cursor_ = 1;
    bool wholeScalesOnly_ = false;
};

} // namespace klanglupe
