// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under a private X server with a window manager, driven by pointer clicks at
// window coordinates and by key presses, checked pixel by pixel on screenshots.

#include "tests/e2e/pointerhold.h"
#include "tests/e2e/windowpoints.h"
#include "tests/e2e/toolwindow.h"
#include "tests/e2e/xwatch.h"

#include "chord/decimalvalue.h"
#include "chord/keytable.h"
#include "harness/clickpoint.h"
#include "harness/xsession.h"
#include "tests/support/controlplaces.h"
#include "tests/support/rowname.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace klanglupe::e2e {
namespace {

constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 100, 255);
constexpr QRgb Green = qRgb(0, 255, 0);

struct Mark {
    KeyIndex key;
    QRgb colour;
};

// Empty when the picture shows exactly these marks: each marked key has its disc, every other
// key looks as on the bare picture, and the legend stands beside its labels.
std::string marksMismatch(const QImage& image, const QImage& bare, const std::vector<Mark>& marks) {
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        const auto mark =
            std::find_if(marks.begin(), marks.end(), [key](const Mark& m) { return m.key == key; });
        const QPoint centre = markOf(key);
        if (mark != marks.end()) {
            if (auto mismatch = discMismatch(image, centre, mark->colour); !mismatch.empty()) {
                return "key " + std::to_string(key) + ": " + mismatch;
            }
        } else if (image.pixel(centre) != bare.pixel(centre)) {
            return "key " + std::to_string(key) + " is marked " +
                   describe(image.pixel(centre)).toStdString();
        }
    }
    if (auto legend = discMismatch(image, {550, 370}, Red); !legend.empty()) {
        return "root legend: " + legend;
    }
    if (auto legend = discMismatch(image, {550, 408}, Green); !legend.empty()) {
        return "seventh legend: " + legend;
    }
    return {};
}

// The inside of a sunken answer field: its border left out.
QRect insideOf(const QRect& field) {
    return field.adjusted(3, 3, -3, -3);
}

int pixelsNotOf(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixel(x, y) != colour ? 1 : 0;
        }
    }
    return count;
}

// The notes field is 200 wide until the first control event re-creates it 240 wide.
const QRect NotesFieldAtStart{250, 240, 200, 80};
const QRect NotesField{250, 240, 240, 80};

// Empty when both answer fields show text (shown) or both are bare coloured boxes (!shown).
std::string answerMismatch(const QImage& image, bool shown, const QRect& notesField = NotesField) {
    for (const auto& [name, field] :
         {std::pair{"name field", NameField}, std::pair{"notes field", notesField}}) {
        const int ink = pixelsNotOf(image, insideOf(field), AnswerBackground);
        if (shown && ink < 40) {
            return std::string(name) + " shows no text";
        }
        if (!shown && ink != 0) {
            return std::string(name) + " is not empty (" + std::to_string(ink) + " pixels)";
        }
    }
    return {};
}

// The controls and the answer fields: everything above the keyboard picture.
QImage controlsOf(const QImage& client) {
    return client.copy(0, 0, 710, 330);
}

void saveForDocs(const QImage& image, const char* name) {
    const QString path = QDir(KLANGLUPE_DOCS_DIR).filePath(name);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<XSession>();
        ASSERT_TRUE(session_->isReady()) << session_->failure().toStdString();
        tool_ = std::make_unique<ToolWindow>(*session_, KLANGLUPE_BINARY);
        ASSERT_EQ(tool_->waitForWindow().toStdString(), "");
        tool_->parkPointer();
        // Started: the legend is drawn and the fields are empty coloured boxes.
        bare_ = tool_->waitForClient([](const QImage& image) {
            return discMismatch(image, {550, 370}, Red).empty() &&
                   discMismatch(image, {550, 408}, Green).empty() &&
                   answerMismatch(image, false, NotesFieldAtStart).empty();
        });
        ASSERT_FALSE(bare_.isNull());
        ASSERT_EQ(marksMismatch(bare_, bare_, {}), "") << "no legend after start-up";
    }

    void TearDown() override {
        tool_.reset();
        session_.reset(); // stops the program, the window manager and the server
    }

    // Clicks a control, then waits until the picture shows the marks and the fields the answer.
    void clickAndExpect(int control, const std::vector<Mark>& marks, const std::string& step) {
        tool_->click(pointToClick(control));
        expectScreen(marks, step);
    }

    QImage expectScreen(const std::vector<Mark>& marks, const std::string& step) {
        const bool shown = !marks.empty();
        tool_->parkPointer();
        const QImage image = tool_->waitForClient([&](const QImage& shot) {
            return marksMismatch(shot, bare_, marks).empty() && answerMismatch(shot, shown).empty();
        });
        EXPECT_EQ(marksMismatch(image, bare_, marks), "") << step;
        EXPECT_EQ(answerMismatch(image, shown), "") << step;
        return image;
    }

    std::unique_ptr<XSession> session_;
    std::unique_ptr<ToolWindow> tool_;
    QImage bare_; // the client area right after start-up
};

const std::vector<Mark> CMajor{{1, Red}, {5, Blue}, {8, Blue}};
const std::vector<Mark> G7{{8, Red}, {12, Blue}, {15, Blue}, {18, Green}};

TEST_F(EndToEnd, StartsWithTitleClientSizeLegendAndEmptyAnswer) {
    EXPECT_EQ(tool_->title(), "KLANGLUPE");
    const auto client = tool_->clientRect();
    ASSERT_TRUE(client.has_value());
    EXPECT_EQ(client->size(), QSize(710, 500));
    EXPECT_EQ(marksMismatch(bare_, bare_, {}), "");
    EXPECT_EQ(answerMismatch(bare_, false, NotesFieldAtStart), "");
    // The notes field is 200 wide until the first control event.
    EXPECT_EQ(bare_.pixel(470, 280), bare_.pixel(700, 280));
    EXPECT_NE(bare_.pixel(470, 280), AnswerBackground);

    const auto frame = tool_->frameRect();
    ASSERT_TRUE(frame.has_value());
    saveForDocs(session_->screenshot().copy(*frame), "screenshot.png");
}

TEST_F(EndToEnd, AnswersG7InRootPosition) {
    clickAndExpect(9, {}, "G");
    clickAndExpect(19, {}, "Sept");
    clickAndExpect(13, G7, "Grundakkord");
    const auto frame = tool_->frameRect();
    ASSERT_TRUE(frame.has_value());
    saveForDocs(session_->screenshot().copy(*frame), "screenshot-g7.png");
}

struct Click {
    const char* what;
    int control;
    std::vector<Mark> marks; // after the click; empty: no answer
};

TEST_F(EndToEnd, ClickSequenceShowsTheMarksOfEachAnswer) {
    const std::vector<Click> sequence{
        {"Grundakkord right after start-up: C major", 13, CMajor},
        {"1.Umkehrung: the root moves to c'", 14, {{13, Red}, {5, Blue}, {8, Blue}}},
        {"the pressed C again empties the answer", 5, {}},
        {"Grundakkord again", 13, CMajor},
        {"the picture empties the answer", 24, {}},
        {"G", 9, {}},
        {"Sept", 19, {}},
        {"Grundakkord: G7", 13, G7},
        {"maj7 empties the answer", 18, {}},
        {"Grundakkord: Gmaj7, the seventh on fis'",
         13,
         {{8, Red}, {12, Blue}, {15, Blue}, {19, Green}}},
        {"3.Umkehrung: the seventh lowered into the bass",
         16,
         {{7, Green}, {8, Red}, {12, Blue}, {15, Blue}}},
        {"Sept unticked", 19, {}},
        {"Fis/Ges", 3, {}},
        {"Grundakkord: Fis major on the black keys", 13, {{7, Red}, {11, Blue}, {14, Blue}}},
        {"Grundakkord twice: the same answer again", 13, {{7, Red}, {11, Blue}, {14, Blue}}},
        {"Moll empties the answer", 20, {}},
        {"Grundakkord: fis minor", 13, {{7, Red}, {10, Blue}, {14, Blue}}},
    };
    for (const Click& click : sequence) {
        clickAndExpect(click.control, click.marks, click.what);
    }
}

// The window manager takes each click on the window (for its click-to-focus) and passes it on
// when it gets round to it; the server queues the release until then. A click must count all
// the same, however late the window manager is.
TEST_F(EndToEnd, ClickCountsWhenTheWindowManagerPassesItOnLate) {
    session_->holdWindowManager(true);
    std::thread release([this] {
        // Held for a while once the click is in its hands, then let go.
        for (int i = 0; i < 1000 && !pointerIsHeld(session_->display()); ++i) {
            QThread::msleep(10);
        }
        QThread::msleep(1000);
        session_->holdWindowManager(false);
    });
    tool_->click(pointToClick(13));
    tool_->parkPointer();
    release.join();
    expectScreen(CMajor, "Grundakkord, passed on late");
}

TEST_F(EndToEnd, KeyboardAloneTabsToGrundakkordAndPressesIt) {
    // No control has the focus at first; the first Tab takes it to the first note button, and
    // twelve note buttons come before "Grundakkord".
    for (int i = 0; i < 13; ++i) {
        tool_->key("Tab");
    }
    tool_->key("space");
    expectScreen(CMajor, "Space on Grundakkord");
}

const std::vector<Mark> CisMajor{{2, Red}, {6, Blue}, {9, Blue}};
const std::vector<Mark> CMinor{{1, Red}, {4, Blue}, {8, Blue}};
const std::vector<Mark> C7{{1, Red}, {5, Blue}, {8, Blue}, {11, Green}};

// Where "Cis/Des" is: the first control in the Tab order.
const QRect CisDesButton{75, 30, 75, 70};

// The first keys after start-up, then a click on "Grundakkord": what they reached shows in
// the chord. No control has the focus until the user moves it there.
struct FirstKeys {
    const char* name;
    QStringList keys;
    std::vector<Mark> chord;
    bool cisDesAsAtStart; // neither pressed nor focused, so it looks as right after start-up
};

void PrintTo(const FirstKeys& row, std::ostream* out) {
    *out << row.name;
}

class FocusAtStartUp : public EndToEnd, public ::testing::WithParamInterface<FirstKeys> {};

TEST_P(FocusAtStartUp, ReachesTheControlTheKeysLeadTo) {
    for (const QString& keys : GetParam().keys) {
        tool_->key(keys);
    }
    tool_->click(pointToClick(13));
    const QImage image = expectScreen(GetParam().chord, "Grundakkord");
    if (GetParam().cisDesAsAtStart) {
        // Had the focus been on "Cis/Des" at start-up, its focus rectangle would have shown.
        EXPECT_TRUE(image.copy(CisDesButton) == bare_.copy(CisDesButton));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, FocusAtStartUp,
    ::testing::Values(FirstKeys{"SpacePressesNothing", {"space"}, CMajor, true},
                      FirstKeys{"FirstTabFocusesCisDes", {"Tab", "space"}, CisMajor, false},
                      // The last enabled control in the Tab order is "Moll".
                      FirstKeys{"FirstShiftTabFocusesTheLastEnabledControl",
                                {"shift+Tab", "space"},
                                CMinor,
                                true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EndToEnd, DownOnTheFocusedOptionChangesNothing) {
    clickAndExpect(19, {}, "Sept");
    clickAndExpect(17, {}, "7, which takes the focus with the click");
    const QImage before = controlsOf(tool_->clientImage());
    tool_->key("Down");
    // Space clicks the control that has the focus: still "7", with "maj7" not selected.
    tool_->key("space");
    tool_->parkPointer();
    const QImage after =
        tool_->waitForClient([&](const QImage& image) { return controlsOf(image) == before; });
    EXPECT_TRUE(controlsOf(after) == before) << "the controls changed";
    clickAndExpect(13, C7, "Grundakkord: C7, not Cmaj7");
}

TEST_F(EndToEnd, NoKeyboardMappingChangeReachesTheClientsDuringATest) {
    XWatch watch(session_->display());
    ASSERT_TRUE(watch.isConnected());
    tool_->key("Tab");
    tool_->key("space");
    clickAndExpect(13, CisMajor, "Grundakkord after Tab and Space");
    EXPECT_EQ(watch.keyboardMappingChanges(), 0);
}

TEST_F(EndToEnd, WindowDestroyedByAnotherProgramEndsTheToolWithExitCodeZero) {
    ASSERT_TRUE(tool_->windowCommand("windowclose"));
    const auto exitCode = tool_->waitForExit(2000);
    ASSERT_TRUE(exitCode.has_value()) << "still running or crashed";
    EXPECT_EQ(*exitCode, 0);
}

TEST_F(EndToEnd, XServerGoingAwayEndsTheProcess) {
    session_->stopServer();
    const auto exitCode = tool_->waitForExit(5000);
    ASSERT_FALSE(tool_->isRunning());
    ASSERT_TRUE(exitCode.has_value()) << "crashed";
    EXPECT_NE(*exitCode, 0);
}

// The outer frame, placed by the window manager, on screens large and small.
class Placement : public ::testing::TestWithParam<QSize> {};

TEST_P(Placement, OuterFrameStandsWhereTheCentringRulePutsIt) {
    const QSize screen = GetParam();
    XSession session(screen);
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    ToolWindow tool(session, KLANGLUPE_BINARY);
    ASSERT_EQ(tool.waitForWindow().toStdString(), "");
    const auto client = tool.clientRect();
    const auto frame = tool.frameRect();
    ASSERT_TRUE(client.has_value() && frame.has_value());
    EXPECT_EQ(client->size(), QSize(710, 500));
    EXPECT_NE(frame->size(), client->size()) << "no frame";
    // The outer size limited to the screen's; then half the room left on each axis.
    const QSize limited = frame->size().boundedTo(screen);
    const QPoint expected((screen.width() - limited.width()) / 2,
                          (screen.height() - limited.height()) / 2);
    EXPECT_EQ(frame->topLeft(), expected);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, Placement,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(640, 480)),
                         [](const auto& row) {
                             return "Screen" + std::to_string(row.param.width()) + "x" +
                                    std::to_string(row.param.height());
                         });

// What the window manager does to the window, as the user asks it to.
struct WindowOperation {
    const char* name;
    std::function<void(ToolWindow&)> apply;
};

void PrintTo(const WindowOperation& row, std::ostream* out) {
    *out << row.name;
}

class WindowOperations : public EndToEnd, public ::testing::WithParamInterface<WindowOperation> {};

TEST_P(WindowOperations, ChangeNoControlStateAndKeepTheAnswer) {
    clickAndExpect(9, {}, "G");
    clickAndExpect(19, {}, "Sept");
    clickAndExpect(13, G7, "Grundakkord");
    const QImage before = controlsOf(tool_->clientImage());

    GetParam().apply(*tool_);
    tool_->parkPointer();
    const QImage after =
        tool_->waitForClient([&](const QImage& image) { return controlsOf(image) == before; });
    EXPECT_TRUE(controlsOf(after) == before) << "controls or answer texts changed";

    // The states kept: G, "Sept" and "7" still make the first inversion of G7.
    clickAndExpect(14, {{20, Red}, {12, Blue}, {15, Blue}, {18, Green}}, "1.Umkehrung");
}

// Waits until the program has taken in everything the window system told it so far: it answers
// a ping in its event loop, and the second answer comes once what arrived before the first has
// been handled too.
void waitForTheProgram(const ToolWindow& tool) {
    XWatch watch(tool.session().display());
    const std::uint32_t window = tool.windowId().toUInt();
    for (int ping = 0; ping < 2; ++ping) {
        EXPECT_TRUE(watch.pingAnswered(window, 10000)) << "the program does not answer";
    }
}

// Waits until the window manager has given the window's frame the place or size `done` asks
// for, then until the program has taken that in.
void waitForTheFrame(const ToolWindow& tool, const std::function<bool(QRect)>& done) {
    QElapsedTimer clock;
    clock.start();
    std::optional<QRect> frame = tool.frameRect();
    while (!(frame && done(*frame)) && clock.elapsed() < 10000) {
        QThread::msleep(20);
        frame = tool.frameRect();
    }
    EXPECT_TRUE(frame && done(*frame)) << "the window manager did not do it";
    waitForTheProgram(tool);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, WindowOperations,
    ::testing::Values(
        WindowOperation{"Move",
                        [](ToolWindow& tool) {
                            // Until the window manager has moved it, its old place is the
                            // one that clicks go to.
                            const QRect before = tool.frameRect().value_or(QRect());
                            tool.windowCommand("windowmove", {"--sync", "40", "60"});
                            waitForTheFrame(tool, [&](QRect frame) {
                                return frame.topLeft() != before.topLeft();
                            });
                        }},
        WindowOperation{
            "ResizeLargerAndSmaller",
            [](ToolWindow& tool) {
                for (const QSize size : {QSize(900, 700), QSize(600, 400), QSize(710, 500)}) {
                    const QRect before = tool.frameRect().value_or(QRect());
                    tool.windowCommand("windowsize", {"--sync", QString::number(size.width()),
                                                      QString::number(size.height())});
                    waitForTheFrame(tool,
                                    [&](QRect frame) { return frame.size() != before.size(); });
                }
            }},
        WindowOperation{"MinimiseAndRestore",
                        [](ToolWindow& tool) {
                            tool.windowCommand("windowminimize", {"--sync"});
                            waitForTheProgram(tool);
                            tool.windowCommand("windowactivate", {"--sync"});
                            waitForTheProgram(tool);
                        }},
        WindowOperation{"MaximiseAndRestore",
                        [](ToolWindow& tool) {
                            // A double click on the title bar toggles maximisation.
                            const QRect normal = tool.frameRect().value_or(QRect());
                            for (const bool maximised : {true, false}) {
                                const auto frame = tool.frameRect();
                                if (frame) {
                                    tool.clickScreen({frame->center().x(), frame->top() + 8}, 2);
                                }
                                waitForTheFrame(tool, [&](QRect now) {
                                    return (now.size() == normal.size()) != maximised;
                                });
                            }
                        }}),
    test::RowName{});

// The ways the user asks the window manager to close the window.
struct CloseRequest {
    const char* name;
    std::function<void(ToolWindow&)> send;
};

struct CloseCase {
    CloseRequest request;
    bool withAnswer;
};

std::string nameOf(const CloseCase& row) {
    return std::string(row.request.name) + (row.withAnswer ? "WithAnswer" : "WithoutAnswer");
}

void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << nameOf(row);
}

class CloseRequests : public EndToEnd, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequests, EndTheProcessWithExitCodeZeroWithinTwoSeconds) {
    if (GetParam().withAnswer) {
        clickAndExpect(13, CMajor, "Grundakkord");
    }
    GetParam().request.send(*tool_);
    const auto exitCode = tool_->waitForExit(2000);
    ASSERT_TRUE(exitCode.has_value()) << "still running or crashed";
    EXPECT_EQ(*exitCode, 0);
}

const std::array<CloseRequest, 3> closeRequests{{
    {"AltF4", [](ToolWindow& tool) { tool.key("alt+F4"); }},
    {"CloseBox",
     [](ToolWindow& tool) {
         // The frame's buttons end at its top-right corner; the close box is the last one.
         if (const auto frame = tool.frameRect()) {
             tool.clickScreen({frame->right() - 11, frame->top() + 10});
         }
     }},
    {"SystemMenuClose",
     [](ToolWindow& tool) {
         // The window menu opens on Alt+Space; "Close" is its last entry. Keys go to the menu
         // only once it is mapped.
         XWatch watch(tool.session().display());
         tool.key("alt+space");
         EXPECT_TRUE(watch.waitForMappedWindowOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU", 10000))
             << "no window menu";
         tool.key("Up");
         tool.key("Return");
     }},
}};

std::vector<CloseCase> closeCases() {
    std::vector<CloseCase> cases;
    for (const CloseRequest& request : closeRequests) {
        cases.push_back({request, false});
        cases.push_back({request, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, CloseRequests, ::testing::ValuesIn(closeCases()),
                         [](const auto& row) { return nameOf(row.param); });

} // namespace
} // namespace klanglupe::e2e
