// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/font.h"

#include "ui/platform/fontface.h"

namespace klanglupe::platform {

// Face and pixel height are settled here; later screen changes leave font_ alone.
Font::Font(std::string_view face, int points) : font_(loadQFont(face, points)) {}

} // namespace klanglupe::platform
