// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/childprocess.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace klanglupe::bench {

// Watches an X server, as a client of its own, for a new top-level window of a given size, and
// reads what that window shows, so that a program's start can be timed from outside up to the
// moment its window is on the screen and painted.
class WindowWatcher {
public:
    explicit WindowWatcher(const std::string& display);
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    [[nodiscard]] bool isReady() const { return connection_ != nullptr; }

    // Forgets the windows seen so far; call right before the program starts.
    void arm();

    struct Seen {
        Clock::time_point viewable; // the window is mapped in its frame
        Clock::time_point painted;  // and first shows the expected pixels
        std::vector<std::uint8_t> pixels;
    };
    // Waits for a new top-level window of width x height to become viewable and to show
    // `expected` (the raw pixels of a screen grab); with `expected` empty, it waits until the
    // window has shown the same pixels for `settle` and returns those. nullopt on time-out.
    std::optional<Seen> waitForWindow(int width, int height,
                                      const std::vector<std::uint8_t>& expected,
                                      std::chrono::milliseconds settle,
                                      std::chrono::milliseconds timeout);

private:
    void takeEvents();
    [[nodiscard]] bool isViewable(std::uint32_t window) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> pixelsOf(std::uint32_t window, int width,
                                                                    int height) const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> candidates_;
};

} // namespace klanglupe::bench
