#pragma once

#include "ui/tooldata.h"

#include <memory>

namespace klanglupe {

// Start-up on a ready toolkit, up to the event loop: the picture, the fonts, the key table,
// the window with its controls and the legend, "C" pressed. The result's window is not open
// when no window could be had.
[[nodiscard]] std::unique_ptr<ToolData> startTool();

// Handles control events until the close request; the close request ends the loop.
void runEventLoop(ToolData& tool);

// Releases the picture, closes the window, releases the fonts.
void shutDownTool(ToolData& tool);

// The whole run: toolkit, start-up, event loop, shutdown. Returns the process's exit code:
// 0 after the close request, platform::NoWindowExitCode when no window could be opened.
[[nodiscard]] int runKlanglupe();

} // namespace klanglupe
