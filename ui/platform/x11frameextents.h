// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

#include <chrono>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace klanglupe::platform {

// The toolkit's connection to the X server when it runs on X11 (the xcb platform), else null.
[[nodiscard]] xcb_connection_t* x11Connection();

// A question to the X11 window manager about a window's frame, sent and not yet answered.
struct X11FrameExtentsQuestion {
    std::uint32_t window;
    std::uint32_t extentsProperty; // where the answer comes
    std::chrono::steady_clock::time_point asked;
};

// Asks the X11 window manager which frame it will give window (_NET_REQUEST_FRAME_EXTENTS),
// without waiting for the answer. Nullopt when the window manager does not offer the request.
[[nodiscard]] std::optional<X11FrameExtentsQuestion>
askX11FrameExtents(xcb_connection_t& connection, std::uintptr_t window);

// The answer, in the window's _NET_FRAME_EXTENTS, waited for until a short while after the
// question at most. Nullopt when the window manager has not answered by then. In device pixels.
[[nodiscard]] std::optional<QMargins> awaitX11FrameExtents(xcb_connection_t& connection,
                                                           const X11FrameExtentsQuestion& question);

} // namespace klanglupe::platform
