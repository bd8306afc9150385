// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace klanglupe {

// The practice window reads as a frame, a window of its own, to a screen reader, as the main
// window does. Call it before the window is made; calling it again does nothing.
void installPracticeAccessibility();

} // namespace klanglupe
