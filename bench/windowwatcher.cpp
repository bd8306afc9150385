// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/windowwatcher.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <poll.h>
#include <xcb/xcb.h>

namespace klanglupe::bench {

namespace {

// Finds a newly created window by its size and times its first appearance by polling the X server
// over its own connection. The constructor subscribes to the root window's child events, and
// takeEvents() turns those events into candidate window ids. waitForWindow() sets the size that
// takeEvents() filters by, then asks the server about each candidate until its pixels match or
// settle. Replies from xcb are malloc'ed, so the deleter here releases them with free().
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

WindowWatcher::WindowWatcher(const std::string& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    // xcb_connect() returns an object even on failure, and that must be disconnected too;
    // connection_ then stays null, which isReady() reports.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
    // New top-level windows are children of the root; the pointer stays clear of them.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_warp_pointer(connection, XCB_NONE, root_, 0, 0, 0, 0, 0, 0);
    // Requests wait in a client-side buffer, so without the flush the event subscription could
    // reach the server after the window was created.
    xcb_flush(connection);
    connection_ = connection;
}

WindowWatcher::~WindowWatcher() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

void WindowWatcher::arm() {
    // Drained before the clear, because queued events may still add older windows to the
    // candidates.
    takeEvents();
    candidates_.clear();
}

void WindowWatcher::takeEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root_ && created->width == width_ &&
                created->height == height_) {
                candidates_.push_back(created->window);
            }
        }
        std::free(event);
    }
}

bool WindowWatcher::isViewable(std::uint32_t window) const {
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped; a window that is already
    // gone gives no reply and counts as not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<std::vector<std::uint8_t>> WindowWatcher::pixelsOf(std::uint32_t window, int width,
                                                                 int height) const {
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0U),
        nullptr));
    // The server refuses the grab if, for example, the window has been unmapped or lies partly off
    // the screen.
    if (!image) {
        return std::nullopt;
    }
    const std::uint8_t* data = xcb_get_image_data(image.get());
    return std::vector<std::uint8_t>(
        data, data + static_cast<std::size_t>(xcb_get_image_data_length(image.get())));
}

std::optional<WindowWatcher::Seen>
WindowWatcher::waitForWindow(int width, int height, const std::vector<std::uint8_t>& expected,
                             std::chrono::milliseconds settle, std::chrono::milliseconds timeout) {
    width_ = width;
    height_ = height;
    const auto deadline = Clock::now() + timeout;
    std::optional<Clock::time_point> viewableAt;
    std::vector<std::uint8_t> shown;
    Clock::time_point shownSince;
    while (Clock::now() < deadline) {
        takeEvents();
        for (const std::uint32_t window : candidates_) {
            if (!isViewable(window)) {
                continue;
            }
            // Taken before the grab, so the time of the pixel transfer is not counted.
            const auto now = Clock::now();
            if (!viewableAt) {
                viewableAt = now;
            }
            auto pixels = pixelsOf(window, width, height);
            if (!pixels) {
                continue;
            }
            if (!expected.empty()) {
                if (*pixels == expected) {
                    return Seen{*viewableAt, now, std::move(*pixels)};
                }
                continue;
            }
            // Each change restarts the settle period: with a settle of 200 ms and the last change
            // seen at 40 ms, the return comes at 240 ms or later but reports 40 ms as painted.
            if (*pixels != shown) {
                shown = std::move(*pixels);
                shownSince = now;
            } else if (now - shownSince >= settle) {
                return Seen{*viewableAt, shownSince, std::move(shown)};
            }
        }
        // The wait is capped at 1 ms since mapping is checked by asking, and events xcb has
        // already read no longer wake poll(). Once a window is viewable and pixels are expected,
        // the loop runs without a pause to time the match closely.
        if (candidates_.empty() || !viewableAt) {
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&descriptor, 1, 1);
        } else if (expected.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return std::nullopt;
}

} // namespace klanglupe::bench
