// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/keytable.h"
#include "harness/clickpoint.h"
#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/platform/centredfield.h"
#include "ui/mainwindow/startup.h"
#include "ui/mainwindow/mainwindowstate.h"

#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace klanglupe::test {

// How the user raises a control event.
enum class Input {
    Click,      // left mouse button
    RightClick, // right mouse button
    Space,      // Space with the keyboard focus on the control
};

// Raises an event on control n as the user would, then lets Qt retire replaced widgets.
inline void raise(MainWindowState& tool, int n, Input input) {
    platform::Window& window = *tool.window;
    QWidget* control = window.control(n);
    ASSERT_NE(control, nullptr) << "control " << n;
    const QPoint point = harness::pointToClick(n, control->geometry());
    switch (input) {
    case Input::Click:
        clickAt(window, point);
        break;
    case Input::RightClick:
        clickAt(window, point, Qt::RightButton);
        break;
    case Input::Space:
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Space);
        break;
    }
    deleteRetiredWidgets();
}

// The text a centred field shows, with its line breaks as the carriage returns they came from.
inline std::string fieldText(const MainWindowState& tool, int n) {
    const auto* field = qobject_cast<const platform::CentredField*>(tool.window->control(n));
    if (field == nullptr) {
        return "<no centred field " + std::to_string(n) + ">";
    }
    return QString(field->text()).replace('\n', '\r').toStdString();
}

struct Mark {
    KeyIndex key;
    Rgb colour;
};

// Empty when the grabbed client area shows exactly these chord marks and the legend: each
// marked key has its disc (its centre and points 7 pixels out carry the colour), every other
// key looks as on the bare picture.
inline std::string marksMismatch(const QImage& client, const KeyTable& table,
                                 const std::vector<Mark>& marks) {
    static const Image bare = loadKeyboardPicture();
    auto discMismatch = [&](MarkPoint centre, Rgb colour) -> std::string {
        for (const QPoint offset :
             {QPoint(0, 0), QPoint(-7, 0), QPoint(7, 0), QPoint(0, -7), QPoint(0, 7)}) {
            const Rgb seen = colourAt(client, centre.x + offset.x(), centre.y + offset.y());
            if (!(seen == colour)) {
                // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal
                // followed by a temporary string.
                std::string point = "(";
                point += std::to_string(centre.x + offset.x());
                point += ", ";
                point += std::to_string(centre.y + offset.y());
                return point + ") is not the mark's colour";
            }
        }
        return {};
    };
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        const MarkPoint centre = keyPosition(table, key);
        const auto mark =
            std::find_if(marks.begin(), marks.end(), [key](const Mark& m) { return m.key == key; });
        if (mark != marks.end()) {
            if (auto mismatch = discMismatch(centre, mark->colour); !mismatch.empty()) {
                return "key " + std::to_string(key) + ": " + mismatch;
            }
        } else if (!(colourAt(client, centre.x, centre.y) ==
                     toRgb(bare.pixel(centre.x, centre.y - 330)))) {
            return "key " + std::to_string(key) + " is marked";
        }
    }
    if (auto legend = discMismatch(RootLegendCentre, MarkRed); !legend.empty()) {
        return "root legend: " + legend;
    }
    if (auto legend = discMismatch(SeventhLegendCentre, SeventhGreen); !legend.empty()) {
        return "seventh legend: " + legend;
    }
    return {};
}

// A tool just started, its events routed as the event loop routes them; shut down afterwards.
class StartedTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool = startTool();
        ASSERT_TRUE(tool->window->isOpen());
        routeEvents(*tool);
    }

    void TearDown() override {
        shutDownTool(*tool);
        deleteRetiredWidgets();
    }

    std::unique_ptr<MainWindowState> tool;
};

} // namespace klanglupe::test
