// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace klanglupe::platform {

// The classic desktop look for the whole application: Qt's "Windows" style, window
// backgrounds in the style's button-face colour, the arrow cursor and the default GUI font.
// Call once, after the QApplication exists.
void applyClassicLook();

} // namespace klanglupe::platform
