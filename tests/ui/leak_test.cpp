// SPDX-License-Identifier: GPL-3.0-or-later
// Re-creating the picture and the two answer fields on every control event must free the
// controls they replace: after many events the window holds as many widgets and objects as
// after start-up.

#include "controls/gadgetnumber.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"

#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::Input;

struct Round {
    std::string name;
    std::vector<int> controls;
    Input input;
};

void PrintTo(const Round& round, std::ostream* out) {
    *out << round.name;
}

class Leaks : public test::StartedTool, public ::testing::WithParamInterface<Round> {};

TEST_P(Leaks, ManyControlEventsLeaveTheWindowsChildrenAsAfterStartUp) {
    const QWidget& top = *tool->window->widget();
    const auto widgets = top.findChildren<QWidget*>().size();
    const auto objects = top.findChildren<QObject*>().size();
    for (int repeat = 0; repeat < 50; ++repeat) {
        for (const int n : GetParam().controls) {
            test::raise(*tool, n, GetParam().input);
        }
    }
    EXPECT_EQ(top.findChildren<QWidget*>().size(), widgets);
    EXPECT_EQ(top.findChildren<QObject*>().size(), objects);
}

INSTANTIATE_TEST_SUITE_P(
    Leaks, Leaks,
    ::testing::Values(
        // Every kind of control, each while enabled; "Moll" and "Sept" end unticked.
        Round{"EveryControlClicked",
              {9, 13, 20, 14, 19, 16, 18, 15, 17, 13, 24, 19, 3, 15, 20, 12, 14, 24, 5, 13},
              Input::Click},
        // The picture is replaced inside its own mouse handler.
        Round{"PictureRightClicked", {24, 13, 24}, Input::RightClick},
        Round{"SpaceOnFocusedControls", {13, 9, 14, 19, 16, 19}, Input::Space}),
    test::RowName{});

} // namespace
} // namespace klanglupe
