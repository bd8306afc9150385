// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"

#include <ostream>

namespace klanglupe {

// How a colour reads in a failing expectation.
inline void PrintTo(const Rgb& colour, std::ostream* os) {
    *os << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

} // namespace klanglupe
