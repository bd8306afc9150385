// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace klanglupe::bench {

// The main() of a floor program: the toolkit made ready as the tool makes it, one top-level
// window of the tool's client size, title, frame style, background and cursor, centred on the
// primary screen by its outer size and shown, then filled by fill, whose widgets show themselves.
// The close box ends the program. Returns the exit code.
int runFloorProgram(const std::function<void(QWidget& window)>& fill);

} // namespace klanglupe::bench
