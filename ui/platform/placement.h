// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

namespace klanglupe::platform {

// Where a window's outer frame goes to stand centred on a screen: the outer size is first limited
// to the screen's, then each offset is half the room left, rounded down.
[[nodiscard]] QPoint centredTopLeft(QSize screen, QSize outer);

// Places the top-level widget, not yet shown, with its client area of clientSize and its frame
// (the window manager's border and caption around it) centred on the primary screen; nothing
// without a screen. Placed once, by the client area, so that no later knowledge of the frame
// moves it.
void placeCentredOnPrimaryScreen(QWidget& top, QSize clientSize, QMargins frame);

} // namespace klanglupe::platform
