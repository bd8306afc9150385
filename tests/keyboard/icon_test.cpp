// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/iconfile.h"
#include "tests/keyboard/picturesupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace klanglupe {

// Checks the icon embedded as IconData in two ways. The Icon tests read its raw bytes, first the
// header fields, then the mask and single pixels through iconColourAt, which works out byte
// positions by itself. The IconReading tests pass the same bytes, intact or altered, to loadIcon
// and compare the resulting Image with those raw colours or expect it to be empty. The layout
// constants tie both halves together, so a change to the icon's size or depth touches nearly all
// of them.
extern const unsigned char IconData[];
extern const std::size_t IconDataSize;

namespace {

// The 6-byte file header and one 16-byte entry, so the image itself starts at byte 22.
constexpr std::size_t DirectorySize = 6 + 16;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t ColourBytes = 32 * 32 * 3;
// One bit per pixel makes 32 bits, or 4 bytes, a row, which is already a multiple of four and
// needs no padding.
constexpr std::size_t MaskBytes = 32 * 4;
// 40 + 3072 + 128 = 3240 bytes, the size the directory entry must also state.
constexpr std::size_t ImageBytes = InfoHeaderSize + ColourBytes + MaskBytes;

constexpr Rgb Background{255, 255, 153};
constexpr Rgb KeyWhite{252, 254, 252};
constexpr Rgb KeyBlack{4, 2, 4};
constexpr Rgb Shadow{132, 130, 132};

std::span<const std::uint8_t> icon() {
    return {IconData, IconDataSize};
}

// The colour rows follow the info header bottom row first, blue-green-red, 96 bytes each.
Rgb iconColourAt(int x, int y) {
    // Row 31 is stored first, so (0, 31) starts at byte 62 and (0, 0) at 62 + 31 * 96 = 3038. Both
    // coordinates must lie in 0..31, as nothing is checked here.
    const std::size_t at = DirectorySize + InfoHeaderSize + static_cast<std::size_t>(31 - y) * 96 +
                           static_cast<std::size_t>(x) * 3;
    return {icon()[at + 2], icon()[at + 1], icon()[at]};
}

TEST(Icon, HoldsOne32By32TrueColourImageOf3240Bytes) {
    // A fatal check, so that the field reads below stay within the bytes.
    ASSERT_EQ(icon().size(), DirectorySize + ImageBytes);
    ASSERT_EQ(ImageBytes, 3240U);
    // The stored height is 64 because it counts the 32 colour rows and the 32 mask rows together.
    expectFields(icon(), {
                             {"reserved", 0, 2, 0},
                             {"type icon", 2, 2, 1},
                             {"image count", 4, 2, 1},
                             {"entry width", 6, 1, 32},
                             {"entry height", 7, 1, 32},
                             {"entry colour count", 8, 1, 0},
                             {"entry reserved", 9, 1, 0},
                             {"entry planes", 10, 2, 1},
                             {"entry bits per pixel", 12, 2, 24},
                             {"entry image size", 14, 4, 3240},
                             {"entry image offset", 18, 4, DirectorySize},
                             {"info header size", 22, 4, 40},
                             {"width", 26, 4, 32},
                             {"height of colour and mask", 30, 4, 64},
                             {"planes", 34, 2, 1},
                             {"bits per pixel", 36, 2, 24},
                             {"compression", 38, 4, 0},
                             {"colours used", 54, 4, 0},
                         });
}

TEST(Icon, MaskIsAllZeroSoTheIconIsOpaque) {
    const std::span<const std::uint8_t> mask = icon().last(MaskBytes);
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(Icon, ShowsAKeyboardWithShadowOnPaleYellow) {
    struct Spot {
        const char* name;
        int x;
        int y;
        Rgb colour;
    };
    const Spot spots[] = {
        {"background top left", 0, 0, Background},
        {"background top right", 31, 0, Background},
        {"background bottom left", 0, 31, Background},
        {"background bottom right", 31, 31, Background},
        {"background left of the keyboard", 0, 20, Background},
        {"outline top", 15, 11, KeyBlack},
        {"outline bottom", 15, 29, KeyBlack},
        {"outline left", 1, 20, KeyBlack},
        {"outline right", 29, 20, KeyBlack},
        {"shadow right", 30, 20, Shadow},
        {"shadow below", 15, 30, Shadow},
        {"first white key", 3, 25, KeyWhite},
        {"last white key", 27, 25, KeyWhite},
        {"white key between the black groups", 14, 15, KeyWhite},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(iconColourAt(spot.x, spot.y), spot.colour) << spot.name;
    }
}

TEST(Icon, BlackKeysStandInTheUpperRowsOfTheKeyboard) {
    const int blackKeyCentres[] = {5, 9, 17, 21, 25};
    for (const int x : blackKeyCentres) {
        for (int y = 12; y <= 21; ++y) {
            EXPECT_EQ(iconColourAt(x, y), KeyBlack) << x << ", " << y;
        }
        EXPECT_EQ(iconColourAt(x, 25), KeyBlack) << "the line below black key " << x;
        // Two columns left of a black key's centre is already white key: for the first, 5 - 2 = 3,
        // the column the spot table calls the first white key.
        EXPECT_EQ(iconColourAt(x - 2, 25), KeyWhite) << "white key left of " << x;
    }
}

TEST(Icon, ThreeColouredNotesStandAboveTheKeyboard) {
    const Rgb noteColours[] = {{0, 37, 214}, {207, 0, 188}, {38, 163, 0}};
    for (std::size_t note = 0; note < 3; ++note) {
        // Each note keeps to its third of the width.
        int pixels = 0;
        // Rows 0 to 10 end just above the keyboard's outline, which starts at row 11.
        for (int y = 0; y < 11; ++y) {
            // The ranges are columns 0..10, 10..20 and 20..30. Neighbours share a column, but each
            // pass counts its own colour, so no pixel counts for two notes.
            for (int x = static_cast<int>(note) * 10; x < static_cast<int>(note) * 10 + 11; ++x) {
                pixels += iconColourAt(x, y) == noteColours[note] ? 1 : 0;
            }
        }
        EXPECT_GE(pixels, 8) << "note " << note;
    }
}

// What the window shows as the tool's icon is exactly what the file stores.
TEST(IconReading, GivesEveryStoredPixelOpaque) {
    const Image image = loadIcon(icon());
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Rgb stored = iconColourAt(x, y);
            // Alpha goes in the top byte, then red, green and blue: the background 255, 255, 153
            // becomes 0xFFFFFF99.
            const std::uint32_t expected = 0xFF000000U |
                                           static_cast<std::uint32_t>(stored.red) << 16 |
                                           static_cast<std::uint32_t>(stored.green) << 8 |
                                           static_cast<std::uint32_t>(stored.blue);
            ASSERT_EQ(image.pixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(IconReading, APixelTheMaskLeavesOutIsTransparent) {
    std::vector<std::uint8_t> bytes(icon().begin(), icon().end());
    // The mask's last stored row is the top one; its first bit is the top left pixel.
    bytes[bytes.size() - 4] = 0x80;
    const Image image = loadIcon(bytes);
    ASSERT_EQ(image.width, 32);
    // The whole pixel has to be zero, colour included, not just its alpha. The neighbours to the
    // right and below then show that one mask bit affects one pixel.
    EXPECT_EQ(image.pixel(0, 0), 0U);
    EXPECT_EQ(image.pixel(1, 0) >> 24, 0xFFU);
    EXPECT_EQ(image.pixel(0, 1) >> 24, 0xFFU);
}

// A row that names no change writes 0 to byte 0, which already holds 0 as part of the reserved
// field, so the kept bytes stay as they were.
struct BrokenIcon {
    std::string name;
    std::size_t keep;   // bytes kept of the file
    std::size_t at = 0; // then one byte changed
    std::uint8_t value = 0;
};

// Anything but a well-formed icon reads as the empty image, never beyond its bytes.
TEST(IconReading, RefusesBrokenFiles) {
    const std::size_t whole = icon().size();
    // Most rows upset one rule each. Offset byte 19 set to 0x40 moves the image to 22 + 16384 =
    // 16406, past the end. The last row lowers the stated size from 3240 (0x0CA8) to 3236 (0x0CA4)
    // to match the four bytes cut off, so size and file agree and just the mask is too short for
    // the dimensions.
    const BrokenIcon rows[] = {
        {"NoBytes", 0},
        {"DirectoryCutShort", 10},
        {"CursorInsteadOfIcon", whole, 2, 2},
        {"NoImages", whole, 4, 0},
        {"ImageSizeBeyondTheFile", whole - 1},
        {"ImageOffsetBeyondTheFile", whole, 19, 0x40},
        {"ThirtyTwoBitImage", whole, 36, 32},
        {"CompressedImage", whole, 38, 1},
        {"OddStoredHeight", whole, 30, 63},
        {"MaskCutShortWithItsSize", whole - 4, 14, 0xA4},
    };
    for (const BrokenIcon& row : rows) {
        std::vector<std::uint8_t> bytes(icon().begin(),
                                        icon().begin() + static_cast<long>(row.keep));
        // With no bytes kept there is nothing to overwrite, and index 0 would already be out of
        // range.
        if (row.at < bytes.size()) {
            bytes[row.at] = row.value;
        }
        EXPECT_TRUE(loadIcon(bytes).isEmpty()) << row.name;
    }
}

} // namespace
} // namespace klanglupe
