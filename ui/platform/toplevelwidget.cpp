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

} // namespace klanglupe::platform
