// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace klanglupe::platform {

// Qt connects its bridge to assistive technology when the first widget is shown: it connects to
// the session bus, asks there whether an accessibility bus runs and asks the X server for that
// bus's address, about two milliseconds of waiting for other processes. The main window's first
// child is shown with the window, so all of that came before the window was mapped. The
// connection to the session bus, most of the wait, is made here on a thread of its own while the
// start-up reads its fonts; the bridge then takes that connection instead of making its own, and
// is connected before the window is shown.
class AccessibilityBridgeStart {
public:
    AccessibilityBridgeStart() = default;
    ~AccessibilityBridgeStart();
    AccessibilityBridgeStart(const AccessibilityBridgeStart&) = delete;
    AccessibilityBridgeStart& operator=(const AccessibilityBridgeStart&) = delete;

    // Begins connecting to the session bus; on X11 only, whose bridge is known to use it. Does
    // nothing the second time.
    void begin();
    // Once the session bus is connected, has Qt connect its bridge. Does nothing without begin().
    void finish();

private:
    std::thread sessionBus_;
};

} // namespace klanglupe::platform
