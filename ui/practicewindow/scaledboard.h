// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace klanglupe {

// A board of fixed proportions whose controls keep their places relative to it: each control is
// given a place in board units, and the board scales every place and every font by one factor,
// the largest at which the board fits its widget, centred in the room left over. Fonts are
// scaled, never pixels, so that texts are drawn sharp at every size. Where a control's text
// would not fit its place at the window's font, the board's fonts are made smaller until every
// text shows whole.
class ScaledBoard : public QWidget {
public:
    explicit ScaledBoard(QSize baseSize, QWidget* parent = nullptr);

    // Puts the widget on the board at place, in board units. pointSize: its font's size at scale
    // 1 in points; 0 for the window's font. The widget becomes the board's child. A widget whose
    // text changes (a verdict, an answer) is left out of the fonts' fit, so that no new text
    // changes the size of the others; its place must hold its longest text.
    enum class Text { Fixed, Changing };
    void place(QWidget& widget, const QRect& place, qreal pointSize = 0, Text text = Text::Fixed);
    // A placed widget's place, in board units; an empty one for a widget not placed.
    [[nodiscard]] QRect basePlace(const QWidget& widget) const;

    // The factor from board units to the widget's pixels.
    [[nodiscard]] qreal scale() const { return scale_; }
    // A place in board units as it stands on the widget now.
    [[nodiscard]] QRect scaled(const QRect& place) const;
    // How far the fonts are made smaller so that every text fits, 1 when they fit as they are.
    [[nodiscard]] qreal fontFit() const { return fontFit_; }

    [[nodiscard]] QSize sizeHint() const override { return baseSize_; }
    [[nodiscard]] QSize minimumSizeHint() const override;

    // Lays the controls out again, e.g. after a text changed.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect place;
        qreal pointSize = 0;
        Text text = Text::Fixed;
    };

    void applyFonts(qreal factor);
    // The smallest share of its room a placed text would need to shrink to at these fonts.
    [[nodiscard]] qreal worstFit() const;

    QSize baseSize_;
    std::vector<Placed> placed_;
    qreal scale_ = 1;
    qreal fontFit_ = 1;
    QPoint origin_;
    bool laying_ = false;
};

// Whether the widget shows its text whole in its own rectangle at its font: the text's width
// against the room its style leaves for it (buttons, check boxes, option buttons, group boxes'
// titles, labels; a word-wrapped label needs its height and its longest word). The share of the
// room the text needs, 1 or less when it fits; 0 for a widget without text.
[[nodiscard]] qreal textNeedsOfRoom(const QWidget& widget);

} // namespace klanglupe
