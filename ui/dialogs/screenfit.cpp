#include "ui/dialogs/screenfit.h"

#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace klanglupe {

void fitIntoFreeArea(QWidget& top, QSize wanted) {
    const QScreen* screen = top.screen();
    if (screen == nullptr) {
        top.resize(wanted);
        return;
    }
    const QRect free = screen->availableGeometry();
    // Room for the window manager's frame, which is not known before the window is shown: a
    // caption and thin borders.
    const QSize frame(16, 40);
    top.resize(wanted.boundedTo(free.size() - frame));
    top.move(free.left() + std::max(0, (free.width() - top.width() - frame.width()) / 2),
             free.top() + std::max(0, (free.height() - top.height() - frame.height()) / 2));
}

QScrollArea* scrolling(QLayout* content) {
    auto* inner = new QWidget;
    content->setContentsMargins(0, 0, 0, 0);
    inner->setLayout(content);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    return area;
}

} // namespace klanglupe
