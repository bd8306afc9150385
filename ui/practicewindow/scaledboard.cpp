// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/scaledboard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace klanglupe {

namespace {

// The board may be made this much smaller than its own size; below, its texts would be too small
// to read.
constexpr qreal MinimumScale = 0.6;
// Rounding of the text's measure and the font engine's hinting: a text must fit with this much
// to spare, and the fonts shrink by at least this much per try.
constexpr qreal FitMargin = 0.97;
constexpr int FitTries = 6;

// Double ampersands are parked as a control character while the single ones are removed, then
// restored as one: "&Dur && Moll" becomes "Dur & Moll".
QString withoutMnemonic(QString text) {
    // "&&" is a shown ampersand, a single '&' marks the Alt key's letter.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Above 1 the text is too large: 120 needed in 100 gives 1.2. A room of zero or less gives 1000
// instead of a division by zero, which ranks it far beyond the limit.
qreal share(int needed, int room) {
    if (needed <= 0) {
        return 0;
    }
    return room <= 0 ? 1000.0 : static_cast<qreal>(needed) / room;
}

qreal buttonNeeds(const QAbstractButton& button) {
    const QString text = withoutMnemonic(button.text());
    if (text.isEmpty()) {
        return 0;
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    }
    // The style works out the contents from the option, so for check boxes and radio buttons the
    // indicator's space is already taken off. The tighter of width and height decides.
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    // A push button frames its text: its contents keep the frame's width off both sides.
    const int frame =
        contents == QStyle::SE_PushButtonContents
            ? 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button)
            : 0;
    return std::max(share(metrics.horizontalAdvance(text), room.width() - frame),
                    share(metrics.height(), room.height()));
}

qreal labelNeeds(const QLabel& label) {
    // A label that names a control shows its Alt key's letter underlined, not the '&'.
    const QString text = label.buddy() != nullptr ? withoutMnemonic(label.text()) : label.text();
    if (text.isEmpty() || label.textFormat() == Qt::RichText) {
        return 0;
    }
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    const QFontMetrics metrics = label.fontMetrics();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Wrapping breaks between words, so the longest word sets the least width, while the height is
    // what the label asks for at its present width.
    if (label.wordWrap()) {
        int longestWord = 0;
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
        }
        return std::max(share(longestWord, room.width()),
                        share(label.heightForWidth(label.width()), label.height()));
    }
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Leading lies only between lines, so one is taken off: three lines of height 14 with leading
    // 2 need 3 * 16 - 2 = 46.
    return std::max(
        share(widest, room.width()),
        share(static_cast<int>(lines.size()) * metrics.lineSpacing() - metrics.leading(),
              room.height()));
}

qreal groupNeeds(const QGroupBox& group) {
    const QString title = withoutMnemonic(group.title());
    if (title.isEmpty()) {
        return 0;
    }
    // The title stands inside the frame, a character's width in from either side.
    const QFontMetrics metrics = group.fontMetrics();
    return share(metrics.horizontalAdvance(title) + 2 * metrics.averageCharWidth(), group.width());
}

} // namespace

qreal textNeedsOfRoom(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return buttonNeeds(*button);
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelNeeds(*label);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return groupNeeds(*group);
    }
    return 0;
}

ScaledBoard::ScaledBoard(QSize baseSize, QWidget* parent) : QWidget(parent), baseSize_(baseSize) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the geometry is set here, at the current scale; the font for pointSize is applied by the
// next relayout.
void ScaledBoard::place(QWidget& widget, const QRect& place, qreal pointSize, Text text) {
    if (widget.parentWidget() != this) {
        widget.setParent(this);
    }
    placed_.push_back({&widget, place, pointSize, text});
    widget.setGeometry(scaled(place));
}

QRect ScaledBoard::basePlace(const QWidget& widget) const {
    for (const Placed& placed : placed_) {
        if (placed.widget == &widget) {
            return placed.place;
        }
    }
    return {};
}

QRect ScaledBoard::scaled(const QRect& place) const {
    // Edges are rounded, not sizes, so that controls side by side stay side by side.
    const auto at = [this](int units, int offset) {
        return offset + static_cast<int>(std::lround(units * scale_));
    };
    const int left = at(place.left(), origin_.x());
    const int top = at(place.top(), origin_.y());
    // QRect's corners are inclusive, hence the - 1. At scale 1.25 and origin 0, a place from 10 to
    // 20 covers pixels 13 to 24, and a neighbour starting at 20 begins at 25, without gap or
    // overlap.
    return {QPoint(left, top), QPoint(at(place.left() + place.width(), origin_.x()) - 1,
                                      at(place.top() + place.height(), origin_.y()) - 1)};
}

QSize ScaledBoard::minimumSizeHint() const {
    return (QSizeF(baseSize_) * MinimumScale).toSize();
}

void ScaledBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ScaledBoard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        relayout();
    }
}

void ScaledBoard::relayout() {
    // The flag stops a nested call while a layout is running; an empty base size would make the
    // divisions below fail.
    if (laying_ || baseSize_.isEmpty()) {
        return;
    }
    laying_ = true;
    // The tighter direction decides. A base of 800 x 600 in 1200 x 750 gives ratios 1.5 and 1.25,
    // so the scale is 1.25 and the 1000 pixel wide board starts at x = 100. The scale never drops
    // below 0.3.
    scale_ =
        std::max(MinimumScale * 0.5, std::min(static_cast<qreal>(width()) / baseSize_.width(),
                                              static_cast<qreal>(height()) / baseSize_.height()));
    origin_ = {(width() - static_cast<int>(std::lround(baseSize_.width() * scale_))) / 2,
               (height() - static_cast<int>(std::lround(baseSize_.height() * scale_))) / 2};
    for (const Placed& placed : placed_) {
        // The guarded pointer turns null when a placed widget is destroyed elsewhere; its entry
        // stays in the list and is skipped.
        if (placed.widget) {
            placed.widget->setGeometry(scaled(placed.place));
        }
    }
    // Fonts shrink only as far as the widest text asks, from the window's own size down.
    qreal factor = 1;
    for (int tries = 0; tries < FitTries; ++tries) {
        applyFonts(factor);
        const qreal worst = worstFit();
        if (worst <= FitMargin) {
            break;
        }
        // Shrinks in proportion to the excess, but by at least 3 percent: a worst share of 1.2
        // multiplies the factor by about 0.81, one of 0.98 by 0.97. Hinting makes text widths not
        // quite proportional to size, so the result is measured again.
        factor *= std::min(FitMargin, FitMargin / worst);
    }
    fontFit_ = factor;
    laying_ = false;
}

void ScaledBoard::applyFonts(qreal factor) {
    // A font set in pixels reports a point size of -1; 9 points stand in for it.
    const qreal windowPoints = font().pointSizeF() > 0 ? font().pointSizeF() : 9.0;
    for (const Placed& placed : placed_) {
        if (!placed.widget) {
            continue;
        }
        QFont shown = font();
        // Starts from the recorded size, not the widget's current font, so repeated layouts do not
        // compound: 10 points at scale 1.25 and factor 0.8 always give 10. Apart from size and
        // boldness, the font is the board's own.
        const qreal base = placed.pointSize > 0 ? placed.pointSize : windowPoints;
        shown.setPointSizeF(std::max(1.0, base * scale_ * factor));
        shown.setBold(placed.widget->font().bold());
        placed.widget->setFont(shown);
    }
}

// Gives 0 when no fixed text is placed, which ends the fitting at the first try with the factor
// still 1.
qreal ScaledBoard::worstFit() const {
    qreal worst = 0;
    for (const Placed& placed : placed_) {
        if (placed.widget && placed.text == Text::Fixed) {
            worst = std::max(worst, textNeedsOfRoom(*placed.widget));
        }
    }
    return worst;
}

} // namespace klanglupe
