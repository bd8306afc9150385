// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace klanglupe::platform {

// What a numbered control is; the window makes the matching Qt widget.
enum class ControlKind {
    ToggleButton, // push button that stays pressed or released; a click flips it
    PushButton,   // reports a click, keeps no state
    CheckBox,     // a click flips the tick
    OptionButton, // option buttons created one directly after another form one group
    Frame,        // caption-less group frame, decoration only
    CentredField, // text centred line by line, sunken edge
    PlainField,   // left-aligned text, no border
    Picture,      // shows an image object at the image's own size; reports mouse clicks
};

} // namespace klanglupe::platform
