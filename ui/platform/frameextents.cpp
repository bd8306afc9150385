// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/frameextents.h"

#include <QGuiApplication>
#include <QWindow>

namespace klanglupe::platform {

// Sends the question to the X11 window manager on construction and collects the reply in answer(),
// with Qt's own margins as the fallback. x11_ stays empty without an X11 connection.
FrameExtentsQuestion::FrameExtentsQuestion(QWindow& window) : window_(window) {
#if QT_CONFIG(xcb) && defined(KLANGLUPE_WITH_XCB)
    if (xcb_connection_t* connection = x11Connection()) {
        x11_ = askX11FrameExtents(*connection, window.winId());
    }
#endif
}

QMargins FrameExtentsQuestion::answer() const {
#if QT_CONFIG(xcb) && defined(KLANGLUPE_WITH_XCB)
    xcb_connection_t* connection = x11Connection();
    if (x11_ && connection != nullptr) {
        if (const auto native = awaitX11FrameExtents(*connection, *x11_)) {
            // The window manager counts device pixels; the window's geometry does not.
            const qreal ratio = window_.devicePixelRatio();
            // At a ratio of 2, a native caption of 60 becomes 30.
            return {qRound(native->left() / ratio), qRound(native->top() / ratio),
                    qRound(native->right() / ratio), qRound(native->bottom() / ratio)};
        }
    }
#endif
    // Also reached when no reply came from the window manager.
    return window_.frameMargins();
}

} // namespace klanglupe::platform
