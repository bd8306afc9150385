// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/window.h"

#include "tests/widgetsupport/widgettestsupport.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace klanglupe::platform {
namespace {

using test::colourAt;

constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};

class WindowSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open("test", 300, 200));
        background = test::toRgb(QApplication::palette().color(QPalette::Button).rgb());
    }

    void circle(int x, int y, int r, Rgb colour) {
        window.surface().beginDrawing();
        window.surface().drawFilledCircle(x, y, r, colour);
        window.surface().endDrawing();
    }

    Window window;
    Rgb background;
};

TEST_F(WindowSurfaceTest, DiscCoversExactlyItsPixelsOpaqueAndUnsmoothed) {
    circle(23, 50, 10, Red);
    const QImage image = test::grabClient(window);
    for (int y = 38; y <= 62; ++y) {
        for (int x = 11; x <= 35; ++x) {
            EXPECT_EQ(colourAt(image, x, y), test::insideDisc(23, 50, 10, x, y) ? Red : background)
                << "pixel (" << x << ", " << y << ")";
        }
    }
    // Centre and the four extreme pixels painted, the four corners of the square not.
    for (const QPoint p :
         {QPoint(23, 50), QPoint(13, 50), QPoint(32, 50), QPoint(23, 40), QPoint(23, 59)}) {
        EXPECT_EQ(colourAt(image, p.x(), p.y()), Red) << p.x() << "," << p.y();
    }
    for (const QPoint p : {QPoint(13, 40), QPoint(32, 40), QPoint(13, 59), QPoint(32, 59)}) {
        EXPECT_EQ(colourAt(image, p.x(), p.y()), background) << p.x() << "," << p.y();
    }
}

TEST_F(WindowSurfaceTest, CirclesOnlyWhileDrawing) {
    window.surface().drawFilledCircle(50, 50, 10, Red); // before any drawing began
    ASSERT_TRUE(window.surface().beginDrawing());
    window.surface().drawFilledCircle(100, 50, 10, Red);
    ASSERT_TRUE(window.surface().beginDrawing()); // ends the first drawing, starts another
    window.surface().drawFilledCircle(150, 50, 10, Green);
    window.surface().endDrawing();
    window.surface().drawFilledCircle(200, 50, 10, Red); // after the end
    const QImage image = test::grabClient(window);
    EXPECT_EQ(colourAt(image, 50, 50), background);
    EXPECT_EQ(colourAt(image, 100, 50), Red);
    EXPECT_EQ(colourAt(image, 150, 50), Green);
    EXPECT_EQ(colourAt(image, 200, 50), background);
}

TEST_F(WindowSurfaceTest, CirclesOverlapTheEdgeOrLieOutsideWithoutHarm) {
    circle(0, 0, 10, Red);
    circle(299, 199, 10, Green);
    circle(-1000, 5000, 10, Red);
    circle(5, 5, 0, Green);
    circle(5, 5, -3, Green);
    window.surface().beginDrawing();
    window.surface().drawFilledCircle(150, 100, 1'000'000'000, Green);
    window.surface().drawFilledCircle(INT_MAX, INT_MIN, INT_MAX, Red);
    window.surface().endDrawing();
    const QImage image = test::grabClient(window);
    EXPECT_EQ(colourAt(image, 0, 0), Green) << "the huge circle covers everything";
    EXPECT_EQ(colourAt(image, 299, 199), Green);
}

TEST_F(WindowSurfaceTest, CirclesStandOverControlsAndLetClicksThrough) {
    window.createControl(1, ControlKind::PushButton, {80, 80, 100, 40}, "Grundakkord");
    circle(130, 100, 10, Red);
    window.createControl(2, ControlKind::PlainField, {0, 150, 50, 20}, "later");
    const QImage image = test::grabClient(window);
    EXPECT_EQ(colourAt(image, 130, 100), Red) << "over the button";
    test::EventLog log(window);
    test::clickAt(window, {130, 100});
    EXPECT_EQ(log.numbers, std::vector<int>{1});
}

// A dialog of the tool's own is a child of the window too, but a window of its own, never one of
// the controls the circles stand over.
TEST_F(WindowSurfaceTest, CirclesStayOverControlsCreatedWhileADialogIsOpen) {
    QDialog dialog(window.widget());
    dialog.show();
    window.createControl(1, ControlKind::PushButton, {80, 80, 100, 40}, "Grundakkord");
    circle(130, 100, 10, Red);
    EXPECT_EQ(colourAt(test::grabClient(window), 130, 100), Red);
}

TEST_F(WindowSurfaceTest, CreatingAControlPaintsOverTheCirclesInItsArea) {
    circle(50, 50, 10, Red);
    circle(150, 50, 10, Green);
    window.createControl(1, ControlKind::CentredField, {30, 30, 40, 40}, "");
    const QImage image = test::grabClient(window);
    EXPECT_NE(colourAt(image, 50, 50), Red);
    EXPECT_EQ(colourAt(image, 150, 50), Green);
    // The disc's pixels outside the new control's rectangle stay.
    circle(100, 150, 10, Red);
    window.createControl(2, ControlKind::PlainField, {100, 100, 50, 100}, "");
    const QImage after = test::grabClient(window);
    EXPECT_EQ(colourAt(after, 95, 150), Red);
    EXPECT_EQ(colourAt(after, 105, 150), background);
}

// A dialog the window owns is a child object of the window but a window of its own: the surface
// must neither try to stack it nor lose its place above the controls made after it.
TEST_F(WindowSurfaceTest, AnOwnedDialogLeavesTheCirclesOverNewControls) {
    QDialog dialog(window.widget());
    dialog.show();
    window.createControl(1, ControlKind::PushButton, {80, 80, 100, 40}, "Grundakkord");
    circle(130, 100, 10, Red);
    EXPECT_EQ(colourAt(test::grabClient(window), 130, 100), Red) << "over the button";
}

TEST_F(WindowSurfaceTest, CirclesSurviveRepaints) {
    circle(50, 50, 10, Red);
    window.widget()->repaint();
    window.widget()->hide();
    window.widget()->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(colourAt(test::grabClient(window), 50, 50), Red);
}

} // namespace
} // namespace klanglupe::platform
