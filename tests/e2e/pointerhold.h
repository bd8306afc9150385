// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace klanglupe::e2e {

// Whether some client holds the pointer of the X server on display now: an active grab, such
// as the window manager's grab of a click that it has not passed on to the window yet. Until
// then the server keeps the button's release queued, and plays it out at the pointer's place of
// the moment it is passed on: a pointer moved meanwhile takes the release off the button, and
// the click is lost. False also when the display cannot be reached.
bool pointerIsHeld(const QString& display);

// Waits until pointerIsHeld() is false, for at most timeoutMs; false when it stays held.
bool waitUntilPointerIsFree(const QString& display, int timeoutMs);

} // namespace klanglupe::e2e
