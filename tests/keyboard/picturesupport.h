// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"
#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"
#include "tests/support/rgbprint.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace klanglupe {

// The colour of an image pixel, y from the top.
inline Rgb colourAt(const Image& image, int x, int y) {
    const std::uint32_t pixel = image.pixel(x, y);
    return {static_cast<int>(pixel >> 16 & 0xFFu), static_cast<int>(pixel >> 8 & 0xFFu),
            static_cast<int>(pixel & 0xFFu)};
}

// The built-in picture, decoded once for all tests.
inline const Image& builtInPicture() {
    static const Image picture = loadKeyboardPicture();
    return picture;
}

// Little-endian fields of a file held in memory.
inline std::uint32_t fieldAt(std::span<const std::uint8_t> bytes, std::size_t offset,
                             std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = value << 8 | bytes[offset + i];
    }
    return value;
}

// A little-endian header field and the value it must hold.
struct HeaderField {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::uint32_t value;
};

inline void expectFields(std::span<const std::uint8_t> bytes,
                         std::initializer_list<HeaderField> fields) {
    for (const HeaderField& field : fields) {
        EXPECT_EQ(fieldAt(bytes, field.offset, field.size), field.value) << field.name;
    }
}

inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb LightCyan{204, 255, 255};
inline constexpr Rgb Black{0, 0, 0};

} // namespace klanglupe
