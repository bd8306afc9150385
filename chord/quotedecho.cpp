// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/quotedecho.h"

#include <array>
#include <cstdint>

namespace klanglupe {

namespace {

// Builds a quoted echo one character at a time. quotedEcho hands the remaining text to
// shownCharacter, which has sequenceLength measure and decode its first character and then returns
// either an escape or the original bytes. The byte count passed back through consumed is at least
// 1 even for an invalid byte, so the loop always advances.
constexpr std::array HexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// Goes from the highest digit down and keeps leading zeros: 0x9b with four digits gives 009b.
std::string hexEscape(std::string_view prefix, std::uint32_t value, int digits) {
    std::string escaped(prefix);
    for (int digit = digits - 1; digit >= 0; --digit) {
        escaped += HexDigits[(value >> (4 * digit)) & 0xfU];
    }
    return escaped;
}

// The length of the UTF-8 sequence that starts text, 0 when it starts with no valid one.
// Overlong forms and surrogates count as invalid, so that no control character hides in one.
std::size_t sequenceLength(std::string_view text, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Leads c0 and c1 could start only overlong forms, so the overlong test below needs just
    // lengths 3 and 4.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1fU;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0fU;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07U;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length bytes; a sequence cut off at the end of
    // the text counts as invalid.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0U) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: c3 a4 gives 3, then 3 * 64 + 36 = 0xe4.
        codePoint = (codePoint << 6) | (byte(i) & 0x3fU);
    }
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    if (overlong || surrogate || codePoint > 0x10ffff) {
        return 0;
    }
    return length;
}

// The character at the start of text as an echo shows it; consumed is how many bytes it took.
std::string shownCharacter(std::string_view text, std::size_t& consumed) {
    std::uint32_t codePoint = 0;
    consumed = sequenceLength(text, codePoint);
    if (consumed == 0) {
        // Takes only the bad byte, so that a valid character right after it still shows as itself.
        consumed = 1;
        return hexEscape("\\x", static_cast<unsigned char>(text[0]), 2);
    }
    switch (codePoint) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (codePoint < 0x20 || codePoint == 0x7f) {
        return hexEscape("\\x", codePoint, 2);
    }
    if (codePoint >= 0x80 && codePoint <= 0x9f) {
        return hexEscape("\\u", codePoint, 4);
    }
    return std::string(text.substr(0, consumed));
}

} // namespace

std::string quotedEcho(std::string_view typed) {
    std::string echo = "'";
    std::size_t shown = 0;
    while (!typed.empty()) {
        // Tested before the next character is taken, so a text of exactly 40 gets no ellipsis. An
        // escape counts as one character here.
        if (shown == EchoLength) {
            echo += "…";
            break;
        }
        std::size_t consumed = 0;
        echo += shownCharacter(typed, consumed);
        typed.remove_prefix(consumed);
        ++shown;
    }
    return echo + "'";
}

} // namespace klanglupe
