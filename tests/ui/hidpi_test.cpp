// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/mainwindow.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// These tests run at a device pixel ratio of 2 (set before main() makes the application): the
// window keeps its layout in logical pixels and shows it at twice the size.
namespace klanglupe {
namespace {

using test::colourAt;

constexpr int Ratio = 2;

// Set while the program's statics are made, before main(): this test program runs at the ratio,
// whatever the environment says.
[[maybe_unused]] const bool RatioSet = qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
constexpr QPoint PictureTopLeft{0, 330};

QRect doubled(const QRect& logical) {
    return {logical.topLeft() * Ratio, logical.size() * Ratio};
}

class HiDpiTest : public test::StartedTool {
protected:
    void SetUp() override {
        test::StartedTool::SetUp();
        ASSERT_EQ(tool->window->widget()->devicePixelRatio(), Ratio)
            << "the program sets the ratio; is QT_SCALE_FACTOR honoured?";
        background = test::toRgb(QApplication::palette().color(QPalette::Button).rgb());
    }

    Rgb background;
};

TEST_F(HiDpiTest, WindowIsTwiceTheSizeInDevicePixels) {
    const QImage client = test::grabClient(*tool->window);
    EXPECT_EQ(client.size(), QSize(1420, 1000));
    EXPECT_EQ(client.devicePixelRatio(), Ratio);
}

// The character height in logical pixels: the note buttons' font, or the default GUI font.
int fontPixelsOf(int number) {
    return number >= gadget::FirstNoteButton && number <= gadget::LastNoteButton ? 19 : 11;
}

TEST_F(HiDpiTest, EveryControlKeepsItsPlaceAndShowsAtTwiceTheSize) {
    // Right after start-up: the notes field is still 200 wide, the picture at its own 500 x 160;
    // places in logical pixels, exactly as at ratio 1.
    for (const test::ControlPlace& expected : test::ControlPlaces) {
        SCOPED_TRACE("control " + std::to_string(expected.number));
        QWidget* control = tool->window->control(expected.number);
        ASSERT_NE(control, nullptr);
        const QRect place = test::placeRect(expected.number);
        EXPECT_EQ(control->geometry(), place);
        const QImage shown = control->grab().toImage();
        EXPECT_EQ(shown.size(), place.size() * Ratio);
        EXPECT_EQ(shown.devicePixelRatio(), Ratio);
        EXPECT_EQ(control->font().pixelSize(), fontPixelsOf(expected.number));
    }
}

TEST_F(HiDpiTest, EveryPicturePixelIsACrisp2x2Block) {
    const Image bare = loadKeyboardPicture();
    ASSERT_FALSE(bare.isEmpty());
    const QImage client = test::grabClient(*tool->window);
    const QPoint origin = PictureTopLeft * Ratio;
    int wrong = 0;
    std::string first;
    for (int y = 0; y < bare.height; ++y) {
        for (int x = 0; x < bare.width; ++x) {
            const Rgb expected = test::toRgb(bare.pixel(x, y));
            for (int dy = 0; dy < Ratio; ++dy) {
                for (int dx = 0; dx < Ratio; ++dx) {
                    const int px = origin.x() + x * Ratio + dx;
                    const int py = origin.y() + y * Ratio + dy;
                    if (!(colourAt(client, px, py) == expected) && wrong++ == 0) {
                        first = "device pixel (" + std::to_string(px) + ", " + std::to_string(py) +
                                ") is not picture pixel (" + std::to_string(x) + ", " +
                                std::to_string(y) + ")";
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << first;
}

// The control drawn on its own, as at ratio 1.
QImage drawnAtRatio1(QWidget& control) {
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    control.render(&image);
    return image;
}

// Frames, bevels, boxes and marks keep their proportions: along the control's edge, where they
// lie, every pixel of the ratio-1 drawing comes out as a block of 2 x 2 device pixels.
TEST_F(HiDpiTest, EdgesOfTheControlsAreTheirRatio1EdgesEnlarged) {
    constexpr int Band = 3; // layout pixels from each side, beyond the texts
    for (int n = gadget::FirstNoteButton; n <= gadget::NameField; ++n) {
        if (n == gadget::KeyboardPictureControl) {
            continue; // the picture is checked pixel by pixel on its own
        }
        SCOPED_TRACE("control " + std::to_string(n));
        QWidget* control = tool->window->control(n);
        ASSERT_NE(control, nullptr);
        const QImage small = drawnAtRatio1(*control);
        const QImage large = control->grab().toImage().convertToFormat(small.format());
        ASSERT_EQ(large.size(), small.size() * Ratio);
        int wrong = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                const bool inBand =
                    x < Band || y < Band || x >= small.width() - Band || y >= small.height() - Band;
                for (int d = 0; inBand && d < Ratio * Ratio; ++d) {
                    wrong += large.pixel(x * Ratio + d % Ratio, y * Ratio + d / Ratio) !=
                             small.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "device pixels that differ along the edge";
    }
}

// The coloured inside of a centred field lies within its doubled 2-pixel sunken edge.
TEST_F(HiDpiTest, AnswerFieldsFillTheirDoubledRectangleInsideADoubledEdge) {
    const QImage client = test::grabClient(*tool->window);
    for (const int n : {gadget::NotesField, gadget::NameField}) {
        SCOPED_TRACE("field " + std::to_string(n));
        const QRect device = doubled(tool->window->control(n)->geometry());
        const QRect inside = device.adjusted(2 * Ratio, 2 * Ratio, -2 * Ratio, -2 * Ratio);
        const int midY = device.center().y();
        const int midX = device.center().x();
        for (int x = device.left() - 1; x <= device.right() + 1; ++x) {
            EXPECT_EQ(colourAt(client, x, midY) == AnswerBackground, inside.contains(x, midY))
                << "x " << x;
        }
        for (int y = device.top() - 1; y <= device.bottom() + 1; ++y) {
            EXPECT_EQ(colourAt(client, midX, y) == AnswerBackground, inside.contains(midX, y))
                << "y " << y;
        }
    }
}

struct Disc {
    std::string name;
    MarkPoint centre; // logical pixels
    Rgb colour;
    bool onThePicture;
};

// "G" pressed, "Sept" ticked, "Grundakkord" clicked: G7 on g, h, d' and f', and the legend.
const std::vector<Disc> G7Discs = {
    {"RootOnG", {165, 450}, MarkRed, true},
    {"ThirdOnH", {234, 450}, MarkBlue, true},
    {"FifthOnD", {306, 450}, MarkBlue, true},
    {"SeventhOnF", {377, 450}, SeventhGreen, true},
    {"RootLegend", RootLegendCentre, MarkRed, false},
    {"SeventhLegend", SeventhLegendCentre, SeventhGreen, false},
};

TEST_F(HiDpiTest, CirclesAreDiscsOfRadius20DevicePixelsAtTheirDoubledCentres) {
    for (const int n : {9, gadget::SeventhCheckBox, gadget::RootPositionButton}) {
        test::raise(*tool, n, test::Input::Click);
    }
    const Image bare = loadKeyboardPicture();
    const QImage client = test::grabClient(*tool->window);
    constexpr int Radius = MarkRadius * Ratio;
    for (const Disc& disc : G7Discs) {
        SCOPED_TRACE(disc.name);
        const int cx = disc.centre.x * Ratio;
        const int cy = disc.centre.y * Ratio;
        // The disc's square and a 2-pixel ring around it.
        for (int py = cy - Radius - 2; py < cy + Radius + 2; ++py) {
            for (int px = cx - Radius - 2; px < cx + Radius + 2; ++px) {
                const Rgb uncovered = disc.onThePicture
                                          ? test::toRgb(bare.pixel(px / Ratio - PictureTopLeft.x(),
                                                                   py / Ratio - PictureTopLeft.y()))
                                          : background;
                const Rgb expected =
                    test::insideDisc(cx, cy, Radius, px, py) ? disc.colour : uncovered;
                ASSERT_EQ(colourAt(client, px, py), expected)
                    << "device pixel " << px << ", " << py;
            }
        }
    }
}

} // namespace
} // namespace klanglupe
