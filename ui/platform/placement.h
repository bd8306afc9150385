#pragma once

#include <QPoint>
#include <QSize>

namespace klanglupe::platform {

// Where a window's outer frame goes to stand centred on a screen: the outer size is first limited
// to the screen's, then each offset is half the room left, rounded down.
[[nodiscard]] QPoint centredTopLeft(QSize screen, QSize outer);

} // namespace klanglupe::platform
