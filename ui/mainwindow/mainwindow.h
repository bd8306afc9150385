// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/gadgetnumber.h"
#include "keyboard/colour.h"
#include "ui/platform/place.h"
#include "ui/platform/window.h"

#include <optional>
#include <string_view>

namespace klanglupe {

// The background of the notes field 25 and the name field 26, set after each of their creations.
inline constexpr Rgb AnswerBackground{0, 180, 180};

// Where control n stands right after openMainWindow, and its text; none for a number that is no
// control. Other windows that show the same controls lay them out by it.
struct MainWindowControl {
    platform::Place place;
    std::string_view text;
};
[[nodiscard]] std::optional<MainWindowControl> mainWindowControl(gadget::GadgetNumber n);

// The main window's client area, in pixels.
struct ClientSize {
    int width = 0;
    int height = 0;
};
[[nodiscard]] ClientSize mainWindowClientSize();

// Where the keyboard picture 24 is asked for (at 100 x 10; the picture's own size replaces that).
[[nodiscard]] platform::Place mainWindowPicturePlace();

// Where the notes field 25 or the name field 26 stands once the first control event has
// re-created it: the notes field is then 240 wide instead of its 200 at start-up. Other numbers
// give their place at start-up (mainWindowControl), or an empty place.
[[nodiscard]] platform::Place answerFieldPlace(gadget::GadgetNumber field);

// Opens the window and creates its 28 controls in their fixed order; false, with nothing
// created, when the window cannot be opened. keyboardPicture may be null or empty: the picture
// control then keeps its asked size of 100 x 10.

bool openMainWindow(platform::Window& window, const platform::Font& noteFont,
                    const platform::ImageObject* keyboardPicture);

// Makes the main window, unshown, and asks the window manager for its frame, so that the start-up
// can make the picture and the fonts while the window manager answers (openMainWindow takes it).
void prepareMainWindow(platform::Window& window);

} // namespace klanglupe
