// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a program of the X11 platform: counts its round trips to the X
// server, the calls that wait for the server's answer to a request. Every reply of the X protocol
// library ends in one of the waits below (Xlib's own replies in the 64-bit one), so the count
// does not depend on how fast the machine or the server is. The count is read inside the process
// through klanglupe_x_round_trips(), found with dlsym.

#include <atomic>
#include <cstdint>
#include <cstring>

#include <dlfcn.h>

namespace {

std::atomic<std::uint64_t> roundTrips{0};

// The X library's own function of that name, behind this one.
template <class Function> Function next(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    Function function = nullptr;
    static_assert(sizeof(function) == sizeof(found));
    std::memcpy(&function, &found, sizeof(found));
    return function;
}

struct Connection;
struct GenericError;
struct SpecialEvent;
struct Cookie {
    unsigned int sequence;
};

} // namespace

extern "C" {

std::uint64_t klanglupe_x_round_trips() {
    return roundTrips.load(std::memory_order_relaxed);
}

void* xcb_wait_for_reply(Connection* connection, unsigned int request, GenericError** error) {
    static const auto wait =
        next<void* (*)(Connection*, unsigned int, GenericError**)>("xcb_wait_for_reply");
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return wait(connection, request, error);
}

void* xcb_wait_for_reply64(Connection* connection, std::uint64_t request, GenericError** error) {
    static const auto wait =
        next<void* (*)(Connection*, std::uint64_t, GenericError**)>("xcb_wait_for_reply64");
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return wait(connection, request, error);
}

// A checked request: the library waits until the server has answered it or a later one.
GenericError* xcb_request_check(Connection* connection, Cookie cookie) {
    static const auto check = next<GenericError* (*)(Connection*, Cookie)>("xcb_request_check");
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return check(connection, cookie);
}

void* xcb_wait_for_special_event(Connection* connection, SpecialEvent* event) {
    static const auto wait =
        next<void* (*)(Connection*, SpecialEvent*)>("xcb_wait_for_special_event");
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return wait(connection, event);
}

} // extern "C"
