// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/mainwindow/mainwindowstate.h"

#include <memory>

namespace klanglupe {

// Start-up on a ready Qt application, up to the event loop: the picture, the fonts, the key table,
// the window with its controls and the legend, "C" pressed. The result's window is not open
// when no window could be had. A window already prepared (prepareMainWindow()) is taken as it is.
[[nodiscard]] std::unique_ptr<MainWindowState>
startTool(std::unique_ptr<platform::Window> prepared = nullptr);

// Sends every control event to handleControlEvent and makes the close request end the loop.
void routeEvents(MainWindowState& tool);

// Handles events, as routeEvents() sends them, until the close request.
void runEventLoop(MainWindowState& tool);

// Releases the picture, closes the window, releases the fonts.
void shutDownTool(MainWindowState& tool);

} // namespace klanglupe
