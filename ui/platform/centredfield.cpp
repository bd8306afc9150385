#include "ui/platform/centredfield.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace klanglupe::platform {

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
    return std::clamp(overflow, 0, std::max(0, room));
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
