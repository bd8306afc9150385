// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace klanglupe::platform {

// A control's rectangle in pixels of the window's client area.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

} // namespace klanglupe::platform
