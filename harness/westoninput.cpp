// SPDX-License-Identifier: GPL-3.0-or-later
// A module for weston's headless backend, which has no input devices of its own: it adds a seat
// with a pointer and a keyboard and moves, clicks and types on it as commands arrive on a pipe, so
// that clients get their input from the compositor exactly as from a user's mouse and keys. It
// also reports the mapped desktop windows (place, size, title, app id), which no client can ask
// the compositor for.
//
// Loaded with `weston --modules=<path of this module>`; KLANGLUPE_WESTON_INPUT names the FIFO
// that carries one command a line:
//   motion X Y          the pointer to X, Y of the desktop
//   button 1|0          the left button pressed or released
//   key CODE 1|0        the key with this Linux input code pressed or released
//   windows PATH        the mapped windows written to PATH, one a line:
//                       "x y width height<TAB>title<TAB>app id"; written whole (to PATH.part,
//                       then renamed), after every command before it has been carried out.

#include <libweston/libweston.h>
#include <libweston-desktop/libweston-desktop.h>

#include <wayland-server-core.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// The seat and input entry points of libweston, exported by it for its backends; their header is
// not installed.
struct xkb_keymap;
extern "C" {
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor,
                      const char* name);
void weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x,
                            double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_pointer_frame(struct weston_seat* seat);
}

namespace {

constexpr int32_t LeftButton = 0x110; // BTN_LEFT of linux/input-event-codes.h

struct InputModule {
    weston_compositor* compositor = nullptr;
    weston_seat seat{};
    int fifo = -1;
    std::string pending;
};

timespec now() {
    timespec time{};
    weston_compositor_get_time(&time);
    return time;
}

void writeWindows(const InputModule& module, const std::string& path) {
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "w");
    if (file == nullptr) {
        return;
    }
    weston_view* view = nullptr;
    wl_list_for_each(view, &module.compositor->view_list, link) {
        weston_surface* surface = view->surface;
        if (!weston_view_is_mapped(view) || !weston_surface_is_desktop_surface(surface)) {
            continue;
        }
        weston_desktop_surface* desktop = weston_surface_get_desktop_surface(surface);
        const weston_geometry geometry = weston_desktop_surface_get_geometry(desktop);
        const char* title = weston_desktop_surface_get_title(desktop);
        const char* appId = weston_desktop_surface_get_app_id(desktop);
        std::fprintf(file, "%d %d %d %d\t%s\t%s\n", static_cast<int>(view->geometry.x) + geometry.x,
                     static_cast<int>(view->geometry.y) + geometry.y, geometry.width,
                     geometry.height, title != nullptr ? title : "", appId != nullptr ? appId : "");
    }
    std::fclose(file);
    std::rename(part.c_str(), path.c_str());
}

void runCommand(InputModule& module, const std::string& line) {
    const timespec time = now();
    double x = 0;
    double y = 0;
    int code = 0;
    int pressed = 0;
    char path[4096] = {};
    if (std::sscanf(line.c_str(), "motion %lf %lf", &x, &y) == 2) {
        notify_motion_absolute(&module.seat, &time, x, y);
        notify_pointer_frame(&module.seat);
    } else if (std::sscanf(line.c_str(), "button %d", &pressed) == 1) {
        notify_button(&module.seat, &time, LeftButton,
                      pressed != 0 ? WL_POINTER_BUTTON_STATE_PRESSED
                                   : WL_POINTER_BUTTON_STATE_RELEASED);
        notify_pointer_frame(&module.seat);
    } else if (std::sscanf(line.c_str(), "key %d %d", &code, &pressed) == 2 && code > 0) {
        notify_key(&module.seat, &time, static_cast<uint32_t>(code),
                   pressed != 0 ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
                   STATE_UPDATE_AUTOMATIC);
    } else if (std::sscanf(line.c_str(), "windows %4095s", path) == 1) {
        writeWindows(module, path);
    } else {
        weston_log("klanglupe input: unknown command '%s'\n", line.c_str());
    }
}

int readCommands(int fd, uint32_t /*mask*/, void* data) {
    auto& module = *static_cast<InputModule*>(data);
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        module.pending.append(buffer, static_cast<size_t>(got));
    }
    for (auto end = module.pending.find('\n'); end != std::string::npos;
         end = module.pending.find('\n')) {
        const std::string line = module.pending.substr(0, end);
        module.pending.erase(0, end + 1);
        runCommand(module, line);
    }
    return 0;
}

} // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int* /*argc*/,
                                         char* /*argv*/[]) {
    const char* fifoPath = std::getenv("KLANGLUPE_WESTON_INPUT");
    if (fifoPath == nullptr) {
        weston_log("klanglupe input: KLANGLUPE_WESTON_INPUT names no FIFO\n");
        return -1;
    }
    auto* module = new InputModule;
    module->compositor = compositor;
    // Opened for writing too, so that the FIFO never reads as ended between two writers.
    module->fifo = ::open(fifoPath, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (module->fifo < 0) {
        weston_log("klanglupe input: cannot open %s: %s\n", fifoPath, std::strerror(errno));
        delete module;
        return -1;
    }
    weston_seat_init(&module->seat, compositor, "default");
    weston_seat_init_pointer(&module->seat);
    if (weston_seat_init_keyboard(&module->seat, nullptr) < 0) {
        weston_log("klanglupe input: no keyboard\n");
        return -1;
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), module->fifo,
                         WL_EVENT_READABLE, readCommands, module);
    return 0;
}
