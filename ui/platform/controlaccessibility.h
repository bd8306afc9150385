#pragma once

namespace klanglupe::platform {

// What a screen reader finds for the window and each control: its role, its name, its state, and
// for buttons, check boxes and option buttons an action that clicks them. The toolkit's own
// interfaces serve the frames and plain fields as they are. Call it once the toolkit is ready;
// calling it again does nothing.
void installControlAccessibility();

} // namespace klanglupe::platform
