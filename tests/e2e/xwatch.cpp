// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/xwatch.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace klanglupe::e2e {

namespace {

// Questions an X server over a connection of its own, so that a test can see what the server and
// its windows do from outside the program. The constructor opens the connection, or leaves it null
// when the server cannot be reached; each query then returns its failure value at once instead of
// touching the server. Replies and events come from xcb as malloc'd memory: replies are held in
// this pointer type, which releases them with free, while events are freed by hand in the loops
// that poll them. Counting keyboard changes and waiting for a ping's answer both drain the
// connection's one event queue.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// The 0 lets the server create an atom it does not know yet, so a name no window uses gives a
// valid atom that matches nothing. XCB_ATOM_NONE comes back only when the request fails.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A viewable window is mapped and so are all its ancestors. One destroyed since it was listed
// gives no reply and counts as not viewable.
bool isViewable(xcb_connection_t* connection, xcb_window_t window) {
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The property is a list of atoms, and a match at any place in it counts. At most 32 of them are
// read.
bool hasType(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t typeProperty,
             xcb_atom_t type) {
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, typeProperty, XCB_ATOM_ATOM, 0, 32),
        nullptr));
    // A window without the property still gets a reply, but with format 0.
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 8 bytes are two atoms.
    const auto count =
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t);
    return std::find(types, types + count, type) != types + count;
}

} // namespace

XWatch::XWatch(const QString& display) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect returns an object even when it fails, and that has to be released too.
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
}

XWatch::~XWatch() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

// Returns the running total since the connection was opened, not the changes since the last call,
// so a caller compares two results. -1 means there is no connection.
int XWatch::keyboardMappingChanges() {
    if (connection_ == nullptr) {
        return -1;
    }
    // A round trip: whatever the server sent before its reply has arrived by then.
    owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // Mapping notifications reach every client without being asked for. Pointer and modifier
    // mappings arrive as the same event, so the request field tells them apart.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY &&
            reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request ==
                XCB_MAPPING_KEYBOARD) {
            ++keyboardMappingChanges_;
        }
        std::free(event);
    }
    return keyboardMappingChanges_;
}

// Looks only at direct children of the root: a window that a window manager has put inside a frame
// is not found by its own type.
bool XWatch::hasMappedWindowOfType(const char* type) {
    if (connection_ == nullptr) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_atom_t typeProperty = atomNamed(connection_, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t wanted = atomNamed(connection_, type);
    const auto tree =
        owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
    if (!tree) {
        return false;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    return std::any_of(children, children + count, [&](xcb_window_t child) {
        return hasType(connection_, child, typeProperty, wanted) && isViewable(connection_, child);
    });
}

bool XWatch::waitForMappedWindowOfType(const char* type, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The first look comes before the clock is read, so even a timeout of 0 checks once.
    while (!hasMappedWindowOfType(type)) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

QImage XWatch::grabScreen(const QRect& area) {
    if (connection_ == nullptr || area.isEmpty()) {
        return {};
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const auto reply = owned(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                      static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0U),
        nullptr));
    // The session's server has 24 bits of colour in 32-bit pixels.
    const auto bytes =
        reply ? static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) : 0U;
    // Four bytes a pixel without row padding: 100 x 50 pixels must give 20000 bytes. The copy
    // below relies on this.
    const auto expected =
        static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()) * 4U;
    if (!reply || reply->depth != 24 || bytes != expected) {
        return {};
    }
    QImage image(area.size(), QImage::Format_RGB32);
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    const auto rowBytes = static_cast<std::size_t>(area.width()) * 4U;
    for (int y = 0; y < area.height(); ++y) {
        std::memcpy(image.scanLine(y), data + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return image;
}

bool XWatch::pingAnswered(std::uint32_t window, int timeoutMs) {
    if (connection_ == nullptr) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // The answer goes to the root window, to the clients that watch its structure (and to the
    // window manager).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Selected before the ping goes out, so that a quick answer is not missed. The mask belongs to
    // this connection alone and leaves other clients' selections as they are.
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atomNamed(connection_, "WM_PROTOCOLS");
    const xcb_atom_t ping = atomNamed(connection_, "_NET_WM_PING");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // Polling does not send what xcb has buffered; without the flush the ping could stay here
    // until the timeout.
    xcb_flush(connection_);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= timeoutMs) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // A client answers by sending the same message back with the root as its window, so
            // data32[2] tells whose answer it is. Sent events carry the top bit in response_type,
            // which 0x7f removes.
            const bool answered = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                                  answer->window == root && answer->data.data32[0] == ping &&
                                  answer->data.data32[2] == window;
            std::free(event);
            if (answered) {
                return true;
            }
        }
        QThread::msleep(1);
    }
    return false;
}

} // namespace klanglupe::e2e

namespace klanglupe::e2e {} // namespace klanglupe::e2e
