// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QWindow;

namespace klanglupe::platform {

// Reports when another program destroys the native window (on X11 any client may do that);
// the toolkit itself would carry on without it. Elsewhere a window belongs to its own process
// and this watches nothing.
class WindowLossWatch {
public:
    WindowLossWatch(const QWindow& window, std::function<void()> lost);
    ~WindowLossWatch();
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace klanglupe::platform
