// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded, reproducible run of random user actions on the started tool: clicks of either
// button and double clicks anywhere in the window (disabled controls, frames, fields and empty
// areas included), drags on the picture, Tab, Shift+Tab and Space, resizing, minimising,
// maximising and restoring. After every action the controls must be consistent and the answer
// must be exactly what the last control event asks for.
//
// KLANGLUPE_ROBUSTNESS_ACTIONS sets the number of actions (3000 by default), and
// KLANGLUPE_ROBUSTNESS_SEED the seed; a failure names both and the action that broke the rule.

#include "chord/chordbuilder.h"
#include "chord/chordselection.h"
#include "controls/gadgetnumber.h"
#include "controls/readchordselection.h"
#include "keyboard/chordmarking.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/controlrules.h"

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

constexpr int ClientWidth = 710;
constexpr int ClientHeight = 500;
constexpr QRect PictureArea{0, 330, 500, 160};

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : fallback;
}

enum class Kind {
    LeftClick,
    RightClick,
    DoubleClick,
    Drag,
    Tab,
    ShiftTab,
    Space,
    Resize,
    Minimise,
    Maximise,
    Restore,
};

struct Action {
    Kind kind;
    QPoint from{};
    QPoint to{};
    QSize size{};
};

std::string describe(const Action& action) {
    const auto point = [](QPoint p) {
        return QString("(%1, %2)").arg(p.x()).arg(p.y()).toStdString();
    };
    switch (action.kind) {
    case Kind::LeftClick:
        return "left click at " + point(action.from);
    case Kind::RightClick:
        return "right click at " + point(action.from);
    case Kind::DoubleClick:
        return "double click at " + point(action.from);
    case Kind::Drag:
        return "drag from " + point(action.from) + " to " + point(action.to);
    case Kind::Tab:
        return "Tab";
    case Kind::ShiftTab:
        return "Shift+Tab";
    case Kind::Space:
        return "Space";
    case Kind::Resize:
        return "resize to " + std::to_string(action.size.width()) + " x " +
               std::to_string(action.size.height());
    case Kind::Minimise:
        return "minimise";
    case Kind::Maximise:
        return "maximise";
    case Kind::Restore:
        return "restore";
    }
    return "?";
}

// Draws actions the way a restless user gives them: mostly clicks, half of them on some
// control's area (whatever it is and whether it is enabled), half anywhere in the window.
class ActionSource {
public:
    explicit ActionSource(unsigned long seed) : random_(seed) {}

    Action next(const platform::Window& window) {
        const QWidget& top = *window.widget();
        if (top.isMinimized()) {
            return {pick(2) == 0 ? Kind::Restore : Kind::Maximise};
        }
        // Weights of the kinds, in the order of Kind.
        static const std::vector<int> weights{30, 10, 8, 6, 6, 4, 10, 2, 1, 1, 2};
        std::discrete_distribution<int> kinds(weights.begin(), weights.end());
        const auto kind = static_cast<Kind>(kinds(random_));
        switch (kind) {
        case Kind::LeftClick:
        case Kind::RightClick:
        case Kind::DoubleClick:
            return {kind, pointIn(window)};
        case Kind::Drag:
            return {kind, pointIn(PictureArea), pointIn(QRect(0, 0, top.width(), top.height()))};
        case Kind::Resize:
            return {kind, {}, {}, QSize(200 + pick(800), 150 + pick(650))};
        default:
            return {kind};
        }
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    QPoint pointIn(const QRect& area) {
        return {area.left() + pick(area.width()), area.top() + pick(area.height())};
    }

    QPoint pointIn(const platform::Window& window) {
        const QRect client(0, 0, window.widget()->width(), window.widget()->height());
        QRect area = client;
        if (pick(2) == 0) {
            if (const QWidget* control = window.control(1 + pick(gadget::LastGadget))) {
                area = control->geometry() & client;
            }
        }
        return area.isEmpty() ? QPoint(0, 0) : pointIn(area);
    }

    std::mt19937 random_;
};

void perform(platform::Window& window, const Action& action) {
    QWidget& top = *window.widget();
    QWindow* handle = top.windowHandle();
    switch (action.kind) {
    case Kind::LeftClick:
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, action.from);
        break;
    case Kind::RightClick:
        QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, action.from);
        break;
    case Kind::DoubleClick:
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, action.from);
        break;
    case Kind::Drag:
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, action.from);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(handle, action.from + (action.to - action.from) * step / 4);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, action.to);
        break;
    case Kind::Tab:
        QTest::keyClick(handle, Qt::Key_Tab);
        break;
    case Kind::ShiftTab:
        QTest::keyClick(handle, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Kind::Space:
        QTest::keyClick(handle, Qt::Key_Space);
        break;
    case Kind::Resize:
        top.resize(action.size);
        break;
    case Kind::Minimise:
        top.showMinimized();
        break;
    case Kind::Maximise:
        top.showMaximized();
        break;
    case Kind::Restore:
        top.showNormal();
        break;
    }
    QCoreApplication::processEvents();
    test::deleteRetiredWidgets();
}

// The answer the last control event asks for: none unless it was an inversion click.
std::optional<ChordResult> expectedAnswer(const MainWindowState& tool,
                                          std::optional<int> lastEvent) {
    if (!lastEvent || *lastEvent < gadget::RootPositionButton ||
        *lastEvent > gadget::ThirdInversionButton) {
        return std::nullopt;
    }
    const platform::Window& window = *tool.window;
    return buildChord(
        readChordSelection([&window](int number) { return window.state(number); }, *lastEvent),
        tool.keyTable);
}

// Empty when every rule holds, else the first one broken.
std::string brokenRule(const MainWindowState& tool, std::optional<int> lastEvent) {
    const platform::Window& window = *tool.window;
    int pressed = 0;
    for (int n = gadget::FirstNoteButton; n <= gadget::LastNoteButton; ++n) {
        pressed += window.state(n);
    }
    if (pressed != 1 || window.state(tool.pressedNoteButton) != 1) {
        return std::to_string(pressed) + " note buttons pressed, PressedNoteButton " +
               std::to_string(tool.pressedNoteButton);
    }
    const bool sept = window.state(gadget::SeventhCheckBox) == 1;
    for (const int n :
         {gadget::ThirdInversionButton, gadget::MinorSeventhOption, gadget::MajorSeventhOption}) {
        if (window.control(n)->isEnabled() != sept) {
            return "control " + std::to_string(n) + (sept ? " disabled" : " enabled") +
                   " while Sept is " + (sept ? "ticked" : "unticked");
        }
    }
    if (window.state(gadget::MinorSeventhOption) + window.state(gadget::MajorSeventhOption) != 1) {
        return "not exactly one of 7 and maj7 selected";
    }

    const auto answer = expectedAnswer(tool, lastEvent);
    const std::string name = answer ? answer->nameText : "";
    const std::string notes = answer ? answer->notesText : "";
    if (test::fieldText(tool, gadget::NameField) != name ||
        test::fieldText(tool, gadget::NotesField) != notes) {
        return "fields show '" + test::fieldText(tool, gadget::NameField) + "' and '" +
               test::fieldText(tool, gadget::NotesField) + "', not '" + name + "' and '" + notes +
               "'";
    }
    // The marks and the legend can be seen only while the whole client area is.
    const QWidget& top = *window.widget();
    if (top.width() < ClientWidth || top.height() < ClientHeight) {
        return {};
    }
    std::vector<test::Mark> marks;
    if (answer) {
        marks = {
            {answer->rootKey, MarkRed}, {answer->thirdKey, MarkBlue}, {answer->fifthKey, MarkBlue}};
        if (answer->hasSeventh) {
            marks.push_back({answer->seventhKey, SeventhGreen});
        }
    }
    if (auto mismatch = test::marksMismatch(test::grabClient(window), tool.keyTable, marks);
        !mismatch.empty()) {
        return "marks: " + mismatch;
    }
    return {};
}

using Robustness = test::StartedTool;

TEST_F(Robustness, EveryRuleHoldsAfterEachRandomUserAction) {
    const unsigned long actions = fromEnvironment("KLANGLUPE_ROBUSTNESS_ACTIONS", 3000);
    const unsigned long seed = fromEnvironment("KLANGLUPE_ROBUSTNESS_SEED", 20261220);
    platform::Window& window = *tool->window;
    std::optional<int> lastEvent;
    unsigned long events = 0;
    window.setControlEventHandler([this, &lastEvent, &events](int n) {
        lastEvent = n;
        ++events;
        handleControlEvent(*tool, n);
    });

    ActionSource source(seed);
    for (unsigned long i = 1; i <= actions; ++i) {
        const Action action = source.next(window);
        perform(window, action);
        const std::string broken = brokenRule(*tool, lastEvent);
        ASSERT_EQ(broken, "") << "after action " << i << " of seed " << seed << ": "
                              << describe(action);
    }
    // A run that raised hardly any events would prove little.
    EXPECT_GT(events, actions / 5);
}

} // namespace
} // namespace klanglupe
