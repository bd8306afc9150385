// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/accessibilitybridge.h"

#include <QAccessible>

#if QT_CONFIG(xcb) && defined(KLANGLUPE_WITH_XCB) && defined(KLANGLUPE_WITH_DBUS)
#include "ui/platform/x11frameextents.h"

#include <QDBusConnection>
#define KLANGLUPE_EARLY_SESSION_BUS 1
#endif

namespace klanglupe::platform {

AccessibilityBridgeStart::~AccessibilityBridgeStart() {
    // Destroying a std::thread that is still joinable ends the program, so a begin() without
    // finish() is waited for here.
    if (sessionBus_.joinable()) {
        sessionBus_.join();
    }
}

void AccessibilityBridgeStart::begin() {
#ifdef KLANGLUPE_EARLY_SESSION_BUS
    if (!sessionBus_.joinable() && x11Connection() != nullptr) {
        // A process has one connection to the session bus, made by whoever asks first.
        sessionBus_ = std::thread([] { static_cast<void>(QDBusConnection::sessionBus()); });
    }
#endif
}

void AccessibilityBridgeStart::finish() {
    if (!sessionBus_.joinable()) {
        return;
    }
    sessionBus_.join();
    static_cast<void>(QAccessible::isActive());
}

} // namespace klanglupe::platform
