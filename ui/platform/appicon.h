// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace klanglupe::platform {

// The tool's icon from the icon file built into the program; a null icon when there is none.
[[nodiscard]] QIcon applicationIcon();

} // namespace klanglupe::platform
