// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/keyboardpicture.h"

#include "tests/keyboard/picturesupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace klanglupe {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes value in little-endian order, as BMP headers store their numbers: 1000 in four bytes
// becomes E8 03 00 00. The bytes must already exist, and size may be at most 4, since a wider
// shift of a 32-bit value is undefined.
void setField(Bytes& bytes, std::size_t offset, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A well-formed 24-bit BMP whose pixel (x, y), y from the top, has red x, green y and blue 7.
Bytes makeBmp(int width, int height) {
    // Rounds the row up to a multiple of four bytes: width 6 needs 18 and takes 20, width 5 needs
    // 15 and takes 16.
    const auto stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    // Everything starts at zero, which also sets the row padding and the compression field at
    // offset 30, so neither is written below.
    Bytes bytes(54 + stride * static_cast<std::size_t>(height), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    setField(bytes, 2, 4, static_cast<std::uint32_t>(bytes.size()));
    // Pixels follow the 14 bytes of file header and the 40 bytes of info header.
    setField(bytes, 10, 4, 54);
    setField(bytes, 14, 4, 40);
    setField(bytes, 18, 4, static_cast<std::uint32_t>(width));
    setField(bytes, 22, 4, static_cast<std::uint32_t>(height));
    setField(bytes, 26, 2, 1);
    setField(bytes, 28, 2, 24);
    for (int y = 0; y < height; ++y) {
        // BMP rows run bottom-up, so picture row 0 lands in the last stored row. With height 2 and
        // stride 20 it starts at byte 74.
        std::uint8_t* row = bytes.data() + 54 + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // A stored pixel is blue, green, red.
            row[3 * x] = 7;
            row[3 * x + 1] = static_cast<std::uint8_t>(y);
            row[3 * x + 2] = static_cast<std::uint8_t>(x);
        }
    }
    return bytes;
}

TEST(BmpLoading, BuiltInPictureEqualsTheFilesPixels) {
    const Image& image = builtInPicture();
    // These stop the test on a wrong size, because the spots read below would otherwise lie
    // outside the picture.
    ASSERT_EQ(image.width, 500);
    ASSERT_EQ(image.height, 160);
    EXPECT_EQ(image.bitsPerPixel, 32);
    ASSERT_EQ(image.pixels.size(), 500U * 160U);

    const std::span<const std::uint8_t> file = keyboardPictureData();
    struct Spot {
        const char* name;
        int x;
        int y;
    };
    const Spot spots[] = {{"top left", 0, 0},       {"top right", 499, 0},
                          {"bottom left", 0, 159},  {"bottom right", 499, 159},
                          {"left shadow", 1, 80},   {"bottom shadow", 250, 158},
                          {"mark on c", 23, 120},   {"mark on cis", 38, 70},
                          {"mark on h'", 486, 120}, {"right edge", 498, 100}};
    for (const Spot& spot : spots) {
        // Stored rows run bottom-up: picture row y is stored row 159 - y.
        const std::size_t at = 54 + static_cast<std::size_t>(159 - spot.y) * 1500 +
                               static_cast<std::size_t>(spot.x) * 3;
        // The three file bytes are reassembled as red, green, blue under an opaque alpha of FF. A
        // row has no padding here, as 500 pixels make 1500 bytes, already a multiple of four.
        EXPECT_EQ(image.pixel(spot.x, spot.y), 0xFF000000u | std::uint32_t{file[at + 2]} << 16 |
                                                   std::uint32_t{file[at + 1]} << 8 | file[at])
            << spot.name;
    }
    // Fixed colours are checked too, since the loop above only shows that the picture agrees with
    // its own data.
    EXPECT_EQ(colourAt(image, 23, 120), LightCyan);
    EXPECT_EQ(colourAt(image, 38, 70), Black);
    // The bottom shadow proves the row order: it is the second stored row, not the second-last.
    EXPECT_EQ(colourAt(image, 250, 158), (Rgb{246, 246, 246}));
    // Row 1 is where the shadow of row 158 would appear if the rows were upside down.
    EXPECT_EQ(colourAt(image, 250, 1), White);
}

TEST(BmpLoading, PaddedRowsAreConvertedTopRowFirst) {
    // Six pixels make 18 bytes a row, padded to 20.
    const Bytes bytes = makeBmp(6, 2);
    const Image image = loadKeyboardPicture(bytes);
    ASSERT_EQ(image.width, 6);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, 32);
    // Twelve is 6 times 2, so no padding may reach the pixels.
    ASSERT_EQ(image.pixels.size(), 12U);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(image.pixel(x, y), 0xFF000000u | static_cast<std::uint32_t>(x) << 16 |
                                             static_cast<std::uint32_t>(y) << 8 | 7u)
                << x << ", " << y;
        }
    }
}

TEST(BmpLoading, PixelsStartAtTheGivenOffsetAndTrailingBytesAreIgnored) {
    Bytes bytes = makeBmp(1, 1);
    // Four foreign bytes push the pixel from offset 54 to 58, and the offset field has to follow.
    // A loader that assumed 54 would read AA BB CC as the colour.
    bytes.insert(bytes.begin() + 54, {0xAA, 0xBB, 0xCC, 0xDD});
    setField(bytes, 10, 4, 58);
    bytes.insert(bytes.end(), 10, 0xEE);
    const Image image = loadKeyboardPicture(bytes);
    ASSERT_FALSE(image.isEmpty());
    // Pixel (0, 0) has red and green 0 and blue 7 under full alpha.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000007u);
}

struct BadData {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

void PrintTo(const BadData& row, std::ostream* os) {
    *os << row.name;
}

class BmpLoadingOfBadData : public ::testing::TestWithParam<BadData> {};

TEST_P(BmpLoadingOfBadData, GivesTheEmptyPicture) {
    Bytes bytes = makeBmp(5, 4);
    // The untouched picture must load first, or an empty result would prove nothing about the
    // damage.
    ASSERT_FALSE(loadKeyboardPicture(bytes).isEmpty());
    GetParam().spoil(bytes);
    // An exact-size copy lets the sanitizers see any read past the end.
    const Image image = loadKeyboardPicture(Bytes(bytes));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
}

// The returned function captures by value, because it is stored in the table and called long after
// these parameters are gone.
const auto field = [](std::size_t offset, std::size_t size, std::uint32_t value) {
    return [=](Bytes& bytes) { setField(bytes, offset, size, value); };
};
const auto keepFirst = [](std::size_t count) { return [=](Bytes& bytes) { bytes.resize(count); }; };

// The 5 by 4 picture has rows of 16 bytes, 118 bytes in all. Width 6 or height 5 would each need
// 80 pixel bytes where 64 exist. Height 80000000 is the smallest signed value, which has no
// positive counterpart in 32 bits.
const BadData BadDataCases[] = {
    {"NoBytes", keepFirst(0)},
    {"OnlyTheSignature", keepFirst(2)},
    {"TruncatedFileHeader", keepFirst(13)},
    {"TruncatedInfoHeader", keepFirst(53)},
    {"NoPixels", keepFirst(54)},
    {"HalfThePixelRows", keepFirst(54 + 2 * 16)},
    {"LastRowsPaddingMissing", [](Bytes& bytes) { bytes.pop_back(); }},
    {"WrongSignature", [](Bytes& bytes) { bytes[1] = 'A'; }},
    {"PixelOffsetPastTheEnd", field(10, 4, 1000)},
    {"PixelOffsetAtTheEnd",
     [](Bytes& bytes) { setField(bytes, 10, 4, static_cast<std::uint32_t>(bytes.size())); }},
    {"PixelOffsetNearTheTopOfTheRange", field(10, 4, 0xFFFFFFF0u)},
    {"PixelOffsetInsideTheHeader", field(10, 4, 10)},
    {"CoreInfoHeader", field(14, 4, 12)},
    {"LargerInfoHeader", field(14, 4, 124)},
    {"ZeroWidth", field(18, 4, 0)},
    {"NegativeWidth", field(18, 4, static_cast<std::uint32_t>(-5))},
    {"ZeroHeight", field(22, 4, 0)},
    {"NegativeHeight", field(22, 4, static_cast<std::uint32_t>(-4))},
    {"SmallestHeight", field(22, 4, 0x80000000u)},
    {"AbsurdWidth", field(18, 4, 0x7FFFFFFFu)},
    {"AbsurdHeight", field(22, 4, 0x7FFFFFFFu)},
    {"WidthTimesHeightOverflows32Bits",
     [](Bytes& bytes) {
         // 65536 times 65536 is 2 to the 32nd, which wraps to 0 in 32 bits and could make the
         // picture seem to fit.
         setField(bytes, 18, 4, 0x10000);
         setField(bytes, 22, 4, 0x10000);
     }},
    {"WidthTooLargeForTheData", field(18, 4, 6)},
    {"HeightTooLargeForTheData", field(22, 4, 5)},
    {"ThirtyTwoBitsPerPixel", field(28, 2, 32)},
    {"EightBitsPerPixel", field(28, 2, 8)},
    {"RunLengthCompressed", field(30, 4, 1)},
    {"BitFields", field(30, 4, 3)},
};

INSTANTIATE_TEST_SUITE_P(BmpLoading, BmpLoadingOfBadData, ::testing::ValuesIn(BadDataCases),
                         test::RowName{});

} // namespace
} // namespace klanglupe
