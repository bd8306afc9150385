#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace klanglupe::platform {

// The toolkit's connection to the X server when it runs on X11 (the xcb platform), else null.
[[nodiscard]] xcb_connection_t* x11Connection();

// Asks the X11 window manager which frame it will give window (_NET_REQUEST_FRAME_EXTENTS)
// and waits a short while for the answer in the window's _NET_FRAME_EXTENTS. Nullopt when the
// window manager does not offer the request or does not answer in time. In device pixels.
[[nodiscard]] std::optional<QMargins> askX11FrameExtents(xcb_connection_t& connection,
                                                         std::uintptr_t window);

} // namespace klanglupe::platform
