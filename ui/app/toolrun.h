// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/options/commandline.h"

namespace klanglupe {

// The whole run: Qt (given the program's arguments, for its own options), start-up, the
// features, event loop, shutdown. Returns the process's exit code: 0 after the close request,
// platform::NoWindowExitCode when no window could be opened.
[[nodiscard]] int runTool(int& argc, char** argv, const RunOptions& options);

} // namespace klanglupe
