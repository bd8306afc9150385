// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/window.h"

#include "keyboard/image.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/platform/centredfield.h"
#include "ui/platform/exclusivegroup.h"
#include "ui/platform/font.h"
#include "ui/platform/fontface.h"
#include "ui/platform/imageobject.h"
#include "ui/platform/placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe::platform {
namespace {

using test::EventLog;

// A bare window with room for a few controls.
class WindowTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests built on this fixture
    // can use window.widget() and create controls without first asking whether the window opened.
    void SetUp() override { ASSERT_TRUE(window.open("test", 400, 300)); }

    // Goes straight to Window::createControl, so a number already in use is created anew. The
    // loops below rely on this when they run several kinds through one number.
    void create(int number, ControlKind kind, Place place, std::string_view text = "x") {
        window.createControl(number, kind, place, text);
    }

    Window window;
};

// The running number starts at 1 and follows the table, so row n becomes control n. The checks
// after the loop address controls 1, 2 and 5 by that position: inserting or moving a row means
// renumbering them.
TEST_F(WindowTest, ControlsOfEachKindAreTheirQtWidgets) {
    struct Row {
        ControlKind kind;
        const char* className;
        bool takesFocus;
    };
    const Row rows[] = {
        {ControlKind::ToggleButton, "QPushButton", true},
        {ControlKind::PushButton, "QPushButton", true},
        {ControlKind::CheckBox, "QCheckBox", true},
        {ControlKind::OptionButton, "QRadioButton", true},
        {ControlKind::Frame, "QGroupBox", false},
        {ControlKind::CentredField, "klanglupe::platform::CentredField", false},
        {ControlKind::PlainField, "QLabel", false},
        {ControlKind::Picture, "klanglupe::platform::PictureControl", false},
    };
    int number = 1;
    for (const Row& row : rows) {
        create(number, row.kind, {10, 10, 50, 20});
        const QWidget* widget = window.control(number);
        ASSERT_NE(widget, nullptr);
        // The meta object gives the class name with its namespace, which is why the project's own
        // two widgets are spelled out in full. It can't tell a toggle button from a push button,
        // as both are QPushButton; only the checkable flag checked after the loop does.
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, row.takesFocus) << row.className;
        EXPECT_TRUE(widget->isVisible()) << row.className;
        ++number;
    }
    EXPECT_TRUE(qobject_cast<QPushButton*>(window.control(1))->isCheckable());
    EXPECT_FALSE(qobject_cast<QPushButton*>(window.control(2))->isCheckable());
    EXPECT_TRUE(qobject_cast<QGroupBox*>(window.control(5))->title().isEmpty());
    EXPECT_TRUE(window.control(5)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Gives control 1 a font, a state and a disabled flag that all differ from the defaults, then
// creates another kind under the same number. Anything carried over would show in one of the
// checks.
TEST_F(WindowTest, ReCreatingReplacesTheControlWithNothingOfItsState) {
    create(1, ControlKind::ToggleButton, {10, 10, 60, 40}, "C");
    const Font noteFont("Arial", 14);
    window.setFont(1, noteFont);
    window.setState(1, 1);
    window.setEnabled(1, false);
    // QPointer turns null when its widget is deleted, so one variable serves both ends of the
    // test. The old widget must still exist, though hidden, right after the replacement, since it
    // is dereferenced there; it must be gone once the retired widgets have been deleted.
    QPointer<QWidget> old = window.control(1);

    create(1, ControlKind::CheckBox, {20, 60, 80, 20}, "Moll");

    QWidget* replacement = window.control(1);
    ASSERT_NE(replacement, old.data());
    EXPECT_FALSE(old->isVisible());
    EXPECT_STREQ(replacement->metaObject()->className(), "QCheckBox");
    EXPECT_EQ(replacement->geometry(), QRect(20, 60, 80, 20));
    EXPECT_EQ(window.state(1), 0);
    EXPECT_TRUE(replacement->isEnabled());
    EXPECT_EQ(replacement->font(), defaultGuiFont());
    test::deleteRetiredWidgets();
    EXPECT_TRUE(old.isNull());
}

// Number 7 is never created. The setters have to return without effect, and in particular must not
// create a control as a side effect, which the final lookup checks.
TEST_F(WindowTest, MissingControlIgnoresEverythingAndReadsZero) {
    const Font font("Arial", 14);
    window.setState(7, 1);
    window.setEnabled(7, false);
    window.setFont(7, font);
    window.setBackground(7, {1, 2, 3});
    EXPECT_EQ(window.state(7), 0);
    EXPECT_EQ(window.control(7), nullptr);
}

TEST(WindowWithoutOpen, CreatesNothingAndHasNoSurface) {
    Window window;
    window.createControl(1, ControlKind::PushButton, {0, 0, 10, 10}, "x");
    EXPECT_EQ(window.control(1), nullptr);
    EXPECT_EQ(window.widget(), nullptr);
    EXPECT_FALSE(window.isOpen());
    // Without a window there is nothing to draw on, so beginDrawing() reports false. The two calls
    // after it have no result to check: the test asks only that they can be made after the refusal
    // without crashing.
    EXPECT_FALSE(window.surface().beginDrawing());
    window.surface().drawFilledCircle(5, 5, 3, {255, 0, 0});
    window.surface().endDrawing();
}

// A window made ahead of its opening stays unshown, and is what open() shows when asked for the
// same title and size; asked for others, open() shows a window of those.
TEST(WindowPrepared, IsUnshownUntilOpenShowsItOrOneOfTheAskedTitleAndSize) {
    struct Row {
        const char* name;
        const char* title;
        QSize size;
    };
    const Row rows[] = {
        {"SameTitleAndSize", "KLANGLUPE", {710, 500}},
        {"OtherTitle", "Other", {710, 500}},
        {"OtherSize", "KLANGLUPE", {300, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Local to the loop, so each row's window is destroyed before the next row prepares its
        // own. The count of top-level windows below depends on that: a widget surviving from an
        // earlier row would raise it above 1.
        Window window;
        window.prepare("KLANGLUPE", 710, 500);
        EXPECT_FALSE(window.isOpen());
        EXPECT_EQ(window.widget(), nullptr) << "nothing to drive before it opens";
        // A prepared window counts as not open for its callers, so creating a control in it does
        // nothing, just as in a window that was never prepared.
        window.createControl(1, ControlKind::PushButton, {0, 0, 10, 10}, "x");
        EXPECT_EQ(window.control(1), nullptr);
        ASSERT_TRUE(window.open(row.title, row.size.width(), row.size.height()));
        const QWidget* top = window.widget();
        EXPECT_TRUE(top->isVisible());
        EXPECT_EQ(top->windowTitle(), QString::fromLatin1(row.title));
        EXPECT_EQ(top->size(), row.size);
        // No second window left behind, shown or not.
        int ours = 0;
        // topLevelWidgets() lists hidden widgets too. In the OtherTitle row a prepared window that
        // was merely hidden would be counted under its title KLANGLUPE beside the one titled
        // Other, giving 2 instead of 1.
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            ours += widget->windowTitle() == QStringLiteral("KLANGLUPE") ||
                            widget->windowTitle() == QStringLiteral("Other")
                        ? 1
                        : 0;
        }
        EXPECT_EQ(ours, 1);
        // Once open, preparing again changes nothing.
        window.prepare("Again", 100, 100);
        EXPECT_EQ(window.widget(), top);
        EXPECT_EQ(top->windowTitle(), QString::fromLatin1(row.title));
    }
}

TEST_F(WindowTest, StatesByKind) {
    struct Row {
        std::string name;
        ControlKind kind;
        int stateAfterSettingOne;
    };
    const std::vector<Row> rows = {
        {"NoteButtonPressed", ControlKind::ToggleButton, 1},
        {"CheckBoxTicked", ControlKind::CheckBox, 1},
        {"OptionSelected", ControlKind::OptionButton, 1},
        {"PushButtonKeepsNone", ControlKind::PushButton, 0},
        {"FrameKeepsNone", ControlKind::Frame, 0},
        {"FieldKeepsNone", ControlKind::CentredField, 0},
        {"PictureKeepsNone", ControlKind::Picture, 0},
    };
    // One log spans all rows, so creating, setting and clearing a control of every kind listed
    // must leave it empty.
    EventLog log(window);
    for (const Row& row : rows) {
        // Every row reuses number 1, so the zero expected next also shows that nothing of the
        // previous row's kind shines through.
        create(1, row.kind, {10, 10, 60, 30});
        EXPECT_EQ(window.state(1), 0) << row.name;
        window.setState(1, 1);
        EXPECT_EQ(window.state(1), row.stateAfterSettingOne) << row.name;
        window.setState(1, 0);
        EXPECT_EQ(window.state(1), 0) << row.name;
    }
    EXPECT_TRUE(log.numbers.empty()) << "states set by the program raise no event";
}

// The handler reads the state while the event is being delivered, so the recorded values show what
// a program sees at that moment. A toggle starting at 0 must give 1, 0, 1; were the event raised
// before the flip, it would give 0, 1, 0. An option button that is already selected stays at 1 but
// still reports each further click.
TEST_F(WindowTest, ClickFlipsTheStateBeforeItIsReported) {
    struct Row {
        std::string name;
        ControlKind kind;
        std::vector<int> statesSeen; // by the handler, click after click
    };
    const std::vector<Row> rows = {
        {"NoteButtonToggles", ControlKind::ToggleButton, {1, 0, 1}},
        {"CheckBoxToggles", ControlKind::CheckBox, {1, 0, 1}},
        {"OptionStaysSelected", ControlKind::OptionButton, {1, 1, 1}},
        {"PushButtonKeepsNothing", ControlKind::PushButton, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        create(3, row.kind, {10, 10, 80, 30});
        std::vector<int> seen;
        window.setControlEventHandler([&](int number) {
            EXPECT_EQ(number, 3);
            seen.push_back(window.state(number));
        });
        for (int i = 0; i < 3; ++i) {
            test::clickAt(window, {20, 25});
        }
        EXPECT_EQ(seen, row.statesSeen) << row.name;
    }
}

// Grouping follows the order of creation, not the position: option buttons made one after another
// share a group until a control of another kind comes between them. Here that gives the groups {1,
// 2} and {4, 5}, split by frame 3. Creating the frame first would put all four buttons in a single
// group.
TEST_F(WindowTest, ConsecutiveOptionButtonsFormOneGroup) {
    create(1, ControlKind::OptionButton, {10, 10, 80, 20}, "a");
    create(2, ControlKind::OptionButton, {10, 30, 80, 20}, "b");
    create(3, ControlKind::Frame, {0, 0, 100, 60}, "");
    create(4, ControlKind::OptionButton, {10, 70, 80, 20}, "c");
    create(5, ControlKind::OptionButton, {10, 90, 80, 20}, "d");

    window.setState(1, 1);
    window.setState(4, 1);
    EXPECT_EQ(window.state(1), 1) << "the frame ended the first group";
    window.setState(2, 1);
    EXPECT_EQ(window.state(1), 0);
    EXPECT_EQ(window.state(2), 1);
    EXPECT_EQ(window.state(4), 1);

    // Row 100 lies in control 5, which covers rows 90 to 109. A click must obey the same grouping
    // as setState(): 4 is cleared, while 2 in the other group stays selected.
    test::clickAt(window, {20, 100});
    EXPECT_EQ(window.state(4), 0);
    EXPECT_EQ(window.state(5), 1);
    EXPECT_EQ(window.state(2), 1);

    // Qt ignores setChecked(false) on the checked button of an exclusive group, so setState()
    // needs a way round that. As states are 0 or 1, a sum of 0 means that both are clear.
    window.setState(5, 0); // the program may leave a group with none selected
    EXPECT_EQ(window.state(4) + window.state(5), 0);
}

TEST(ExclusiveGroup, UncheckingLeavesNoneCheckedAndTheGroupExclusive) {
    // The order of declaration matters. Locals are destroyed in reverse, so the buttons go first
    // and take themselves out of the group and the parent; a parent destroyed before them would
    // try to delete its children, which live on the stack.
    QWidget parent;
    QButtonGroup group;
    QPushButton a(&parent);
    QPushButton b(&parent);
    for (QPushButton* button : {&a, &b}) {
        button->setCheckable(true);
        group.addButton(button);
    }
    uncheckGroup(group); // none checked: nothing to do
    EXPECT_EQ(group.checkedButton(), nullptr);
    b.setChecked(true);
    uncheckGroup(group);
    EXPECT_FALSE(a.isChecked() || b.isChecked());
    // Unchecking the checked button requires exclusivity to be out of the way for a moment, so it
    // must be back afterwards. The flag is checked here, and the effect just below: checking b has
    // to clear a again.
    EXPECT_TRUE(group.exclusive());
    a.setChecked(true);
    b.setChecked(true);
    EXPECT_FALSE(a.isChecked()) << "still exclusive";
    QPushButton alone(&parent);
    alone.setCheckable(true);
    alone.setChecked(true);
    uncheckButton(alone);
    EXPECT_FALSE(alone.isChecked()) << "a button in no group";
}

// Line breaks arrive as a lone carriage return, which the widgets hold as a newline. The frame
// widths tell the two kinds of field apart: the centred one has a border of 2 pixels, the plain
// one has none.
TEST_F(WindowTest, FieldsShowCarriageReturnsAsLineBreaks) {
    create(1, ControlKind::CentredField, {10, 10, 200, 80}, "1.Umkehrung\rC");
    create(2, ControlKind::PlainField, {10, 100, 200, 30}, "a\rb");
    const auto* centred = qobject_cast<CentredField*>(window.control(1));
    const auto* plain = qobject_cast<QLabel*>(window.control(2));
    ASSERT_NE(centred, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(centred->text(), QStringLiteral("1.Umkehrung\nC"));
    EXPECT_EQ(centred->frameWidth(), 2);
    EXPECT_EQ(plain->text(), QStringLiteral("a\nb"));
    EXPECT_EQ(plain->frameWidth(), 0);
}

// Finds the dark pixels of each line and compares their middle with the middle of the field. The
// columns run from 0 to 199, so a centred line has left + right = 199; for example, ink from 95 to
// 104 gives exactly that. The tolerance of 2 leaves room for rounding and for the blank margins
// within the glyphs.
TEST_F(WindowTest, CentredFieldCentresEachLine) {
    create(1, ControlKind::CentredField, {0, 0, 200, 80}, "H\rHHHHH");
    const QImage image = window.control(1)->grab().toImage();
    // Ink columns of each line's band of rows.
    auto inkColumns = [&](int firstRow, int lastRow) {
        // The starting values describe an empty band: with no ink the result is {200, -1}. The
        // assertions below then fail, instead of an average being taken of nothing.
        int left = image.width();
        int right = -1;
        for (int y = firstRow; y <= lastRow; ++y) {
            // Skips 2 columns at either side, because the dark border of the field would otherwise
            // count as ink and make every line look centred.
            for (int x = 2; x < image.width() - 2; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair{left, right};
    };
    const int lineSpacing = QFontMetrics(window.control(1)->font()).lineSpacing();
    // The bands assume that the text starts directly under the top border: the first takes
    // lineSpacing rows from row 2, the second goes on to row 77, the last one above the bottom
    // border of a field 80 high.
    const auto [firstLeft, firstRight] = inkColumns(2, 1 + lineSpacing);
    const auto [secondLeft, secondRight] = inkColumns(2 + lineSpacing, 77);
    ASSERT_LE(firstLeft, firstRight);
    ASSERT_LT(secondLeft, firstLeft) << "the second line is the wider one";
    EXPECT_NEAR(firstLeft + firstRight, 199, 2);
    EXPECT_NEAR(secondLeft + secondRight, 199, 2);
}

TEST_F(WindowTest, BackgroundColourFillsTheField) {
    create(1, ControlKind::CentredField, {10, 10, 100, 50}, "");
    // The text is empty, so the point (60, 35) in the middle of the field shows pure background.
    // The point (5, 5) lies outside the field and shows that the window around it keeps its own
    // colour.
    window.setBackground(1, {0, 180, 180});
    const QImage image = test::grabClient(window);
    EXPECT_EQ(test::colourAt(image, 60, 35), (Rgb{0, 180, 180}));
    EXPECT_EQ(test::colourAt(image, 5, 5),
              test::toRgb(QApplication::palette().color(QPalette::Button).rgb()));
}

TEST_F(WindowTest, FramesLetClicksThroughToTheControlsTheySurround) {
    // The frame is created last, so it stands above the check box it surrounds.
    create(1, ControlKind::CheckBox, {20, 20, 80, 20}, "Sept");
    create(2, ControlKind::Frame, {10, 10, 100, 40}, "");
    EventLog log(window);
    // Point (30, 30) lies in both rectangles and must reach the check box below the frame. Point
    // (105, 45) is beyond the box, which ends at (99, 39), yet inside the frame, which ends at
    // (109, 49), and must raise nothing.
    test::clickAt(window, {30, 30});
    test::clickAt(window, {105, 45}); // the frame alone
    // The events go to the native window, so Qt itself looks up the widget under the pointer, as
    // it does for a real mouse. Press and release both fall within the check box although the
    // pointer moved between them, so this is the second click: the state goes from 0 to 1 and back
    // to 0.
    QTest::mousePress(window.widget()->windowHandle(), Qt::LeftButton, {}, {30, 30});
    QTest::mouseMove(window.widget()->windowHandle(), {40, 32});
    QTest::mouseRelease(window.widget()->windowHandle(), Qt::LeftButton, {}, {40, 32});
    EXPECT_EQ(log.numbers, (std::vector<int>{1, 1}));
    EXPECT_EQ(window.state(1), 0);
}

TEST_F(WindowTest, CheckBoxesAndOptionsTakeAClickAnywhereInTheirRectangle) {
    struct Row {
        std::string name;
        ControlKind kind;
    };
    const std::vector<Row> rows = {
        {"CheckBox", ControlKind::CheckBox},
        {"OptionButton", ControlKind::OptionButton},
    };
    for (const Row& row : rows) {
        // A short text leaves most of the 80 x 30 rectangle empty, as with "7".
        create(4, row.kind, {10, 10, 80, 30}, "7");
        EventLog log(window);
        // The rectangle covers 10 to 89 across and 10 to 39 down, so this is one pixel inside its
        // last corner. A plain QCheckBox or QRadioButton takes clicks only on its indicator and
        // text, so the controls have to widen that area themselves.
        test::clickAt(window, {88, 38}); // the rectangle's far corner, right of the text
        EXPECT_EQ(log.numbers, std::vector<int>{4}) << row.name;
        EXPECT_EQ(window.state(4), 1) << row.name;
    }
}

TEST_F(WindowTest, DisabledControlsRaiseNoEvent) {
    create(1, ControlKind::PushButton, {10, 10, 80, 30}, "3.Umkehrung");
    window.setEnabled(1, false);
    EventLog log(window);
    test::clickAt(window, {30, 20});
    EXPECT_TRUE(log.numbers.empty());
}

// A picture with an image ignores the asked width and height and takes those of the image, keeping
// only the position. An empty image object and a null pointer are treated alike: the asked
// rectangle stands.
TEST_F(WindowTest, PictureTakesTheImagesSizeOrKeepsTheAskedOne) {
    Image image;
    image.width = 30;
    image.height = 20;
    image.bitsPerPixel = 32;
    // 600 is 30 x 20, one value for each pixel, with the opaque alpha in the top byte and then
    // red, green and blue. The colour check below reads the bottom right pixel, offset (29, 19),
    // so it also shows that the image is drawn to its full size.
    image.pixels.assign(600, 0xFF102030U);
    const ImageObject picture(image);
    const ImageObject none(Image{});
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_TRUE(none.isEmpty());

    window.createPicture(1, {5, 7, 100, 10}, &picture);
    EXPECT_EQ(window.control(1)->geometry(), QRect(5, 7, 30, 20));
    EXPECT_EQ(test::colourAt(test::grabClient(window), 5 + 29, 7 + 19), (Rgb{0x10, 0x20, 0x30}));
    window.createPicture(2, {50, 60, 100, 10}, &none);
    EXPECT_EQ(window.control(2)->geometry(), QRect(50, 60, 100, 10));
    window.createPicture(3, {50, 80, 100, 10}, nullptr);
    EXPECT_EQ(window.control(3)->geometry(), QRect(50, 80, 100, 10));
}

TEST_F(WindowTest, ImageObjectRefusesPixelsThatDoNotMatchItsSize) {
    Image image;
    image.width = 30;
    image.height = 20;
    // Ten pixels where 30 x 20 calls for 600. The object must come out empty, so that
    // createPicture() would treat it as having no image rather than read past the end of the
    // pixels.
    image.pixels.assign(10, 0xFFFFFFFFU);
    EXPECT_TRUE(ImageObject(image).isEmpty());
}

// perform gets the native window and the point to start from, in window coordinates; events is how
// often the picture has to be reported for the whole gesture.
struct GestureCase {
    std::string name;
    std::function<void(QWindow*, QPoint)> perform;
    int events;
};

class PictureGestures : public WindowTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(PictureGestures, ReportAsControlEvents) {
    window.createPicture(24, {20, 20, 100, 60}, nullptr);
    EventLog log(window);
    GetParam().perform(window.widget()->windowHandle(), {50, 40});
    // Builds the expected list as that many copies of 24, so a gesture with 0 events expects an
    // empty list. The parentheses matter: braces would make a list holding the count and 24 as its
    // two elements.
    EXPECT_EQ(log.numbers, std::vector<int>(static_cast<std::size_t>(GetParam().events), 24));
}

// As the tool does: every event creates the picture again, in the middle of the gesture.
TEST_P(PictureGestures, ReportTheSameWhenEachEventCreatesThePictureAgain) {
    window.createPicture(24, {20, 20, 100, 60}, nullptr);
    std::vector<int> numbers;
    window.setControlEventHandler([&](int number) {
        numbers.push_back(number);
        // The widget that got the press is replaced while the gesture still runs, so the remaining
        // moves and releases meet a new widget that never saw a press. The count must not change:
        // neither a lost second event of a double click nor an extra one from the release.
        window.createPicture(number, {20, 20, 100, 60}, nullptr);
    });
    GetParam().perform(window.widget()->windowHandle(), {50, 40});
    test::deleteRetiredWidgets();
    EXPECT_EQ(numbers, std::vector<int>(static_cast<std::size_t>(GetParam().events), 24));
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, PictureGestures,
    ::testing::Values(
        GestureCase{"LeftClick",
                    [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }, 1},
        GestureCase{"RightClick",
                    [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::RightButton, {}, p); }, 1},
        GestureCase{"MiddleClickIsNotOne",
                    [](QWindow* w, QPoint p) { QTest::mouseClick(w, Qt::MiddleButton, {}, p); }, 0},
        GestureCase{"DoubleClickIsAClickThenADoubleClick",
                    [](QWindow* w, QPoint p) { QTest::mouseDClick(w, Qt::LeftButton, {}, p); }, 2},
        GestureCase{"LeftDragReportsItsStartOnly",
                    [](QWindow* w, QPoint p) {
                        // The drag ends at (90, 50) when started from (50, 40), still within the
                        // picture, so a release that reported a second event would be noticed.
                        QTest::mousePress(w, Qt::LeftButton, {}, p);
                        QTest::mouseMove(w, p + QPoint(20, 5));
                        QTest::mouseMove(w, p + QPoint(40, 10));
                        QTest::mouseRelease(w, Qt::LeftButton, {}, p + QPoint(40, 10));
                    },
                    1},
        GestureCase{"SmallJitterIsStillAClick",
                    [](QWindow* w, QPoint p) {
                        // A shift of one pixel between press and release must neither swallow the
                        // click nor turn it into two events.
                        QTest::mousePress(w, Qt::LeftButton, {}, p);
                        QTest::mouseMove(w, p + QPoint(1, 0));
                        QTest::mouseRelease(w, Qt::LeftButton, {}, p + QPoint(1, 0));
                    },
                    1}),
    test::RowName{});

TEST_F(WindowTest, PictureCanBeReCreatedInsideItsOwnClick) {
    window.createPicture(24, {20, 20, 100, 60}, nullptr);
    int clicks = 0;
    window.setControlEventHandler([&](int number) {
        ++clicks;
        window.createPicture(number, {20, 20, 100, 60}, nullptr);
    });
    test::clickAt(window, {50, 40});
    // Deletes the picture replaced during the first click before the second one comes. That click
    // can therefore only be answered by the widget made inside the handler, which shows that the
    // replacement is fully working and not just visible.
    test::deleteRetiredWidgets();
    test::clickAt(window, {50, 40});
    test::deleteRetiredWidgets();
    EXPECT_EQ(clicks, 2);
    ASSERT_NE(window.control(24), nullptr);
    EXPECT_TRUE(window.control(24)->isVisible());
    EXPECT_EQ(window.control(24)->geometry(), QRect(20, 20, 100, 60));
}

// Each kind of control is made, then changed in everything the program can change, then created
// again under its number with another place and text: it must look and behave exactly as a control
// made for the first time there, in a second window that never held another.
struct KindCase {
    std::string name;
    ControlKind kind;
};

class ReCreatingTheSameKind : public WindowTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // The two places don't overlap: the first ends at row 49 and the second starts at row 70.
    // Anything left painted at the old place therefore stays uncovered and shows up when the
    // windows are compared.
    static constexpr Place First{10, 10, 60, 40};
    static constexpr Place Again{40, 70, 120, 50};

    // Used for both windows, so that the call under test is identical and any difference must come
    // from what the control was before. Pictures have their own creating call, which takes an
    // image pointer in place of a text.
    static void makeAgain(Window& target, ControlKind kind) {
        if (kind == ControlKind::Picture) {
            target.createPicture(1, Again, nullptr);
        } else {
            target.createControl(1, kind, Again, "Neu\rZeile");
        }
    }
};

TEST_P(ReCreatingTheSameKind, GivesExactlyWhatANewControlWouldBe) {
    const ControlKind kind = GetParam().kind;
    // The neighbour is made before control 1 in both windows, with the same place and text,
    // because the final comparison covers the whole client area.
    window.createControl(2, ControlKind::PushButton, {250, 200, 80, 30}, "daneben");
    create(1, kind, First, "Alt");
    window.setFont(1, Font("Arial", 14));
    window.setBackground(1, {200, 10, 10});
    window.setState(1, 1);
    window.setEnabled(1, false);
    window.surface().beginDrawing();
    // Centred on (100, 95), the middle of the place the control is about to take, and with a
    // radius of 12 entirely inside it. The fresh window never has this circle, so the images can
    // match only if nothing of it can be seen after the control is created again.
    window.surface().drawFilledCircle(100, 95, 12, {0, 200, 0});
    window.surface().endDrawing();

    makeAgain(window, kind);
    // Has to come before the comparison, so that the replaced widget is really gone and its
    // deletion can't disturb the new one unnoticed.
    test::deleteRetiredWidgets();

    Window fresh;
    ASSERT_TRUE(fresh.open("test", 400, 300));
    fresh.createControl(2, ControlKind::PushButton, {250, 200, 80, 30}, "daneben");
    makeAgain(fresh, kind);
    const QWidget* kept = window.control(1);
    const QWidget* made = fresh.control(1);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(kept->metaObject()->className(), made->metaObject()->className());
    EXPECT_EQ(kept->geometry(), made->geometry());
    EXPECT_EQ(kept->font(), made->font());
    EXPECT_EQ(kept->palette(), made->palette());
    EXPECT_EQ(kept->autoFillBackground(), made->autoFillBackground());
    EXPECT_TRUE(kept->isEnabled());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_EQ(window.state(1), 0);
    // The old place, its circle and all: the window shows what the fresh one shows.
    EXPECT_EQ(test::grabClient(window), test::grabClient(fresh));
}

// Holds the same eight kinds as the table in the first test. A new kind needs an entry here to be
// covered by the comparison with a fresh window.
const KindCase KindCases[] = {
    {"ToggleButton", ControlKind::ToggleButton},
    {"PushButton", ControlKind::PushButton},
    {"CheckBox", ControlKind::CheckBox},
    {"OptionButton", ControlKind::OptionButton},
    {"Frame", ControlKind::Frame},
    {"CentredField", ControlKind::CentredField},
    {"PlainField", ControlKind::PlainField},
    {"Picture", ControlKind::Picture},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ReCreatingTheSameKind, ::testing::ValuesIn(KindCases),
                         test::RowName{});

TEST_F(WindowTest, CloseBoxOnlyAsksAndCloseCloses) {
    int requests = 0;
    window.setCloseRequestHandler([&] { ++requests; });
    // What the close box does: the window system asks the window to close.
    EXPECT_FALSE(window.widget()->windowHandle()->close());
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(window.isOpen());
    // Closing from the program takes effect at once and does not go through the request handler,
    // so the count stays at 1. A program can therefore call close() from its handler without being
    // asked again.
    window.close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(requests, 1);
}

// Shrinks the window until the control lies wholly outside it, then enlarges it beyond its first
// size. Events are processed after each step so that any layout reacting to the resize would have
// had its chance to move the control.
TEST_F(WindowTest, NothingReactsToTheWindowsSize) {
    create(1, ControlKind::PushButton, {300, 250, 80, 30}, "x");
    window.widget()->resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.control(1)->geometry(), QRect(300, 250, 80, 30));
    window.widget()->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.control(1)->geometry(), QRect(300, 250, 80, 30));
}

TEST(WindowPlacement, CentredOnThePrimaryScreen) {
    Window window;
    ASSERT_TRUE(window.open("KLANGLUPE", 710, 500));
    const QWidget* top = window.widget();
    EXPECT_EQ(top->size(), QSize(710, 500));
    EXPECT_EQ(top->windowTitle(), QStringLiteral("KLANGLUPE"));
    // The position is relative to the whole desktop, and the primary screen need not begin at (0,
    // 0), so its corner is added to the centred offset. The outer frame is what gets centred,
    // while the 710 x 500 asked for is the area inside it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(top->frameGeometry().topLeft(),
              screen.topLeft() + centredTopLeft(screen.size(), top->frameGeometry().size()));
    const Qt::WindowFlags flags = top->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(top->cursor().shape(), Qt::ArrowCursor);
    // The tool's own icon, opaque pale yellow behind its keyboard.
    const QImage icon = top->windowIcon().pixmap(32, 32).toImage();
    // Stops the test if the icon has another size, since pixel (0, 0) may not exist in an empty
    // image. The opacity is checked separately, as the colour compared next has only red, green
    // and blue.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(test::toRgb(icon.pixel(0, 0)), (Rgb{255, 255, 153}));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 255);
}

// Half of the room left over on each axis, rounded down and never below 0. With 1025 x 769 and 716
// x 528 the room is 309 and 241, giving 154 and 120. On a 640 x 480 screen it would be -76 and
// -48, so the window starts at the edge, where its title bar can still be reached.
TEST(WindowPlacement, CentringRule) {
    struct Row {
        std::string name;
        QSize screen;
        QSize outer;
        QPoint expected;
    };
    const std::vector<Row> rows = {
        {"EvenRoom", {1920, 1080}, {720, 540}, {600, 270}},
        {"OddRoomRoundsDown", {1025, 769}, {716, 528}, {154, 120}},
        {"WiderThanTheScreenStartsAtItsEdge", {640, 480}, {716, 528}, {0, 0}},
        {"ExactFit", {716, 528}, {716, 528}, {0, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(centredTopLeft(row.screen, row.outer), row.expected) << row.name;
    }
}

} // namespace
} // namespace klanglupe::platform
