// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/crispgrid.h"

#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Checks the grid of device-pixel edges that crispGrid lays over the keyboard picture for ratios
// that are not whole numbers, and the enlargement that copies pixels through it. Source column c
// covers the device columns from edge c up to, but not including, edge c + 1, so a picture has one
// more edge than it has columns, and likewise for rows. The first tests measure widths between
// those edges and then compare an enlarged picture cell by cell; the last ones expect an empty
// grid where none can be built. The view made here borrows the picture's pixels, so the picture
// must outlive it.
PixelView viewOf(const Image& image) {
    return {image.pixels.data(), image.width, image.height, image.width};
}

// The device widths of the given source columns (or rows).
std::set<int> widthsOf(const std::vector<int>& edges, const std::vector<int>& pixels) {
    std::set<int> widths;
    for (const int p : pixels) {
        widths.insert(edges[static_cast<std::size_t>(p) + 1] - edges[static_cast<std::size_t>(p)]);
    }
    return widths;
}

// Both ends belong to the run: 26 to 48 is 23 source pixels, measured from edge 26 to edge 49.
int widthOfRun(const std::vector<int>& edges, int first, int last) {
    return edges[static_cast<std::size_t>(last) + 1] - edges[static_cast<std::size_t>(first)];
}

// The dividing lines, the outline's left and right edges, the black keys' soft sides, the
// surround's columns.
const std::vector<int> LineColumns{0,   1,   2,   37,  73,  108, 143, 179, 214, 250, 285, 321, 356,
                                   391, 427, 462, 498, 499, 25,  49,  61,  85,  131, 156, 167, 191,
                                   202, 226, 273, 297, 308, 333, 379, 404, 415, 439, 450, 474};
// Top edge, the black keys' soft foot, bottom edge, shadow, last white row.
const std::vector<int> LineRows{2, 97, 157, 158, 159};

struct BlackKeyColumns {
    int first;
    int last;
};
// The soft sides next to each key, such as 25 and 49, count as lines above and are left out here.
// The keys are therefore 23 or 24 pixels wide.
const std::vector<BlackKeyColumns> BlackKeys{{26, 48},   {62, 84},   {132, 155}, {168, 190},
                                             {203, 225}, {274, 296}, {309, 332}, {380, 403},
                                             {416, 438}, {451, 473}};

class CrispGridAtRatio : public ::testing::TestWithParam<double> {
protected:
    // Loaded once and shared by the tests of every ratio; the views into it stay valid because it
    // lives until the program ends.
    static const Image& picture() {
        static const Image image = loadKeyboardPicture();
        return image;
    }
};

TEST_P(CrispGridAtRatio, LinesShareOneWidthBlackKeysOnePerLengthAndTheSizeIsTheRatios) {
    const double ratio = GetParam();
    ASSERT_FALSE(picture().isEmpty());
    const CrispGrid grid = crispGrid(viewOf(picture()), KeyboardStructureRows, ratio);
    ASSERT_FALSE(grid.isEmpty());
    ASSERT_EQ(grid.columns.size(), 501U);
    ASSERT_EQ(grid.rows.size(), 161U);
    EXPECT_EQ(grid.columns.front(), 0);
    EXPECT_EQ(grid.rows.front(), 0);
    // The last edge is the size of the whole enlargement, so at 1.25 the picture must be exactly
    // 625 by 200.
    EXPECT_EQ(grid.columns.back(), std::lround(500 * ratio));
    EXPECT_EQ(grid.rows.back(), std::lround(160 * ratio));
    // Halves round away from zero, which gives lines of 1, 2, 2 and 3 device pixels for the ratios
    // 1.25, 1.5, 1.75 and 2.5.
    const int lineWidth = static_cast<int>(std::lround(ratio));
    EXPECT_EQ(widthsOf(grid.columns, LineColumns), std::set<int>{lineWidth});
    EXPECT_EQ(widthsOf(grid.rows, LineRows), std::set<int>{lineWidth});
    std::map<int, std::set<int>> keyWidths; // by the key's width in the picture
    for (const BlackKeyColumns& key : BlackKeys) {
        // Grouped by source width, because 23 and 24 pixel keys may differ on the device while
        // keys of one group may not.
        keyWidths[key.last - key.first + 1].insert(widthOfRun(grid.columns, key.first, key.last));
    }
    for (const auto& [pictureWidth, deviceWidths] : keyWidths) {
        EXPECT_EQ(deviceWidths.size(), 1U) << "black keys " << pictureWidth << " pixels wide";
        // At 1.5 a key of 23 pixels would be 34.5 wide, so 34 and 35 both pass.
        EXPECT_NEAR(*deviceWidths.begin(), pictureWidth * ratio, 1.0);
    }
    // Every source pixel is drawn, and no wide run ends farther than a line's width from where
    // the ratio puts it.
    for (std::size_t c = 0; c + 1 < grid.columns.size(); ++c) {
        ASSERT_GE(grid.columns[c + 1] - grid.columns[c], 1) << "column " << c;
        EXPECT_NEAR(grid.columns[c], static_cast<double>(c) * ratio, lineWidth + 1.0)
            << "column " << c;
    }
}

TEST_P(CrispGridAtRatio, EnlargementCopiesEachSourcePixelOverItsCell) {
    const double ratio = GetParam();
    const CrispGrid grid = crispGrid(viewOf(picture()), KeyboardStructureRows, ratio);
    ASSERT_FALSE(grid.isEmpty());
    const int width = grid.columns.back();
    // Starts as zeros, which no opaque picture pixel equals, so a cell left unwritten is counted
    // as wrong.
    std::vector<std::uint32_t> device(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(grid.rows.back()));
    enlargeThroughGrid(viewOf(picture()), grid, device.data(), width);
    int wrong = 0;
    for (int r = 0; r < picture().height; ++r) {
        for (int c = 0; c < picture().width; ++c) {
            for (int y = grid.rows[static_cast<std::size_t>(r)];
                 y < grid.rows[static_cast<std::size_t>(r) + 1]; ++y) {
                for (int x = grid.columns[static_cast<std::size_t>(c)];
                     x < grid.columns[static_cast<std::size_t>(c) + 1]; ++x) {
                    // Mismatches are counted and checked once, as an expectation for every device
                    // pixel could flood the output with failures.
                    wrong += device[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)] != picture().pixel(c, r);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, CrispGridAtRatio, ::testing::Values(1.25, 1.5, 1.75, 2.5),
                         [](const ::testing::TestParamInfo<double>& ratio) {
                             // GoogleTest does not allow a dot in a test name, so the ratio is
                             // written in hundredths: 1.25 becomes Ratio125.
                             return "Ratio" + std::to_string(std::lround(ratio.param * 100));
                         });

// A picture whose structure row is all 1-pixel lines leaves no face to take up the rounding.
Image allLines(int width, int height) {
    Image image{width, height, 32, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The colour depends on x alone, so every row has the same alternating columns and any
            // structure row shows nothing but lines.
            image.pixels.push_back(x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    return image;
}

struct NoGridCase {
    std::string name;
    Image picture;
    std::vector<int> rows;
    double ratio;
};

class NoGrid : public ::testing::TestWithParam<NoGridCase> {};

TEST_P(NoGrid, LeavesThePictureToThePlainEnlargement) {
    const NoGridCase& c = GetParam();
    EXPECT_TRUE(crispGrid(viewOf(c.picture), c.rows, c.ratio).isEmpty());
}

// The 8 by 4 picture has rows 0 to 3, so -1, 4 and 99 all miss it, while row 1 exists but offers
// only lines. The ratio cases use the real picture with usable rows, leaving the ratio as the sole
// reason for refusal. NaN compares false with every limit, and 1e9 times 500 columns exceeds a
// 32-bit edge.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, NoGrid,
    ::testing::Values(NoGridCase{"NoPixels", Image{}, {0}, 1.5},
                      NoGridCase{"NoStructureRowInThePicture", allLines(8, 4), {-1, 4, 99}, 1.5},
                      NoGridCase{"NoStructureRows", allLines(8, 4), {}, 1.5},
                      NoGridCase{"OnlyLines", allLines(8, 4), {1}, 1.5},
                      NoGridCase{"RatioOne", loadKeyboardPicture(), {70, 120}, 1.0},
                      NoGridCase{"RatioBelowOne", loadKeyboardPicture(), {70, 120}, 0.75},
                      NoGridCase{"RatioNotANumber",
                                 loadKeyboardPicture(),
                                 {70, 120},
                                 std::numeric_limits<double>::quiet_NaN()},
                      NoGridCase{"RatioEndless",
                                 loadKeyboardPicture(),
                                 {70, 120},
                                 std::numeric_limits<double>::infinity()},
                      NoGridCase{"RatioTooLarge", loadKeyboardPicture(), {70, 120}, 1e9}),
    [](const ::testing::TestParamInfo<NoGridCase>& c) { return c.param.name; });

} // namespace
} // namespace klanglupe
