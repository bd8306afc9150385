// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/mainwindow.h"

#include "chord/chordbuilder.h"
#include "chord/keytable.h"
#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "keyboard/keyboardpicture.h"
#include "tests/support/controlplaces.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/platform/centredfield.h"
#include "ui/platform/font.h"
#include "ui/platform/fontface.h"
#include "ui/platform/imageobject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using platform::ControlKind;
using test::colourAt;

// What kind of control a widget is, told from the widget alone.
ControlKind kindOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        return button->isCheckable() ? ControlKind::ToggleButton : ControlKind::PushButton;
    }
    if (qobject_cast<const QCheckBox*>(widget)) {
        return ControlKind::CheckBox;
    }
    if (qobject_cast<const QRadioButton*>(widget)) {
        return ControlKind::OptionButton;
    }
    if (qobject_cast<const QGroupBox*>(widget)) {
        return ControlKind::Frame;
    }
    if (qobject_cast<const platform::CentredField*>(widget)) {
        return ControlKind::CentredField;
    }
    if (qobject_cast<const QLabel*>(widget)) {
        return ControlKind::PlainField;
    }
    // Whatever matches no cast above counts as a picture, and so does a null pointer, since
    // qobject_cast hands null back. Callers must rule out null first, as ControlsAfterOpening does
    // with ASSERT_NE.
    return ControlKind::Picture;
}

// Buttons, group boxes, centred fields and labels share no common text accessor, so the widget is
// cast to one class after another. A picture falls through to a null QString, which Qt compares
// equal to an empty one.
QString textOf(const QWidget* widget) {
    // QAbstractButton is the base of push buttons, check boxes and radio buttons, so one cast
    // serves all three.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        return frame->title();
    }
    if (const auto* field = qobject_cast<const platform::CentredField*>(widget)) {
        return field->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

// The window right after start-up: opened, legend drawn.
class MainWindowTest : public ::testing::Test {
protected:
    // With withPicture false the window gets an ImageObject made from an empty Image, while
    // pictureImage is loaded all the same. The initialiser of picture reads pictureImage, so
    // pictureImage must stay declared before it.
    explicit MainWindowTest(bool withPicture = true)
        : pictureImage(loadKeyboardPicture()), picture(withPicture ? pictureImage : Image{}) {}

    void SetUp() override {
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test runs
        // against a window that did not open.
        ASSERT_TRUE(openMainWindow(window, noteFont, &picture));
        drawLegend(window.surface());
        // The reference colour comes from the palette instead of a constant, so the background
        // checks follow the style the test runs under.
        background = test::toRgb(QApplication::palette().color(QPalette::Button).rgb());
    }

    // Draws the marks of a chord straight onto the window surface, without any control event. The
    // ASSERT leaves only this method: after a failure the calling test still goes on, and its
    // pixel checks fail as well.
    void mark(const ChordSelection& selection,
              MarkColours colours = {MarkRed, MarkBlue, MarkBlue}) {
        const std::optional<ChordResult> result = buildChord(selection, table);
        ASSERT_TRUE(result.has_value());
        drawChordMarks(window.surface(), *result, table, colours, MarkRadius);
    }

    // The picture's own pixel at a client point.
    Rgb pictureAt(int x, int y) const { return test::toRgb(pictureImage.pixel(x, y - 330)); }

    const KeyTable table = loadKeyTable();
    const platform::Font noteFont{"Arial", 14};
    const Image pictureImage;
    const platform::ImageObject picture;
    // Declared after the font and the picture it is opened with, so it is destroyed before them.
    platform::Window window;
    Rgb background;
};

// What the window holds beside the texts and places of test::ControlPlaces.
struct ExpectedControl {
    int number;
    ControlKind kind;
    // True expects the face and size of the note font, false those of the default GUI font.
    bool noteFont;
    bool enabled;
    // The value window.state() must return. Only option 17 starts with 1.
    int state;
};

// The controls after openMainWindow, in creation order.
const std::vector<ExpectedControl> StartControls = {
    {1, ControlKind::ToggleButton, true, true, 0},
    {2, ControlKind::ToggleButton, true, true, 0},
    {3, ControlKind::ToggleButton, true, true, 0},
    {4, ControlKind::ToggleButton, true, true, 0},
    {11, ControlKind::ToggleButton, true, true, 0},
    {5, ControlKind::ToggleButton, true, true, 0},
    {6, ControlKind::ToggleButton, true, true, 0},
    {7, ControlKind::ToggleButton, true, true, 0},
    {8, ControlKind::ToggleButton, true, true, 0},
    {9, ControlKind::ToggleButton, true, true, 0},
    {10, ControlKind::ToggleButton, true, true, 0},
    {12, ControlKind::ToggleButton, true, true, 0},
    {13, ControlKind::PushButton, false, true, 0},
    {14, ControlKind::PushButton, false, true, 0},
    {15, ControlKind::PushButton, false, true, 0},
    {16, ControlKind::PushButton, false, false, 0},
    {19, ControlKind::CheckBox, false, true, 0},
    {21, ControlKind::Frame, false, true, 0},
    {20, ControlKind::CheckBox, false, true, 0},
    {23, ControlKind::Frame, false, true, 0},
    {17, ControlKind::OptionButton, false, false, 1},
    {18, ControlKind::OptionButton, false, false, 0},
    {22, ControlKind::Frame, false, true, 0},
    {24, ControlKind::Picture, false, true, 0},
    {25, ControlKind::CentredField, false, true, 0},
    {26, ControlKind::CentredField, false, true, 0},
    {27, ControlKind::PlainField, false, true, 0},
    {28, ControlKind::PlainField, false, true, 0},
};

// Two passes: the first collects the order in which the controls appear among the window's
// children, the second compares each control with its row and builds the order expected.
TEST_F(MainWindowTest, ControlsAfterOpening) {
    const QWidget* top = window.widget();
    EXPECT_EQ(top->windowTitle(), QStringLiteral("KLANGLUPE"));
    EXPECT_EQ(top->size(), QSize(710, 500));
    const QFont guiFont = platform::defaultGuiFont();
    // Qt keeps children in creation order.
    std::vector<int> created;
    // children() may also list objects that are no controls; they match no row and drop out. A
    // control placed inside another widget, such as a frame, would be missing here and make the
    // final comparison fail.
    for (const QObject* child : top->children()) {
        for (const ExpectedControl& c : StartControls) {
            if (window.control(c.number) == child) {
                created.push_back(c.number);
            }
        }
    }
    std::vector<int> expectedOrder;
    for (const ExpectedControl& c : StartControls) {
        expectedOrder.push_back(c.number);
        const QWidget* widget = window.control(c.number);
        // Must stay fatal and come before the checks below, which dereference the widget.
        ASSERT_NE(widget, nullptr) << c.number;
        SCOPED_TRACE("control " + std::to_string(c.number));
        EXPECT_EQ(kindOf(widget), c.kind);
        EXPECT_EQ(textOf(widget), QString::fromLatin1(test::placeOf(c.number).text));
        // geometry() is relative to the parent. The controls are direct children of the window, so
        // these are client coordinates even for those that lie inside a frame.
        EXPECT_EQ(widget->geometry(), test::placeRect(c.number));
        EXPECT_EQ(widget->isEnabled(), c.enabled);
        EXPECT_EQ(window.state(c.number), c.state);
        EXPECT_TRUE(widget->isVisible());
        const QFont font = widget->font();
        // The note font is asked for as Arial 14 but expected as 19 pixels of Liberation Sans; 14
        // points at 96 dots per inch give 14 * 96 / 72 = 18.67, rounded to 19.
        EXPECT_EQ(font.pixelSize(), c.noteFont ? 19 : guiFont.pixelSize());
        EXPECT_EQ(font.family(), c.noteFont ? QStringLiteral("Liberation Sans") : guiFont.family());
        // QFontInfo names the font really used, so a silent substitute for a face that is not
        // installed shows up as a different family.
        EXPECT_EQ(QFontInfo(font).family(), font.family()) << "the face is installed";
    }
    EXPECT_EQ(created, expectedOrder);
}

// Other windows lay out the same controls by these; each must give what the window shows.
TEST(MainWindowPlaces, ClientSizePicturePlaceAndAnswerFields) {
    EXPECT_EQ(mainWindowClientSize().width, 710);
    EXPECT_EQ(mainWindowClientSize().height, 500);
    const auto rect = [](platform::Place p) { return QRect(p.left, p.top, p.width, p.height); };
    // This is the place asked for, not the area covered: with its image loaded the picture also
    // takes clicks at (250, 410), far outside 100 by 10.
    EXPECT_EQ(rect(mainWindowPicturePlace()), QRect(0, 330, 100, 10));
    EXPECT_EQ(rect(answerFieldPlace(gadget::NotesField)), QRect(250, 240, 240, 80))
        << "240 wide once answered";
    EXPECT_EQ(rect(answerFieldPlace(gadget::NameField)), QRect(10, 240, 200, 80));
    EXPECT_EQ(rect(answerFieldPlace(gadget::CButton)), test::placeRect(gadget::CButton));
    // No control has the number 0. The place must then be all zeros, because QRect(0, 0, 0, 0)
    // equals QRect().
    EXPECT_EQ(rect(answerFieldPlace(0)), QRect());
}

TEST_F(MainWindowTest, AnswerFieldsAreEmptyColouredBoxes) {
    const QImage image = test::grabClient(window);
    // Two points per field, near the top left and bottom right corners. The notes field spans x
    // 250 to 449 and y 240 to 319, so (447, 317) is just inside; the name field spans x 10 to 209.
    for (const QPoint p : {QPoint(255, 245), QPoint(447, 317), QPoint(15, 245), QPoint(207, 317)}) {
        EXPECT_EQ(colourAt(image, p.x(), p.y()), AnswerBackground) << p.x() << "," << p.y();
    }
    EXPECT_EQ(colourAt(image, 455, 280), background) << "the notes field is 200 wide at first";
    EXPECT_EQ(colourAt(image, 300, 495), background) << "the strip below the picture";
}

TEST_F(MainWindowTest, TabVisitsTheEnabledButtonsInCreationOrderBothWays) {
    QWidget* top = window.widget();
    top->activateWindow();
    // QApplication::focusWidget() is null while the window is inactive, so the walk below needs an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    std::map<const QWidget*, int> numberOf;
    for (const ExpectedControl& c : StartControls) {
        numberOf[window.control(c.number)] = c.number;
    }
    // Sends every key to the widget that has the focus at that moment and notes where the focus
    // went. A widget that is not in the map is entered with 0, so an unexpected stop shows up as 0
    // in the list.
    auto walk = [&](Qt::KeyboardModifiers modifiers, int steps) {
        std::vector<int> visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited.push_back(numberOf[QApplication::focusWidget()]);
        }
        return visited;
    };
    window.control(1)->setFocus(Qt::TabFocusReason);
    // Sixteen controls are reachable, so 18 steps from 1 pass the end and come round to 1 and 2.
    // The disabled 16, 17 and 18 are left out, and so are the frames, the picture and the fields.
    EXPECT_EQ(walk(Qt::NoModifier, 18),
              (std::vector<int>{2, 3, 4, 11, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 19, 20, 1, 2}));
    window.control(2)->setFocus(Qt::TabFocusReason);
    // Backwards from 2 the walk reaches 1, then wraps to the last enabled control, 20. After 19
    // comes 15, because 16 is disabled.
    EXPECT_EQ(walk(Qt::ShiftModifier, 4), (std::vector<int>{1, 20, 19, 15}));

    // Enabled, the seventh controls take their places; both options are reachable.
    for (const int number : {16, 17, 18}) {
        window.setEnabled(number, true);
    }
    window.control(15)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(walk(Qt::NoModifier, 6), (std::vector<int>{16, 19, 20, 17, 18, 1}));
    // Starts from control 1, where the forward walk ended, and must retrace it.
    EXPECT_EQ(walk(Qt::ShiftModifier, 6), (std::vector<int>{18, 17, 20, 19, 16, 15}));
}

TEST_F(MainWindowTest, SpaceClicksTheFocusedControl) {
    QWidget* top = window.widget();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    test::EventLog log(window);
    window.control(6)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.control(6), Qt::Key_Space);
    EXPECT_EQ(window.state(6), 1);
    QTest::keyClick(window.control(6), Qt::Key_Space);
    EXPECT_EQ(window.state(6), 0);
    window.control(19)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.control(19), Qt::Key_Space);
    EXPECT_EQ(window.state(19), 1);
    // One event per key press, also for the press that releases the toggle button. Moving the
    // focus must add none.
    EXPECT_EQ(log.numbers, (std::vector<int>{6, 6, 19}));
}

struct ClickCase {
    std::string name;
    QPoint point;
    Qt::MouseButton button;
    // Control numbers in the order their events arrive; empty when the click must raise nothing.
    std::vector<int> events;
};

class MainWindowClicks : public MainWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MainWindowClicks, ReachTheControlUnderThePoint) {
    // The log has to exist before the click to record it.
    test::EventLog log(window);
    test::clickAt(window, GetParam().point, GetParam().button);
    EXPECT_EQ(log.numbers, GetParam().events);
}

std::vector<ClickCase> clickCases() {
    // The fixed points cover overlaps and silent spots: a check box must win over the frame around
    // it, while a bare frame, a disabled control, a field or a label raises nothing. (250, 410)
    // lies outside the 100 by 10 place of the picture and reaches it only because the control
    // covers its whole image.
    std::vector<ClickCase> cases = {
        {"SeptInsideItsFrame", {600, 190}, Qt::LeftButton, {19}},
        {"MollInsideItsFrame", {600, 30}, Qt::LeftButton, {20}},
        {"GrundakkordButton", {630, 70}, Qt::LeftButton, {13}},
        {"SecondInversion", {630, 150}, Qt::LeftButton, {15}},
        {"DisabledThirdInversion", {630, 225}, Qt::LeftButton, {}},
        {"DisabledOption", {600, 275}, Qt::LeftButton, {}},
        {"FrameAloneRaisesNothing", {584, 245}, Qt::LeftButton, {}},
        {"KeyboardPicture", {250, 410}, Qt::LeftButton, {24}},
        {"KeyboardPictureRightButton", {480, 480}, Qt::RightButton, {24}},
        {"NameField", {100, 280}, Qt::LeftButton, {}},
        {"LegendLabel", {600, 370}, Qt::LeftButton, {}},
    };
    // Adds a case for every note button, clicked at its centre, so a toggle button new in
    // StartControls is tested without further work here.
    for (const ExpectedControl& c : StartControls) {
        if (c.kind == ControlKind::ToggleButton) {
            cases.push_back({"NoteButton" + std::to_string(c.number),
                             test::placeRect(c.number).center(),
                             Qt::LeftButton,
                             {c.number}});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AtWindowCoordinates, MainWindowClicks, ::testing::ValuesIn(clickCases()),
                         test::RowName{});

TEST_F(MainWindowTest, LegendDiscsBesideTheLabels) {
    const QImage image = test::grabClient(window);
    struct Disc {
        QPoint centre;
        Rgb colour;
    };
    for (const Disc& disc : {Disc{{550, 370}, MarkRed}, Disc{{550, 408}, SeventhGreen}}) {
        // The square of 22 by 22 pixels reaches beyond the disc of radius 10, so its corners must
        // show the background. That catches a disc that is too large or shifted as well as one
        // that is too small.
        for (int y = disc.centre.y() - 11; y <= disc.centre.y() + 10; ++y) {
            for (int x = disc.centre.x() - 11; x <= disc.centre.x() + 10; ++x) {
                EXPECT_EQ(colourAt(image, x, y),
                          test::insideDisc(disc.centre.x(), disc.centre.y(), 10, x, y) ? disc.colour
                                                                                       : background)
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

struct MarkCase {
    std::string name;
    ChordSelection selection;
    // Centre in client coordinates and expected colour, one entry per chord tone.
    std::vector<std::pair<QPoint, Rgb>> discs;
};

class ChordMarksOnScreen : public MainWindowTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ChordMarksOnScreen, EachDiscAtItsKeyInItsColour) {
    mark(GetParam().selection);
    const QImage image = test::grabClient(window);
    for (const auto& [centre, colour] : GetParam().discs) {
        EXPECT_EQ(colourAt(image, centre.x(), centre.y()), colour)
            << centre.x() << "," << centre.y();
        // Probes close to the left and right edges of the disc. For centre (23, 450) these are
        // (13, 450) and (32, 449).
        EXPECT_EQ(colourAt(image, centre.x() - 10, centre.y()), colour);
        EXPECT_EQ(colourAt(image, centre.x() + 9, centre.y() - 1), colour);
        // Just past the right edge the picture must be untouched. pictureAt takes off the
        // picture's top of 330, so client row 450 is compared with image row 120.
        EXPECT_EQ(colourAt(image, centre.x() + 11, centre.y()),
                  pictureAt(centre.x() + 11, centre.y()));
    }
}

// A selection reads root, minor, seventh, major seventh, inversion, with root 1 for c: {8, false,
// true, false, 0} is g with a minor seventh in root position. Discs sit at y 450 on white keys and
// y 400 on black ones. The seventh is green although mark() passes only red and blue.
INSTANTIATE_TEST_SUITE_P(
    Chords, ChordMarksOnScreen,
    ::testing::Values(
        MarkCase{"CMajorRootPosition",
                 {1, false, false, false, 0},
                 {{{23, 450}, MarkRed}, {{95, 450}, MarkBlue}, {{165, 450}, MarkBlue}}},
        MarkCase{"G7RootPosition",
                 {8, false, true, false, 0},
                 {{{165, 450}, MarkRed},
                  {{234, 450}, MarkBlue},
                  {{306, 450}, MarkBlue},
                  {{377, 450}, SeventhGreen}}},
        MarkCase{"FisMajorOnTheBlackKeys",
                 {7, false, false, false, 0},
                 {{{144, 400}, MarkRed}, {{215, 400}, MarkBlue}, {{285, 400}, MarkBlue}}}),
    test::RowName{});

TEST_F(MainWindowTest, DiscOnKeyCCoversExactlyItsPixels) {
    mark({1, false, false, false, 0});
    const QImage image = test::grabClient(window);
    // Covers 24 by 24 pixels around (23, 450), so every pixel outside the disc is also compared
    // with the picture.
    for (int y = 438; y <= 461; ++y) {
        for (int x = 11; x <= 34; ++x) {
            EXPECT_EQ(colourAt(image, x, y),
                      test::insideDisc(23, 450, 10, x, y) ? MarkRed : pictureAt(x, y))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(MainWindowTest, ReCreatingThePictureClearsTheMarksAndKeepsTheLegend) {
    // The major seventh puts the fourth disc on a black key at (391, 400), not at (377, 450) as in
    // G7, so marks on both kinds of key have to vanish.
    mark({8, false, true, true, 0});
    window.createPicture(gadget::KeyboardPictureControl, {0, 330, 100, 10}, &picture);
    const QImage image = test::grabClient(window);
    for (const QPoint p :
         {QPoint(165, 450), QPoint(234, 450), QPoint(306, 450), QPoint(391, 400)}) {
        EXPECT_EQ(colourAt(image, p.x(), p.y()), pictureAt(p.x(), p.y())) << p.x() << "," << p.y();
    }
    // The legend is not drawn again after the picture is replaced, so these discs are still the
    // ones from SetUp.
    EXPECT_EQ(colourAt(image, 550, 370), MarkRed);
    EXPECT_EQ(colourAt(image, 550, 408), SeventhGreen);
}

class MainWindowWithoutPicture : public MainWindowTest {
protected:
    MainWindowWithoutPicture() : MainWindowTest(false) {}
};

TEST_F(MainWindowWithoutPicture, PictureKeepsItsAskedSizeAndMarksLandOnTheBackground) {
    // With no image to show, the control stays at the size asked for.
    EXPECT_EQ(window.control(gadget::KeyboardPictureControl)->geometry(), QRect(0, 330, 100, 10));
    mark({1, false, false, false, 0});
    const QImage image = test::grabClient(window);
    // The marks land at the same client points as with an image, although (23, 450) lies well
    // below the control, which ends at y 339.
    EXPECT_EQ(colourAt(image, 23, 450), MarkRed);
    EXPECT_EQ(colourAt(image, 95, 450), MarkBlue);
    // 17 pixels right of the first centre, clear of its radius of 10. With an image loaded this
    // point would show the picture.
    EXPECT_EQ(colourAt(image, 40, 450), background);
    EXPECT_EQ(colourAt(image, 250, 410), background);
}

} // namespace
} // namespace klanglupe
