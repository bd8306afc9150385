// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/x11frameextents.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

namespace klanglupe::platform {

namespace {

// A window manager answers within a few milliseconds; one that has not after this long is
// taken to give no answer, and the window opens without waiting any longer.
constexpr std::chrono::milliseconds AnswerBound{500};
// The answer is looked for this often: far less than the time a window manager takes to answer,
// so that the window is not kept waiting once it has, and each look is one short round trip.
constexpr std::chrono::microseconds PollInterval{200};

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t& connection, std::string_view name) {
    return xcb_intern_atom(&connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t atomOf(xcb_connection_t& connection, xcb_intern_atom_cookie_t question) {
    const auto reply = owned(xcb_intern_atom_reply(&connection, question, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t& connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) {
    return owned(xcb_get_property_reply(
        &connection, xcb_get_property(&connection, 0, window, name, type, 0, longs), nullptr));
}

bool windowManagerOffers(xcb_connection_t& connection, xcb_window_t root, xcb_atom_t supported,
                         xcb_atom_t request) {
    if (supported == XCB_ATOM_NONE) {
        return false;
    }
    const auto list = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!list || list->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const auto count =
        static_cast<std::size_t>(xcb_get_property_value_length(list.get())) / sizeof(xcb_atom_t);
    return std::find(atoms, atoms + count, request) != atoms + count;
}

void sendRequest(xcb_connection_t& connection, xcb_window_t root, xcb_window_t window,
                 xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(&connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(&connection);
}

std::optional<QMargins> readExtents(xcb_connection_t& connection, xcb_window_t window,
                                    xcb_atom_t extents) {
    const auto reply = property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || reply->value_len != 4) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                    static_cast<int>(value[1]), static_cast<int>(value[3]));
}

} // namespace

xcb_connection_t* x11Connection() {
    // Other platforms may offer the interface too (the offscreen one does) without a connection.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<X11FrameExtentsQuestion> askX11FrameExtents(xcb_connection_t& connection,
                                                          std::uintptr_t window) {
    const auto id = static_cast<xcb_window_t>(window);
    // All questions at once, then the answers: one wait for the server instead of one each.
    const auto requestQuestion = askAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsQuestion = askAtom(connection, "_NET_FRAME_EXTENTS");
    const auto supportedQuestion = askAtom(connection, "_NET_SUPPORTED");
    const auto geometryQuestion = xcb_get_geometry(&connection, id);
    const xcb_atom_t request = atomOf(connection, requestQuestion);
    const xcb_atom_t extents = atomOf(connection, extentsQuestion);
    const xcb_atom_t supported = atomOf(connection, supportedQuestion);
    const auto geometry = owned(xcb_get_geometry_reply(&connection, geometryQuestion, nullptr));
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || root == XCB_WINDOW_NONE ||
        !windowManagerOffers(connection, root, supported, request)) {
        return std::nullopt;
    }
    sendRequest(connection, root, id, request);
    return X11FrameExtentsQuestion{id, extents, std::chrono::steady_clock::now()};
}

std::optional<QMargins> awaitX11FrameExtents(xcb_connection_t& connection,
                                             const X11FrameExtentsQuestion& question) {
    const auto deadline = question.asked + AnswerBound;
    for (;;) {
        if (auto answer = readExtents(connection, question.window, question.extentsProperty)) {
            return answer;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

} // namespace klanglupe::platform
