// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

class QPainter;

namespace klanglupe {

// A key marked on the dictionary's keyboard: its height in semitones above the keyboard's lowest
// c (0 to KeyCount - 1) and the colour of its circle.
struct DictionaryKeyMark {
    int height = 0;
    Rgb colour;

    friend bool operator==(const DictionaryKeyMark&, const DictionaryKeyMark&) = default;
};

// The dictionary's keyboard: three octaves from c, wide enough for every chord of the
// dictionary in every inversion (a ninth chord with its ninth in the bass spans more than two
// octaves); another window may ask for more octaves (a cadence's bass and right hand). Drawn as
// shapes rather than from a picture, so that it stays sharp at any size and any device pixel ratio;
// the keys widen with the window.
class DictionaryKeyboard : public QWidget {
public:
    static constexpr int OctaveCount = 3;
    static constexpr int KeyCount = 12 * OctaveCount;
    static constexpr int WhiteKeyCount = 7 * OctaveCount;

    explicit DictionaryKeyboard(QWidget* parent = nullptr, int octaves = OctaveCount);

    [[nodiscard]] int keyCount() const { return 12 * octaves_; }
    [[nodiscard]] int whiteKeyCount() const { return 7 * octaves_; }

    // Marks outside the keyboard are left out.
    void setMarks(std::vector<DictionaryKeyMark> marks);
    [[nodiscard]] const std::vector<DictionaryKeyMark>& marks() const { return marks_; }

    // Where the key's circle stands, in the widget's coordinates.
    [[nodiscard]] QPointF markCentre(int height) const;
    [[nodiscard]] static bool isBlackKey(int height);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] double whiteKeyWidth() const;
    // The key's outline for a paint device of the given device pixel ratio.
    [[nodiscard]] QRectF keyRect(int height, double ratio) const;
    [[nodiscard]] double markRadius() const;
    [[nodiscard]] QRect markBounds(const DictionaryKeyMark& mark) const;
    void drawKeys(QPainter& painter, double ratio) const;

    int octaves_ = OctaveCount;
    std::vector<DictionaryKeyMark> marks_;
    QPixmap keys_; // the keys without marks, at the last paint's size and ratio
};

} // namespace klanglupe
