#include "ui/platform/frameextents.h"

#include <QGuiApplication>
#include <QWindow>

#include <optional>

#if QT_CONFIG(xcb) && defined(KLANGLUPE_WITH_XCB)
#include "ui/platform/x11frameextents.h"
#endif

namespace klanglupe::platform {

namespace {

std::optional<QMargins> windowManagerExtents([[maybe_unused]] QWindow& window) {
#if QT_CONFIG(xcb) && defined(KLANGLUPE_WITH_XCB)
    if (xcb_connection_t* connection = x11Connection()) {
        const auto native = askX11FrameExtents(*connection, window.winId());
        if (native) {
            // The window manager counts device pixels; the window's geometry does not.
            const qreal ratio = window.devicePixelRatio();
            return QMargins(qRound(native->left() / ratio), qRound(native->top() / ratio),
                            qRound(native->right() / ratio), qRound(native->bottom() / ratio));
        }
    }
#endif
    return std::nullopt;
}

} // namespace

QMargins frameExtentsBeforeMapping(QWindow& window) {
    return windowManagerExtents(window).value_or(window.frameMargins());
}

} // namespace klanglupe::platform
