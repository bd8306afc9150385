// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/centredfield.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace klanglupe::platform {

// Paints text as centred lines and maps between text offsets and pixels in that same layout. No
// layout is stored: painting, characterRect() and, through it, offsetAt() work it out anew from
// text_, the font and contentsRect(), with lift() as their common upward shift. A change to the
// centring, line spacing or lift in paintEvent() must be made in characterRect() too, or the boxes
// no longer match the painted letters.
CentredField::CentredField(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
}

void CentredField::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text_);
    update();
}

int CentredField::lift() const {
    const QFontMetrics metrics(font());
    const QStringList lines = text_.split(QLatin1Char('\n'));
    // The last line counts with its height alone, without the leading below it. An empty text
    // still splits into one empty line, so lines.front() is valid.
    const int blockHeight =
        static_cast<int>(lines.size() - 1) * metrics.lineSpacing() + metrics.height();
    const int overflow = blockHeight - contentsRect().height();
    if (overflow <= 0) {
        return 0;
    }
    // The room between the top of the first line's box and the top of its highest letter.
    const int room = lines.front().isEmpty()
                         ? metrics.lineSpacing()
                         : metrics.ascent() + metrics.tightBoundingRect(lines.front()).top();
    // With line spacing 30, height 28 and contents 52 high, two lines need 58, an overflow of 6.
    // Ascent 22 and a highest letter at -18 leave a room of 4, so the lift is 4 and the last 2
    // pixels are clipped. Letters taller than the ascent make room negative, which max() keeps
    // from becoming an upper bound below 0.
    return std::clamp(overflow, 0, std::max(0, room));
}

QRect CentredField::characterRect(int offset) const {
    const auto size = static_cast<int>(text_.size());
    if (offset < 0 || offset >= size) {
        return {};
    }
    int lineStart = 0;
    int lineIndex = 0;
    int lineEnd = 0;
    while ((lineEnd = static_cast<int>(text_.indexOf(QLatin1Char('\n'), lineStart))) >= 0 &&
           lineEnd < offset) {
        lineStart = lineEnd + 1;
        ++lineIndex;
    }
    if (lineEnd < 0) {
        lineEnd = size;
    }
    const QString line = text_.mid(lineStart, lineEnd - lineStart);
    const QFontMetrics metrics(font());
    const QRect contents = contentsRect();
    // As painted: each line centred in the contents, the block lifted as a whole.
    const int left = contents.left() + (contents.width() - metrics.horizontalAdvance(line)) / 2;
    const int column = offset - lineStart;
    // At a break, column equals the line's length, where line.at() would be out of range.
    const int width = offset == lineEnd ? 0 : metrics.horizontalAdvance(line.at(column));
    return {left + metrics.horizontalAdvance(line.left(column)),
            contents.top() - lift() + lineIndex * metrics.lineSpacing(), width, metrics.height()};
}

int CentredField::offsetAt(const QPoint& point) const {
    // A line break's box has no width and contains no point, so its offset is never returned.
    for (int offset = 0; offset < static_cast<int>(text_.size()); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

void CentredField::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the edge
    QPainter painter(this);
    const QRect contents = contentsRect();
    painter.setClipRect(contents);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    int top = contents.top() - lift();
    for (const QString& line : text_.split(QLatin1Char('\n'))) {
        painter.drawText(QRect(contents.left(), top, contents.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

} // namespace klanglupe::platform
