// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/afterpaint.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace klanglupe {

namespace {

// A widget's window has no native handle until it is created, and an unexposed one may get no
// paint event, so waiting for a paint could leave the call unmade.
bool canBePainted(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QWindow* native = window != nullptr ? window->windowHandle() : nullptr;
    return widget.isVisible() && native != nullptr && native->isExposed();
}

} // namespace

AfterPaint::AfterPaint(std::function<void()> call) : call_(std::move(call)) {}

AfterPaint::~AfterPaint() {
    stopWatching();
}

void AfterPaint::arm(QWidget& widget) {
    disarm();
    if (!canBePainted(widget)) {
        callSoon();
        return;
    }
    watched_ = &widget;
    widget.installEventFilter(this);
}

void AfterPaint::disarm() {
    // Outdates a call already queued: if arm() makes this 1, a paint queues a call holding 1, and
    // a second arm() makes it 2, the first call finds the mismatch and does nothing.
    ++generation_;
    stopWatching();
}

void AfterPaint::stopWatching() {
    // The QPointer turns null by itself when the widget is destroyed first.
    if (!watched_.isNull()) {
        watched_->removeEventFilter(this);
    }
    watched_ = nullptr;
}

void AfterPaint::callSoon() {
    // Queued: the paint pass that is running (or the event being handled) ends first.
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_] {
            if (generation == generation_ && call_) {
                call_();
            }
        },
        Qt::QueuedConnection);
}

bool AfterPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_.data() && event->type() == QEvent::Paint) {
        // One paint makes one call, so the filter goes before the call is queued.
        stopWatching();
        callSoon();
    }
    // Lets the widget handle the event; the filter runs before it has painted.
    return false;
}

} // namespace klanglupe
