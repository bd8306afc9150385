// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/windowloss.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdint>
#include <utility>

#if QT_CONFIG(xcb) && defined(KLANGLUPE_WITH_XCB)
#include "ui/platform/x11frameextents.h"

#include <xcb/xcb.h>
// Calls a callback when a given X11 window is destroyed. With this macro defined, the constructor
// puts the window's id and the callback into an Impl installed as a native event filter, and the
// destructor removes it. If there is no X11 connection at run time, impl_ stays null and both skip
// the filter.
#define KLANGLUPE_WATCH_X11_WINDOW 1
#endif

namespace klanglupe::platform {

#ifdef KLANGLUPE_WATCH_X11_WINDOW

// Sees the X11 events before the toolkit does; the toolkit selects structure events on its
// top-level windows, so their destruction arrives as a DestroyNotify.
struct WindowLossWatch::Impl : QAbstractNativeEventFilter {
    Impl(std::uintptr_t watched, std::function<void()> lostHandler)
        : window(static_cast<xcb_window_t>(watched)), lost(std::move(lostHandler)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || message == nullptr) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by a client through SendEvent; masking it lets 0x91
        // match DestroyNotify (0x11) too.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
            return false;
        }
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (destroyed->window == window && lost) {
            lost();
        }
        // False even after a match, so the toolkit still handles the event.
        return false;
    }

    xcb_window_t window;
    std::function<void()> lost;
};

WindowLossWatch::WindowLossWatch(const QWindow& window, std::function<void()> lost) {
    if (x11Connection() == nullptr) {
        return;
    }
    // winId() creates the native window if it does not exist yet.
    impl_ = std::make_unique<Impl>(window.winId(), std::move(lost));
    QCoreApplication::instance()->installNativeEventFilter(impl_.get());
}

WindowLossWatch::~WindowLossWatch() {
    if (impl_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(impl_.get());
    }
}

#else

// unique_ptr needs Impl complete where the destructor is defined, so even this empty one must come
// first.
struct WindowLossWatch::Impl {};

WindowLossWatch::WindowLossWatch(const QWindow&, std::function<void()>) {}

WindowLossWatch::~WindowLossWatch() = default;

#endif

} // namespace klanglupe::platform
