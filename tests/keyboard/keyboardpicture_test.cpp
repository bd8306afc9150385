// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/keyboardpicture.h"

#include "chord/decimalvalue.h"
#include "chord/keytable.h"
#include "tests/keyboard/picturesupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Pins the look of the built-in keyboard picture, because the key table's mark positions depend on
// where its keys lie. One test reads the header from the raw file bytes; the rest look at the
// decoded image that picture() shares between them. The column and row tables below are the
// measured layout, from which the tests derive plain areas, soft edges and label boxes. Two tests
// join the picture to the key table by turning mark positions from window into picture
// coordinates.
constexpr int PictureTop = 330; // the picture's top edge in window client pixels
constexpr int MarkRadius = 10;
constexpr Rgb LineGrey{88, 88, 88};

struct WhiteKey {
    const char* name;
    int firstColumn;
    int lastColumn;
    Rgb fill;
};

// Columns are inclusive and give the key's width below the black keys. Exactly one column lies
// between neighbours, such as 37 between C and D, and it appears in DividingLines.
constexpr std::array<WhiteKey, 14> WhiteKeys{{
    {"C", 3, 36, LightCyan},
    {"D", 38, 72, White},
    {"E", 74, 107, White},
    {"F", 109, 142, White},
    {"G", 144, 178, White},
    {"A", 180, 213, White},
    {"H", 215, 249, White},
    {"C2", 251, 284, LightCyan},
    {"D2", 286, 320, White},
    {"E2", 322, 355, White},
    {"F2", 357, 390, White},
    {"G2", 392, 426, White},
    {"A2", 428, 461, White},
    {"H2", 463, 497, White},
}};

struct BlackKey {
    const char* name;
    int firstColumn;
    int lastColumn;
};

// These are the fully black columns. The blended column on either side is left out, so Cis, 26 to
// 48, has its soft sides at 25 and 49.
constexpr std::array<BlackKey, 10> BlackKeys{{
    {"Cis", 26, 48},
    {"Dis", 62, 84},
    {"Fis", 132, 155},
    {"Gis", 168, 190},
    {"Ais", 203, 225},
    {"Cis2", 274, 296},
    {"Dis2", 309, 332},
    {"Fis2", 380, 403},
    {"Gis2", 416, 438},
    {"Ais2", 451, 473},
}};

constexpr std::array<int, 13> DividingLines{37,  73,  108, 143, 179, 214, 250,
                                            285, 321, 356, 391, 427, 462};
// The lines that no black key stands over.
constexpr std::array<int, 3> FreeDividingLines{108, 250, 356};

// The last fully black row. Row 97 is the blended lower edge, which is why checks of the white
// keys start at BlackKeyLastRow + 2, row 98.
constexpr int BlackKeyLastRow = 96;
constexpr int KeyTopRow = 3;
constexpr int KeyBottomRow = 156;
constexpr int WhiteLabelFirstRow = 139;
constexpr int WhiteLabelLastRow = 153;
// Each black-key label line with room for a descender below it.
constexpr std::array<std::array<int, 2>, 2> BlackLabelRows{{{7, 23}, {32, 48}}};

bool isBlackKey(KeyIndex key) {
    // Keys count from 1 in semitones, starting at a C; the second five are the first five plus 12.
    constexpr std::array<KeyIndex, 10> Keys{2, 4, 7, 9, 11, 14, 16, 19, 21, 23};
    return std::find(Keys.begin(), Keys.end(), key) != Keys.end();
}

// The colour the picture shows at a key's mark position.
Rgb fillOfKey(KeyIndex key) {
    if (isBlackKey(key)) {
        return Black;
    }
    // Keys 1 and 13 are the two Cs, which the picture tints to set them apart from the other white
    // keys.
    return key == 1 || key == 13 ? LightCyan : White;
}

const Image& picture() {
    return builtInPicture();
}

TEST(KeyboardPictureFile, HeaderDescribesAnUncompressed24BitBottomUpPicture) {
    const std::span<const std::uint8_t> file = keyboardPictureData();
    // 54 header bytes and 500 * 160 * 3 = 240000 bytes of pixels. A row takes 1500 bytes, a
    // multiple of four, so no padding is added. The check is fatal because the reads below rely on
    // the length.
    ASSERT_EQ(file.size(), 240054U);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    expectFields(file, {
                           {"file size", 2, 4, 240054},
                           {"reserved", 6, 2, 0},
                           {"reserved", 8, 2, 0},
                           {"pixel offset", 10, 4, 54},
                           {"info header size", 14, 4, 40},
                           {"width", 18, 4, 500},
                           {"height", 22, 4, 160},
                           {"colour planes", 26, 2, 1},
                           {"bits per pixel", 28, 2, 24},
                           {"compression", 30, 4, 0},
                           {"pixel array size", 34, 4, 0},
                           {"horizontal resolution", 38, 4, 0},
                           {"vertical resolution", 42, 4, 0},
                           {"colours used", 46, 4, 0},
                           {"important colours", 50, 4, 0},
                       });
}

TEST(KeyboardPicture, EveryKeyPositionFindsItsKeysFill) {
    const KeyTable table = loadKeyTable();
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        SCOPED_TRACE(std::string(keyText(table, KeyNameRow, key)));
        const int x = decimalValue(keyText(table, MarkXRow, key));
        // The table stores window positions, so the picture's top edge comes off first: a mark at
        // y 450 is looked up in row 120.
        const int y = decimalValue(keyText(table, MarkYRow, key)) - PictureTop;
        EXPECT_EQ(colourAt(picture(), x, y), fillOfKey(key));
    }
}

// Whatever disc the marking draws fits in the square x - r .. x + r - 1, y - r .. y + r - 1.
TEST(KeyboardPicture, MarkAroundEveryKeyPositionCoversOnlyItsKeysPlainFill) {
    constexpr KeyIndex UpperAis = 23;
    const KeyTable table = loadKeyTable();
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        SCOPED_TRACE(std::string(keyText(table, KeyNameRow, key)));
        const int centreX = decimalValue(keyText(table, MarkXRow, key));
        const int centreY = decimalValue(keyText(table, MarkYRow, key)) - PictureTop;
        // The mark on ais' touches the soft left edge of its key.
        const int firstColumn = centreX - MarkRadius + (key == UpperAis ? 1 : 0);
        // The upper bounds are exclusive, giving twenty rows and columns. For a mark at (23, 120)
        // that is columns 13 to 32 and rows 110 to 129, inside the C key's plain fill.
        for (int y = centreY - MarkRadius; y < centreY + MarkRadius; ++y) {
            for (int x = firstColumn; x < centreX + MarkRadius; ++x) {
                ASSERT_EQ(colourAt(picture(), x, y), fillOfKey(key)) << "at " << x << ", " << y;
            }
        }
    }
}

// A rectangle expected to show a single colour; its first and last columns and rows all belong to
// it.
struct Region {
    std::string name;
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
    Rgb colour;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Region's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Region& region, std::ostream* os) {
    *os << region.name;
}

// Builds 62 regions: the twelve listed by hand, then 14 white fills, 13 dividing lines, 3 lines at
// full height and two for each of the 10 black keys. Changing a layout table therefore changes the
// list of tests as well.
std::vector<Region> uniformRegions() {
    std::vector<Region> regions{
        {"SurroundTopRows", 0, 499, 0, 1, White},
        {"SurroundBottomRow", 0, 499, 159, 159, White},
        {"SurroundLeftColumn", 0, 0, 0, 159, White},
        {"SurroundRightColumn", 499, 499, 0, 159, White},
        {"LeftShadow", 1, 1, 2, 157, {247, 247, 247}},
        {"BottomShadow", 2, 497, 158, 158, {246, 246, 246}},
        {"TopEdgeOverF", 109, 130, 2, 2, LineGrey},
        {"LeftEdge", 2, 2, 2, 157, LineGrey},
        {"RightEdge", 498, 498, 3, 156, {111, 111, 111}},
        {"BottomEdgeOverD", 37, 250, 157, 157, {96, 96, 96}},
        {"BottomEdgeOverC", 3, 36, 157, 157, {77, 96, 96}},
        {"BottomEdgeOverUpperC", 251, 284, 157, 157, {77, 96, 96}},
    };
    // Between the black keys' lower ends and the labels every white key is plain fill.
    for (const WhiteKey& key : WhiteKeys) {
        // Rows 98 to 138, below the soft edge of the black keys and above the first label row.
        regions.push_back({std::string("PlainFillOf") + key.name, key.firstColumn, key.lastColumn,
                           BlackKeyLastRow + 2, WhiteLabelFirstRow - 1, key.fill});
    }
    for (const int column : DividingLines) {
        // Runs on through the label rows down to 156, so a label that spills onto a dividing line
        // fails here.
        regions.push_back({"DividingLineAt" + std::to_string(column), column, column,
                           BlackKeyLastRow + 2, KeyBottomRow, LineGrey});
    }
    for (const int column : FreeDividingLines) {
        regions.push_back({"WholeDividingLineAt" + std::to_string(column), column, column,
                           KeyTopRow, KeyBottomRow, LineGrey});
    }
    // Below the labels (and their descenders) a black key is solid down to its lower end; it
    // covers the top edge too.
    for (const BlackKey& key : BlackKeys) {
        // Starts at row 49, right after the second label line, and ends at row 96, before the
        // blended edge.
        regions.push_back({std::string("SolidLowerPartOf") + key.name, key.firstColumn,
                           key.lastColumn, BlackLabelRows[1][1] + 1, BlackKeyLastRow, Black});
        regions.push_back(
            {std::string("TopEdgeOver") + key.name, key.firstColumn, key.lastColumn, 2, 2, Black});
    }
    return regions;
}

class UniformRegion : public ::testing::TestWithParam<Region> {};

TEST_P(UniformRegion, HasOneColour) {
    const Region& region = GetParam();
    for (int y = region.firstRow; y <= region.lastRow; ++y) {
        for (int x = region.firstColumn; x <= region.lastColumn; ++x) {
            ASSERT_EQ(colourAt(picture(), x, y), region.colour) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeyboardPicture, UniformRegion, ::testing::ValuesIn(uniformRegions()),
                         test::RowName{});

// True for a blend of the two colours but not for either end itself. Red and green may equal an
// end's value as long as the whole colour differs, so dark must not exceed light in those
// channels.
bool isBetween(Rgb colour, Rgb dark, Rgb light) {
    return colour != dark && colour != light && colour.red >= dark.red && colour.red <= light.red &&
           colour.green >= dark.green && colour.green <= light.green;
}

// The colour a white key shows at a column below the black keys.
Rgb whiteFillAt(int column) {
    for (const WhiteKey& key : WhiteKeys) {
        if (column >= key.firstColumn && column <= key.lastColumn) {
            return key.fill;
        }
    }
    // Inside the keyboard, a column that belongs to no white key is a dividing line. This matters
    // under a black key: Cis spans column 37, where its lower edge blends into grey instead of a
    // key's fill.
    return LineGrey;
}

TEST(KeyboardPicture, BlackKeysHaveSoftSidesAndASoftLowerEdgeAtRow97) {
    // Row 70 is clear of the labels, which end at row 48, and of the lower edge at row 97, so the
    // side columns show nothing but the side blend.
    constexpr int Row = 70;
    for (const BlackKey& key : BlackKeys) {
        SCOPED_TRACE(key.name);
        // The two sides can blend into different fills: for Cis, column 25 lies over the tinted C
        // and column 49 over the white D.
        for (const int side : {key.firstColumn - 1, key.lastColumn + 1}) {
            EXPECT_TRUE(isBetween(colourAt(picture(), side, Row), Black, whiteFillAt(side)))
                << "side column " << side;
        }
        for (int x = key.firstColumn; x <= key.lastColumn; ++x) {
            EXPECT_EQ(colourAt(picture(), x, BlackKeyLastRow), Black) << "at " << x;
            EXPECT_TRUE(
                isBetween(colourAt(picture(), x, BlackKeyLastRow + 1), Black, whiteFillAt(x)))
                << "lower edge at " << x;
        }
    }
}

// All three channels must be below 128, so a strongly coloured pixel is neither dark nor light,
// and neither is a channel value of exactly 128.
bool isDark(Rgb colour) {
    return colour.red < 128 && colour.green < 128 && colour.blue < 128;
}

bool isLight(Rgb colour) {
    return colour.red > 128 && colour.green > 128 && colour.blue > 128;
}

// Ink is anything but the key's own fill; it must lie in the label box and be there.
TEST(KeyboardPicture, WhiteKeyLabelsStandInTheirBoxesOnly) {
    for (const WhiteKey& key : WhiteKeys) {
        SCOPED_TRACE(key.name);
        int darkPixels = 0;
        // Both start at the opposite end, so the first ink pixel replaces them. With no ink the
        // two margins come out equal and the centring check passes, which leaves the count of dark
        // pixels to report a missing label.
        int firstInk = key.lastColumn;
        int lastInk = key.firstColumn;
        for (int y = BlackKeyLastRow + 2; y <= KeyBottomRow; ++y) {
            for (int x = key.firstColumn; x <= key.lastColumn; ++x) {
                const Rgb colour = colourAt(picture(), x, y);
                if (colour == key.fill) {
                    continue;
                }
                // Blended pixels count as ink here too, so even a faint edge outside rows 139 to
                // 153 fails.
                EXPECT_TRUE(y >= WhiteLabelFirstRow && y <= WhiteLabelLastRow)
                    << "ink at " << x << ", " << y;
                darkPixels += isDark(colour) ? 1 : 0;
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
        }
        EXPECT_GE(darkPixels, 10);
        // Centred in the key: the margins left and right differ by at most two pixels.
        EXPECT_LE(std::abs((firstInk - key.firstColumn) - (key.lastColumn - lastInk)), 2);
        // Matches both H and H2. Each is 35 columns wide, and 35 * 2 / 3 rounds down to 23, so the
        // ink must span at least 24 columns.
        if (key.name[0] == 'H') {
            EXPECT_GT(lastInk - firstInk + 1, (key.lastColumn - key.firstColumn + 1) * 2 / 3)
                << "\"h / b\" spans most of the key";
        }
    }
}

TEST(KeyboardPicture, BlackKeyLabelsStandOnTheirTwoLinesOnly) {
    for (const BlackKey& key : BlackKeys) {
        SCOPED_TRACE(key.name);
        std::array<int, 2> lightPixels{0, 0};
        // Starts at row 2 because a black key also covers the keyboard's top edge there.
        for (int y = 2; y <= BlackKeyLastRow; ++y) {
            for (int x = key.firstColumn; x <= key.lastColumn; ++x) {
                const Rgb colour = colourAt(picture(), x, y);
                if (colour == Black) {
                    continue;
                }
                bool onALine = false;
                for (std::size_t line = 0; line < BlackLabelRows.size(); ++line) {
                    if (y >= BlackLabelRows[line][0] && y <= BlackLabelRows[line][1]) {
                        onALine = true;
                        // Grey blend pixels must lie on a line as well, but they don't add to its
                        // count, so a label needs real light strokes to pass.
                        lightPixels[line] += isLight(colour) ? 1 : 0;
                    }
                }
                EXPECT_TRUE(onALine) << "ink at " << x << ", " << y;
                // Keeps two black columns free before the text: for Cis, which starts at 26, ink
                // may begin at column 28.
                EXPECT_GE(x, key.firstColumn + 2) << "ink left of the label's start at " << y;
            }
        }
        // Counted per line, so a full upper label can't make up for a missing lower one.
        EXPECT_GE(lightPixels[0], 10) << "flat name";
        EXPECT_GE(lightPixels[1], 10) << "sharp name";
    }
}

} // namespace
} // namespace klanglupe
