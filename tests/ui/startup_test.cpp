// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/startup.h"

#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/platform/application.h"
#include "ui/platform/classiclook.h"
#include "ui/platform/font.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

using StartUp = test::StartedTool;

TEST_F(StartUp, HoldsCPressedWithTheLegendAndAnEmptyAnswer) {
    const platform::Window& window = *tool->window;
    EXPECT_EQ(tool->markRadius, 10);
    EXPECT_EQ(tool->pressedNoteButton, gadget::CButton);
    for (int n = gadget::FirstNoteButton; n <= gadget::LastNoteButton; ++n) {
        EXPECT_EQ(window.state(n), n == gadget::CButton ? 1 : 0) << "note button " << n;
    }
    EXPECT_FALSE(tool->keyboardPicture->isEmpty());
    EXPECT_EQ(tool->noteFont->qFont().pixelSize(), 19);
    EXPECT_EQ(tool->answerFont->qFont().pixelSize(), 35);
    EXPECT_EQ(keyText(tool->keyTable, NoteNameRow, 1), "c");
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "");
    EXPECT_EQ(test::fieldText(*tool, gadget::NotesField), "");
    // Until the first control event the notes field keeps its first width.
    EXPECT_EQ(window.control(gadget::NotesField)->width(), 200);
    EXPECT_EQ(test::marksMismatch(test::grabClient(window), tool->keyTable, {}), "");
}

// The program makes its window before Qt has the classic look, so that the window manager answers
// the question about the frame while the fonts are read: the window still looks exactly as one
// made with the look in place.
TEST(StartUpOrder, AWindowPreparedBeforeTheClassicLookLooksAsOneMadeAfterIt) {
    const auto reference = startTool();
    ASSERT_TRUE(reference->window->isOpen());
    const QImage expected = test::grabClient(*reference->window);
    shutDownTool(*reference);

    // Another look, as Qt's own is when the application has just been made.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette plain = QApplication::palette();
    plain.setColor(QPalette::Window, Qt::white);
    plain.setColor(QPalette::Button, Qt::white);
    QApplication::setPalette(plain);
    QApplication::setFont(QFont());
    auto prepared = std::make_unique<platform::Window>();
    prepareMainWindow(*prepared);
    platform::applyClassicLook();
    const auto tool = startTool(std::move(prepared));

    ASSERT_TRUE(tool->window->isOpen());
    EXPECT_TRUE(test::grabClient(*tool->window) == expected)
        << "the window made before the look differs from one made after it";
    shutDownTool(*tool);
}

// Inputs the user gives while the loop runs, before asking to close the window.
struct Session {
    std::string name;
    std::vector<int> clicks;
    std::string nameText; // the answer standing when the close request comes
};

void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

class EventLoop : public test::StartedTool, public ::testing::WithParamInterface<Session> {};

TEST_P(EventLoop, HandlesEventsUntilTheCloseRequestThenShutsDown) {
    QWidget* top = tool->window->widget();
    bool stuck = false;
    QTimer::singleShot(0, top, [&] {
        for (const int n : GetParam().clicks) {
            test::raise(*tool, n, test::Input::Click);
        }
        top->close(); // what the close box, the system menu and Alt+F4 ask for
    });
    // Should the close request not end the loop, this does, and the test fails.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, top, [&] {
        stuck = true;
        platform::leaveEventLoop();
    });
    guard.start(10000);

    runEventLoop(*tool);

    EXPECT_FALSE(stuck) << "the close request did not end the loop";
    EXPECT_TRUE(tool->window->isOpen()) << "only the shutdown closes the window";
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), GetParam().nameText);
    shutDownTool(*tool);
    EXPECT_EQ(tool->keyboardPicture, nullptr);
    EXPECT_EQ(tool->window, nullptr);
    EXPECT_EQ(tool->noteFont, nullptr);
    EXPECT_EQ(tool->answerFont, nullptr);
}

INSTANTIATE_TEST_SUITE_P(StartUp, EventLoop,
                         ::testing::Values(Session{"CloseRightAway", {}, ""},
                                           Session{"CloseWhileAnAnswerIsShown",
                                                   {gadget::NoteButtonOfRoot[8],
                                                    gadget::RootPositionButton},
                                                   "Grundakkord\rG"}),
                         test::RowName{});

} // namespace
} // namespace klanglupe
