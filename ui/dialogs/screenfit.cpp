// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/screenfit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace klanglupe {

namespace {

// Watches the scroll area's view and turns the columns when the view's width passes the width
// they need side by side; that width is the same in either direction, so the turn cannot swing
// back and forth.
class NarrowStacking : public QObject {
public:
    NarrowStacking(QWidget& view, QBoxLayout& columns, QBoxLayout::Direction stacked,
                   std::function<void(bool)> rearranged)
        : QObject(&view), columns_(columns), stacked_(stacked), rearranged_(std::move(rearranged)) {
        view.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            restack(static_cast<QWidget*>(watched)->width());
        }
        return false;
    }

private:
    void restack(int width) {
        const QMargins margins = columns_.contentsMargins();
        int sideBySide = margins.left() + margins.right();
        for (int index = 0; index < columns_.count(); ++index) {
            sideBySide += columns_.itemAt(index)->minimumSize().width();
        }
        sideBySide += std::max(0, columns_.count() - 1) * std::max(0, columns_.spacing());
        const bool stack = width < sideBySide;
        const auto direction = stack ? stacked_ : QBoxLayout::LeftToRight;
        if (columns_.direction() != direction) {
            columns_.setDirection(direction);
            if (rearranged_) {
                rearranged_(stack);
            }
        }
    }

    QBoxLayout& columns_;
    QBoxLayout::Direction stacked_;
    std::function<void(bool)> rearranged_;
};

} // namespace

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
    // No stop of its own for Tab, which would find nothing there to name or press: the area
    // scrolls to whichever of its controls takes the focus.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

void stackWhenNarrow(QScrollArea& area, QBoxLayout& columns, QBoxLayout::Direction stacked,
                     std::function<void(bool)> rearranged) {
    new NarrowStacking(*area.viewport(), columns, stacked, std::move(rearranged));
}

} // namespace klanglupe
