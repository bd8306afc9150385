// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/decimalvalue.h"
#include "chord/keytable.h"
#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"
#include "tests/support/colourruns.h"
#include "tests/support/disc.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

// These tests run at a device pixel ratio of 1.5 (set before main() makes the application), where
// a picture pixel cannot become a whole block of device pixels.
namespace klanglupe {
namespace {

constexpr double Ratio = 1.5;
[[maybe_unused]] const bool RatioSet = qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));

constexpr int PictureLeft = 0;
constexpr int PictureTop = 330;
constexpr QSize PictureSize{500, 160};
// The picture's place in device pixels: 750 x 240 from (0, 495).
const QRect DevicePicture(QPoint(0, 495), PictureSize* Ratio);

constexpr QRgb LineGrey = qRgb(88, 88, 88);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb BlackKeySide = qRgb(127, 127, 127);

std::vector<test::ColourRun> runsAlong(const QImage& client, int fixed, bool alongRow) {
    return test::runsAlong(client, DevicePicture, fixed, alongRow);
}

// A picture row in device pixels, well inside the rows its own picture row covers.
int deviceRowOf(int pictureRow) {
    return DevicePicture.top() + static_cast<int>(std::lround((pictureRow + 0.5) * Ratio));
}

class FractionalScaleTest : public test::StartedTool {
protected:
    void SetUp() override {
        test::StartedTool::SetUp();
        ASSERT_EQ(tool->window->widget()->devicePixelRatioF(), Ratio)
            << "the program sets the ratio; is QT_SCALE_FACTOR honoured?";
        bare = loadKeyboardPicture();
        ASSERT_FALSE(bare.isEmpty());
    }

    Image bare;
};

TEST_F(FractionalScaleTest, PictureFillsItsDevicePlaceWithItsOwnColoursOnly) {
    const QImage client = test::grabClient(*tool->window);
    ASSERT_EQ(client.size(), QSize(1065, 750));
    std::set<QRgb> pictureColours;
    for (const std::uint32_t pixel : bare.pixels) {
        pictureColours.insert(pixel);
    }
    int foreign = 0;
    for (int y = DevicePicture.top(); y <= DevicePicture.bottom(); ++y) {
        for (int x = DevicePicture.left(); x <= DevicePicture.right(); ++x) {
            foreign += pictureColours.contains(client.pixel(x, y)) ? 0 : 1;
        }
    }
    EXPECT_EQ(foreign, 0) << "device pixels in a colour the picture does not have (blended)";
    // Its last device column and row are the picture's white surround, the window's
    // background beyond.
    const QRgb background = QApplication::palette().color(QPalette::Button).rgb() | 0xFF000000u;
    EXPECT_EQ(client.pixel(DevicePicture.right(), DevicePicture.center().y()), qRgb(255, 255, 255));
    EXPECT_EQ(client.pixel(DevicePicture.center().x(), DevicePicture.bottom()),
              qRgb(255, 255, 255));
    EXPECT_EQ(client.pixel(DevicePicture.center().x(), DevicePicture.bottom() + 1), background);
    EXPECT_EQ(client.pixel(DevicePicture.right() + 1, DevicePicture.center().y()), background);
}

// Across the white keys below the black ones: the left edge and 13 dividing lines, and across
// the black keys: their soft sides, all of one device width.
TEST_F(FractionalScaleTest, EveryLineAndEveryBlackKeySideHasOneDeviceWidth) {
    const QImage client = test::grabClient(*tool->window);
    const std::vector<int> lines =
        test::lengthsOf(runsAlong(client, deviceRowOf(120), true), LineGrey);
    ASSERT_EQ(lines.size(), 14U) << test::listed(lines);
    EXPECT_EQ(std::set<int>(lines.begin(), lines.end()), std::set<int>{2}) << test::listed(lines);
    const std::vector<int> sides =
        test::lengthsOf(runsAlong(client, deviceRowOf(70), true), BlackKeySide);
    // The sides between two black keys' faces, left of c' and so on, merge with no line between.
    ASSERT_GE(sides.size(), 15U) << test::listed(sides);
    EXPECT_EQ(std::set<int>(sides.begin(), sides.end()), std::set<int>{2}) << test::listed(sides);
}

TEST_F(FractionalScaleTest, BlackKeysOfOneWidthInThePictureHaveOneOnTheDevice) {
    const QImage client = test::grabClient(*tool->window);
    const std::vector<int> keys = test::lengthsOf(runsAlong(client, deviceRowOf(70), true), Black);
    ASSERT_EQ(keys.size(), 10U) << test::listed(keys);
    // cis dis fis gis ais, and again: 23, 23, 24, 23, 23 | 23, 24, 24, 23, 23 picture pixels.
    const std::vector<int> pictureWidths{23, 23, 24, 23, 23, 23, 24, 24, 23, 23};
    std::map<int, std::set<int>> deviceWidths;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        deviceWidths[pictureWidths[k]].insert(keys[k]);
    }
    EXPECT_EQ(deviceWidths[23], std::set<int>{35}) << test::listed(keys);
    EXPECT_EQ(deviceWidths[24], std::set<int>{36}) << test::listed(keys);
}

// Down a dividing line that no black key stands over, down a white key's face and down the
// middle of a black key: the outline's edges, the shadow, the surround's last row and the soft
// foot of the black key have the line width.
TEST_F(FractionalScaleTest, EveryOneRowFeatureHasTheLineHeight) {
    const QImage client = test::grabClient(*tool->window);
    const std::vector<test::ColourRun> acrossKeys = runsAlong(client, deviceRowOf(120), true);
    // The line between e and f is the fourth grey run (after the left edge, c|d and d|e).
    std::vector<test::ColourRun> lines;
    std::copy_if(acrossKeys.begin(), acrossKeys.end(), std::back_inserter(lines),
                 [](const test::ColourRun& run) { return run.colour == LineGrey; });
    ASSERT_GE(lines.size(), 4U);
    // White surround, the line (the top edge over it has its grey), bottom edge, shadow, white.
    const std::vector<test::ColourRun> downLine = runsAlong(client, lines[3].first, false);
    ASSERT_EQ(downLine.size(), 5U);
    EXPECT_EQ(downLine[2].length, 2) << "bottom edge";
    EXPECT_EQ(downLine[3].length, 2) << "shadow";
    EXPECT_EQ(downLine[4].length, 2) << "last white row";

    // Right of e's label, left of the line: white, top edge, the face, bottom edge, shadow, white.
    const std::vector<test::ColourRun> downFace = runsAlong(client, lines[3].first - 6, false);
    ASSERT_EQ(downFace.size(), 6U);
    EXPECT_EQ(downFace[1].length, 2) << "top edge";
    EXPECT_EQ(downFace[3].length, 2) << "bottom edge";

    const int blackKeyMiddle = DevicePicture.left() + static_cast<int>(30.5 * Ratio); // cis
    const std::vector<test::ColourRun> downKey = runsAlong(client, blackKeyMiddle, false);
    const auto foot = std::find_if(downKey.begin(), downKey.end(), [](const test::ColourRun& run) {
        return run.colour != Black && run.colour != qRgb(255, 255, 255) && run.first > 600;
    });
    ASSERT_NE(foot, downKey.end());
    EXPECT_EQ(foot->length, 2) << "the black key's soft foot";
}

// Each key's circle, drawn alone: a disc of radius 15 device pixels that covers only its key's
// plain fill in the picture, as at ratio 1 (ais' touches its soft left side there too).
TEST_F(FractionalScaleTest, EveryKeysCircleLiesOnItsKeysFillOnly) {
    const QImage plain = test::grabClient(*tool->window);
    DrawingSurface& surface = tool->window->surface();
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        const MarkPoint centre = keyPosition(tool->keyTable, key);
        surface.beginDrawing();
        surface.drawFilledCircle(centre.x, centre.y, MarkRadius, MarkRed);
        surface.endDrawing();
        const QImage marked = test::grabClient(*tool->window);
        // Clears the circle as a control event does.
        test::raise(*tool, gadget::CButton, test::Input::Click);
        QRect disc;
        int covered = 0;
        for (int y = DevicePicture.top(); y <= DevicePicture.bottom(); ++y) {
            for (int x = DevicePicture.left(); x <= DevicePicture.right(); ++x) {
                if (marked.pixel(x, y) != plain.pixel(x, y)) {
                    disc |= QRect(x, y, 1, 1);
                    ++covered;
                }
            }
        }
        ASSERT_EQ(disc.size(), QSize(30, 30));
        const QPoint deviceCentre = disc.topLeft() + QPoint(15, 15);
        int outside = 0;
        int offTheFill = 0;
        int offTheFillAtTheLeft = 0;
        const QRgb fill = plain.pixel(deviceCentre);
        for (int y = disc.top(); y <= disc.bottom(); ++y) {
            for (int x = disc.left(); x <= disc.right(); ++x) {
                const bool inside = test::insideDisc(deviceCentre.x(), deviceCentre.y(), 15, x, y);
                outside += inside != (marked.pixel(x, y) == qRgb(255, 0, 0)) ? 1 : 0;
                const bool off = inside && plain.pixel(x, y) != fill;
                (x == disc.left() ? offTheFillAtTheLeft : offTheFill) += off ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << "pixels that break the disc's shape";
        EXPECT_EQ(offTheFill, 0) << "disc pixels over a line, a label or another key";
        // Only the circle on ais' touches the soft side of its key, with its leftmost pixels.
        EXPECT_EQ(offTheFillAtTheLeft > 0, key == 23) << offTheFillAtTheLeft;
        const QImage cleared = test::grabClient(*tool->window);
        EXPECT_EQ(cleared.copy(DevicePicture), plain.copy(DevicePicture)) << "circle left behind";
    }
}

TEST_F(FractionalScaleTest, LegendCirclesAreDiscsAtTheirScaledCentres) {
    const QImage client = test::grabClient(*tool->window);
    for (const auto& [centre, colour] :
         {std::pair{RootLegendCentre, MarkRed}, std::pair{SeventhLegendCentre, SeventhGreen}}) {
        const int cx = static_cast<int>(std::lround(centre.x * Ratio));
        const int cy = static_cast<int>(std::lround(centre.y * Ratio));
        int wrong = 0;
        for (int y = cy - 17; y < cy + 17; ++y) {
            for (int x = cx - 17; x < cx + 17; ++x) {
                wrong +=
                    test::insideDisc(cx, cy, 15, x, y) != (test::colourAt(client, x, y) == colour)
                        ? 1
                        : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "legend at " << centre.x << ", " << centre.y;
    }
}

} // namespace
} // namespace klanglupe
