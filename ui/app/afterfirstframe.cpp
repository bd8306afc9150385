// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/afterfirstframe.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace klanglupe {

namespace {

// Watches the window for its first paint, queues the call behind that frame (queued during the
// paint, it runs once the frame is complete and flushed), and goes.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, QObject& context, std::function<void()> call)
        : QObject(&context), call_(std::move(call)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(parent(), std::move(call_), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> call_;
};

} // namespace

void callAfterFirstFrame(QWidget& window, QObject& context, std::function<void()> call) {
    const QWindow* native = window.windowHandle();
    if (native != nullptr && native->isExposed()) {
        QMetaObject::invokeMethod(&context, std::move(call), Qt::QueuedConnection);
        return;
    }
    new FirstFrameWatch(window, context, std::move(call));
}

} // namespace klanglupe
