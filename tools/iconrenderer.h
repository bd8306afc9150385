// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace klanglupe {

// The tool's icon at size x size pixels: a small keyboard with three eighth notes above it on a
// pale yellow square. It is laid out on a 32-unit grid; at 32 pixels every unit is one pixel.
[[nodiscard]] QImage renderIcon(int size);

} // namespace klanglupe
