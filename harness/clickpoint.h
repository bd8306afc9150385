// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/gadgetnumber.h"

#include <QPoint>
#include <QRect>

namespace klanglupe::harness {

// A point on the keyboard picture between the keys' marks.
inline constexpr QPoint OnThePicture{250, 345};

// Where the user clicks control n standing at place: the box of a check box or option button
// (beside its short text), a point of the keyboard picture between the keys' marks, the middle
// of anything else.
[[nodiscard]] inline QPoint pointToClick(gadget::GadgetNumber n, const QRect& place) {
    if (n == gadget::KeyboardPictureControl) {
        return OnThePicture;
    }
    if (n >= gadget::MinorSeventhOption && n <= gadget::MinorCheckBox) {
        return {place.left() + 8, place.center().y()};
    }
    return place.center();
}

} // namespace klanglupe::harness
