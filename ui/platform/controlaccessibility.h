#pragma once

namespace klanglupe::platform {

// What a screen reader finds for the window and each control: its role, its name, its state, and
// for buttons, check boxes and option buttons an action that clicks them. Qt's own
// interfaces serve the frames and plain fields as they are. Call it once Qt is ready;
// calling it again does nothing.
void installControlAccessibility();

} // namespace klanglupe::platform
