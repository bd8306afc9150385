/*
 * Queues a callback behind a window's first frame: at once when the window is already exposed or
 * has no native handle, otherwise from a one-shot event filter that waits for the expose.
 */
#include "ui/afterfirstframe.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace klanglupe {

namespace {

// Watches the native window for its first expose, queues the call behind the frame that the
// expose paints, and goes.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWindow& native, QObject& context, std::function<void()> call)
        : QObject(&context), call_(std::move(call)) {
        native.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The filter goes first, so a second expose cannot queue the call again after call_
            // has been moved out. The object is still running its own handler here, hence
            // deleteLater instead of delete.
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
    QWindow* native = window.windowHandle();
    if (native == nullptr || native->isExposed()) {
        QMetaObject::invokeMethod(&context, std::move(call), Qt::QueuedConnection);
        return;
    }
    new FirstFrameWatch(*native, context, std::move(call));
}

} // namespace klanglupe
