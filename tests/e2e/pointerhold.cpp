// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/pointerhold.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace klanglupe::e2e {

bool pointerIsHeld(const QString& display) {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    // The server answers a grab of its own only once no other client holds the pointer. Taken
    // on the root with no events asked for, and given back at once, it changes nothing.
    const std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> reply(
        xcb_grab_pointer_reply(connection.get(),
                               xcb_grab_pointer(connection.get(), 0, root, 0, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                                XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    if (!reply) {
        return false;
    }
    if (reply->status != XCB_GRAB_STATUS_SUCCESS) {
        return true;
    }
    xcb_ungrab_pointer(connection.get(), XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));
    return false;
}

bool waitUntilPointerIsFree(const QString& display, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (pointerIsHeld(display)) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

} // namespace klanglupe::e2e
