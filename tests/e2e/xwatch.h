// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace klanglupe::e2e {

// A client of its own on a test's X server that watches what other clients get: keyboard
// mapping changes, and windows of a given kind coming up.
class XWatch {
public:
    explicit XWatch(const QString& display);
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    [[nodiscard]] bool isConnected() const { return connection_ != nullptr; }

    // How many keyboard mapping changes the server has announced since the watch connected.
    // Every client gets them; each makes a window manager take its key bindings again.
    int keyboardMappingChanges();

    // Whether a window of this _NET_WM_WINDOW_TYPE (e.g. "_NET_WM_WINDOW_TYPE_POPUP_MENU") is
    // mapped now as a child of the root window.
    bool hasMappedWindowOfType(const char* type);
    // Waits for it for at most timeoutMs.
    bool waitForMappedWindowOfType(const char* type, int timeoutMs);

    // A piece of the screen as it shows now, read straight from the server: a few milliseconds,
    // where a whole screenshot takes a tenth of a second or more. Null when it cannot be read.
    QImage grabScreen(const QRect& area);

    // Asks the client owning window whether it is alive (_NET_WM_PING) and waits at most
    // timeoutMs for its answer. A client answers in its event loop, in turn: once it has, every
    // input event the server gave it before the ping has been taken in.
    bool pingAnswered(std::uint32_t window, int timeoutMs);

private:
    xcb_connection_t* connection_ = nullptr;
    int keyboardMappingChanges_ = 0;
};

} // namespace klanglupe::e2e
