// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a message repeats what the user typed: between single quotes, on one line of a terminal
// and short, whatever the text holds.
namespace klanglupe {

// The echo's length in characters at most, its quotes not counted: longer ones are cut and end
// in "…".
inline constexpr std::size_t EchoLength = 40;

// The typed text in quotes. Control characters are shown escaped ("\r", "\n", "\t", "\x1b"), and
// so are the C1 controls ("\u009b"), bytes that are no UTF-8 ("\xff") and the backslash itself
// ("\\"), so that no echo moves the cursor, ends the line or starts a terminal's sequence.
[[nodiscard]] std::string quotedEcho(std::string_view typed);

} // namespace klanglupe
