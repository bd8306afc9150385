// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"
#include "keyboard/drawingsurface.h"
#include "ui/platform/controlkind.h"
#include "ui/platform/place.h"

#include <functional>
#include <memory>
#include <string_view>

class QWidget;

// The platform layer the main window is drawn on: the main window's code above it knows no Qt
// widget and addresses controls only by their number. (The tool's further windows, in ui/dialogs
// and ui/practicewindow, are plain Qt widgets of their own.)
namespace klanglupe::platform {

class Font;
class ImageObject;

// The tool's one top-level window and its numbered child controls.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the window with its title, icon and client size, not yet shown, and asks the window
    // manager for the frame it will get, without waiting: the start-up goes on with other work
    // while the window manager answers, and open() with the same title and size takes the
    // answer. Does nothing when the window is open or cannot be had.
    void prepare(std::string_view title, int clientWidth, int clientHeight);
    // Shows the window with its client size, centred on the primary screen; false when no window
    // can be had.
    bool open(std::string_view title, int clientWidth, int clientHeight);
    [[nodiscard]] bool isOpen() const;

    // Creates a control under its number; a control already holding the number is replaced and
    // nothing of its state is kept. The new control gets the default GUI font.
    void createControl(int number, ControlKind kind, Place place, std::string_view text);
    // A picture control showing image (which it does not own); it takes the image's size, or
    // keeps the asked size when there is no image.
    void createPicture(int number, Place place, const ImageObject* image);

    // Operations on a missing control do nothing; its state reads 0.
    [[nodiscard]] int state(int number) const;
    void setState(int number, int state);
    void setEnabled(int number, bool enabled);
    void setFont(int number, const Font& font);
    void setBackground(int number, Rgb colour);

    // Drawing straight onto the client area, over the controls.
    DrawingSurface& surface();

    // Called with the control's number for every control event.
    void setControlEventHandler(std::function<void(int number)> handler);
    // Called when the user asks to close the window; the window stays open until close().
    void setCloseRequestHandler(std::function<void()> handler);
    // Called with 1 to 12 when F1 to F12 is pressed in the window, whichever control has the
    // focus. Of all other keys only Tab, Shift+Tab and Space act, on the controls; the rest do
    // nothing.
    void setFunctionKeyHandler(std::function<void(int functionKeyNumber)> handler);

    void close();

    // The Qt widgets, for tests and Qt's own services.
    [[nodiscard]] QWidget* widget() const;
    [[nodiscard]] QWidget* control(int number) const;
    // The widget that paints the surface's circles over the controls; null while not open.
    [[nodiscard]] QWidget* surfaceWidget() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace klanglupe::platform
