// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/decimalvalue.h"

#include <cstddef>

namespace klanglupe {

// Reads a decimal number in one forward pass over blanks, sign and digits and reports no error:
// text without a digit there gives 0.
std::int32_t decimalValue(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    // Unsigned arithmetic wraps modulo 2^32 where signed arithmetic would overflow.
    std::uint32_t value = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        value = value * 10U + static_cast<std::uint32_t>(text[position] - '0');
    }
    if (negative) {
        // Negating after the digits also covers the lowest value: -2147483648 collects 2147483648,
        // whose negation modulo 2^32 has the same bits.
        value = 0U - value;
    }
    return static_cast<std::int32_t>(value); // modulo 2^32 since C++20
}

} // namespace klanglupe
