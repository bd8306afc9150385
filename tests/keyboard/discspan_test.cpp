// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/discspan.h"

#include "tests/support/disc.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace klanglupe {
namespace {

// Checks discSpan, which gives the covered columns of one pixel row of a disc, or nothing when the
// row misses it. A parameterized test compares each row's span, pixel by pixel, with
// test::insideDisc over six discs. Plain tests then pin exact spans for radius ten, radii of zero
// or less, and coordinates at the ends of int.
struct DiscCase {
    std::string name;
    int cx;
    int cy;
    int r;
};

class DiscSpanMatchesPixelRule : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscSpanMatchesPixelRule, EveryPixelAroundTheSquare) {
    const DiscCase& c = GetParam();
    // The disc's square spans cy - r to cy + r - 1, so the scan adds two rows outside it on either
    // side: for radius 1 at 5, rows 3 to 7 around the square's 4 and 5.
    for (int py = c.cy - c.r - 2; py <= c.cy + c.r + 1; ++py) {
        const auto span = discSpan(c.cx, c.cy, c.r, py);
        for (int px = c.cx - c.r - 2; px <= c.cx + c.r + 1; ++px) {
            const bool covered = span && px >= span->left && px <= span->right;
            ASSERT_EQ(covered, test::insideDisc(c.cx, c.cy, c.r, px, py))
                << "pixel (" << px << ", " << py << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscSpanMatchesPixelRule,
                         ::testing::Values(DiscCase{"MarkOnKeyC", 23, 450, 10},
                                           DiscCase{"RadiusOne", 5, 5, 1},
                                           DiscCase{"RadiusTwo", 0, 0, 2},
                                           DiscCase{"DoubledForTwoDevicePixels", 46, 900, 20},
                                           DiscCase{"NegativeCentre", -7, -3, 13},
                                           DiscCase{"LargeRadius", 1000, 1000, 97}),
                         test::RowName{});

TEST(DiscSpan, RadiusTenStaysInsideItsTwentyPixelSquare) {
    // Rows 440..459 and columns 13..32 for the mark on c at (23, 450).
    EXPECT_FALSE(discSpan(23, 450, 10, 439));
    EXPECT_FALSE(discSpan(23, 450, 10, 460));
    EXPECT_EQ(discSpan(23, 450, 10, 450), (DiscSpan{13, 32}));
    EXPECT_EQ(discSpan(23, 450, 10, 449), (DiscSpan{13, 32}));
    // Measured from pixel centres, row 440 lies 9.5 above the centre: 100 - 90.25 leaves 9.75, so
    // columns up to 3.12 away count, 20 to 25.
    EXPECT_EQ(discSpan(23, 450, 10, 440), (DiscSpan{20, 25}));
    EXPECT_EQ(discSpan(23, 450, 10, 459), (DiscSpan{20, 25}));
}

TEST(DiscSpan, NoRadiusCoversNothing) {
    EXPECT_FALSE(discSpan(10, 10, 0, 10));
    EXPECT_FALSE(discSpan(10, 10, 0, 9));
    EXPECT_FALSE(discSpan(10, 10, -5, 10));
}

TEST(DiscSpan, ExtremeInputsStayExact) {
    // The widest row of the largest disc reaches exactly r to the left and r - 1 to the right.
    EXPECT_EQ(discSpan(INT_MAX, 0, INT_MAX, 0),
              (DiscSpan{std::int64_t{INT_MAX} - INT_MAX, std::int64_t{INT_MAX} + INT_MAX - 1}));
    EXPECT_EQ(discSpan(INT_MIN, INT_MIN, INT_MAX, INT_MIN),
              (DiscSpan{std::int64_t{INT_MIN} - INT_MAX, std::int64_t{INT_MIN} + INT_MAX - 1}));
    // The rows lie 4294967295 apart, more than int can hold, so the distance has to be taken in a
    // wider type.
    EXPECT_FALSE(discSpan(0, INT_MIN, 1, INT_MAX));
    EXPECT_FALSE(discSpan(0, INT_MAX, INT_MAX, INT_MIN));
}

// Usable at compile time.
static_assert(discSpan(0, 0, 10, 0) == DiscSpan{-10, 9});

} // namespace
} // namespace klanglupe
