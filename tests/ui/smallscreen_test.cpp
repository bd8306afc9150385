// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/keys/keyswindow.h"
#include "ui/practicewindow/practicewindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// These tests run on one screen of 1024 x 768 device pixels at the scale this build names (set
// before main() makes the application): at 1.5 the windows have 683 x 512 logical pixels.
namespace klanglupe {
namespace {

[[maybe_unused]] const bool ScreenSet = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KLANGLUPE_SMALL_SCREEN_CONFIG);
    qputenv("QT_SCALE_FACTOR", KLANGLUPE_SMALL_SCREEN_SCALE);
    return true;
}();

struct WindowRow {
    std::string name;
    std::function<std::unique_ptr<QWidget>()> make;
    friend void PrintTo(const WindowRow& row, std::ostream* os) { *os << row.name; }
};

const std::vector<WindowRow> windowRows{
    {"Dictionary", [] { return std::make_unique<DictionaryWindow>(DictionaryServices{}); }},
    {"Keys", [] { return std::make_unique<KeysWindow>(KeysServices{}); }},
    {"Help", [] { return std::make_unique<HelpWindow>(); }},
    {"Settings", [] { return std::make_unique<SettingsDialog>(); }},
    // Without settings, as it opens on its choice page.
    {"Practice",
     [] {
         static const KeyTable table = loadKeyTable();
         return std::make_unique<PracticeWindow>(
             PracticeServices{&table, test::keyboardQImage(), nullptr, {}}, 1);
     }},
};

bool isControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QTabBar*>(&widget) != nullptr ||
           (qobject_cast<const QAbstractSlider*>(&widget) != nullptr &&
            qobject_cast<const QScrollBar*>(&widget) == nullptr);
}

// The scroll area that holds the widget, if any.
QScrollArea* scrollAreaAround(QWidget& widget) {
    for (QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up); area != nullptr) {
            return area;
        }
    }
    return nullptr;
}

QRect rectIn(const QWidget& widget, const QWidget& ancestor) {
    return {widget.mapTo(&ancestor, QPoint(0, 0)), widget.size()};
}

// Scrolls as a user does until the whole control shows, or its start where it is larger than the
// view. (The area's own ensureWidgetVisible shows only a field's cursor or a list's current row.)
void scrollToShow(QScrollArea& area, const QWidget& control) {
    const QRect place = rectIn(control, *area.widget());
    const QSize room = area.viewport()->size();
    const auto scroll = [](QScrollBar& bar, int start, int end, int length) {
        bar.setValue(std::min(start, std::max(0, end - length)));
    };
    scroll(*area.horizontalScrollBar(), place.left(), place.left() + place.width(), room.width());
    scroll(*area.verticalScrollBar(), place.top(), place.top() + place.height(), room.height());
    QCoreApplication::processEvents();
}

class SmallScreenTest : public ::testing::TestWithParam<WindowRow> {};

// The window opens inside the screen's free area, frame and all, and every control it shows can be
// reached there: it stands whole in the window or is scrolled into view in the window's scroll
// area.
TEST_P(SmallScreenTest, TheWindowFitsTheFreeAreaAndEveryControlCanBeReached) {
    const std::unique_ptr<QWidget> window = GetParam().make();
    ASSERT_TRUE(test::showActive(*window));
    QCoreApplication::processEvents();
    const QRect free = window->screen()->availableGeometry();
    ASSERT_EQ(free.width(), qRound(1024 / qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()));
    EXPECT_TRUE(free.contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().width() << " x " << window->frameGeometry().height()
        << " at " << window->frameGeometry().x() << ", " << window->frameGeometry().y() << " on "
        << free.width() << " x " << free.height();
    for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
            << "a narrow window stacks its columns, to scroll up and down only";
    }
    int controls = 0;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!isControl(*control) || !control->isVisibleTo(window.get())) {
            continue;
        }
        ++controls;
        const std::string what = control->metaObject()->className() + std::string(" ") +
                                 control->accessibleName().toStdString();
        if (QScrollArea* area = scrollAreaAround(*control);
            area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(control)) {
            scrollToShow(*area, *control);
            QCoreApplication::processEvents();
            const QRect shown = rectIn(*control, *area->viewport());
            const QRect room = area->viewport()->rect();
            // A control larger than the view shows its start; any other whole.
            EXPECT_TRUE(room.contains(shown) ||
                        (room.contains(shown.topLeft()) &&
                         (shown.width() > room.width() || shown.height() > room.height())))
                << what << " at " << shown.x() << ", " << shown.y() << " size " << shown.width()
                << " x " << shown.height() << " in " << room.width() << " x " << room.height();
            EXPECT_TRUE(window->rect().contains(rectIn(*area, *window))) << what;
        } else {
            EXPECT_TRUE(window->rect().contains(rectIn(*control, *window))) << what;
        }
    }
    EXPECT_GT(controls, 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, SmallScreenTest, ::testing::ValuesIn(windowRows),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe
