// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace klanglupe {

// Leading blanks and tabs, one optional sign, then decimal digits up to the first other character.
// The empty text gives 0. A value beyond 32 bits wraps modulo 2^32 (two's complement), so every
// text has a defined result.
[[nodiscard]] std::int32_t decimalValue(std::string_view text);

} // namespace klanglupe
