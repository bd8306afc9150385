// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include <string_view>

namespace klanglupe::platform {

// The installed face that stands in for a requested one with the same metrics ("Arial" is drawn
// with Liberation Sans, "MS Serif" with Liberation Serif); other faces are asked for as they are.
[[nodiscard]] QString installedFace(std::string_view face);

// The character height in pixels of a font of `points` at `dotsPerInch`, rounded to nearest.
[[nodiscard]] int pixelHeight(int points, double dotsPerInch);

// The primary screen's logical vertical dots per inch; 96 before there is a screen.
[[nodiscard]] double verticalDotsPerInch();

// A normal-weight font of the face and size, its pixel height taken from the screen.
[[nodiscard]] QFont loadQFont(std::string_view face, int points);

// The font every control gets when it is created: a plain sans face of 8 points.
[[nodiscard]] QFont defaultGuiFont();

} // namespace klanglupe::platform
