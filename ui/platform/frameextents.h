#pragma once

#include <QMargins>

class QWindow;

namespace klanglupe::platform {

// The border and caption the window manager will put around window, known before the window
// is mapped: on X11 the window manager's own answer to a request for them (waited for a short
// while at most), otherwise what the toolkit knows of the frame, else none. The window must
// have its native window already.
[[nodiscard]] QMargins frameExtentsBeforeMapping(QWindow& window);

} // namespace klanglupe::platform
