// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windowkeys.h"

#include "ui/platform/keyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace klanglupe::platform {

// Routes function keys from registered windows to one handler. watch() records a window and, on
// the first call made while an application object exists, installs this object as an
// application-wide event filter. eventFilter() then lets an event through untouched unless it
// passes the key number, Alt, taken_ and isWatched() tests. presses_ sees presses and releases
// alike and decides which presses count.
WindowKeys::WindowKeys(std::function<bool(int functionKeyNumber)> taken,
                       std::function<void(int functionKeyNumber)> handler)
    : taken_(std::move(taken)), handler_(std::move(handler)) {}

WindowKeys::~WindowKeys() {
    if (installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void WindowKeys::watch(QWidget& window) {
    if (!isWatched(&window)) {
        windows_.emplace_back(&window);
    }
    // Without an application object nothing is installed, and installed_ stays false so that a
    // later call tries again.
    if (!installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
        installed_ = true;
    }
}

bool WindowKeys::isWatched(const QObject* receiver) const {
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (widget == nullptr) {
        return false;
    }
    const QWidget* window = widget->window();
    // A deleted window leaves a null QPointer in the list; it matches nothing, since window() of a
    // live widget is never null.
    return std::any_of(windows_.begin(), windows_.end(),
                       [window](const QPointer<QWidget>& watched) { return watched == window; });
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    const int number = functionKeyNumber(key.key());
    // Alt with a function key is the window system's (Alt+F4 closes the window).
    if (number == 0 || (key.modifiers() & Qt::AltModifier) != Qt::NoModifier || !taken_(number) ||
        !isWatched(watched)) {
        return false;
    }
    if (type == QEvent::KeyRelease) {
        presses_.released(number, key.isAutoRepeat());
    } else if (presses_.pressCounts(number, key.isAutoRepeat(), key.timestamp()) && handler_) {
        handler_(number);
    }
    // Releases and presses that do not count are consumed as well, not just those that reached the
    // handler.
    return true;
}

} // namespace klanglupe::platform
