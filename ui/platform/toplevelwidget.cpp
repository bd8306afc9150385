// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/toplevelwidget.h"

#include <QCloseEvent>

#include <utility>

namespace klanglupe::platform {

TopLevelWidget::TopLevelWidget() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
}

void TopLevelWidget::setCloseRequestHandler(std::function<void()> handler) {
    closeRequested_ = std::move(handler);
}

void TopLevelWidget::closeForReal() {
    closing_ = true;
    close();
}

void TopLevelWidget::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    if (closeRequested_) {
        closeRequested_();
    }
}

bool TopLevelWidget::focusNextPrevChild(bool next) {
    QWidget* start = focusWidget() != nullptr ? focusWidget() : this;
    // The focus chain is a ring in creation order that also holds this widget.
    for (QWidget* candidate = next ? start->nextInFocusChain() : start->previousInFocusChain();
         candidate != start;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        // Any focus policy will do: Qt takes the tab stop from the option buttons of an
        // exclusive group that are not selected, and every other control here has none.
        if (candidate != this && candidate->window() == this &&
            candidate->focusPolicy() != Qt::NoFocus && candidate->isEnabled() &&
            candidate->isVisibleTo(this)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace klanglupe::platform
