// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/keypresses.h"

#include "ui/platform/windowkeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe::platform {
namespace {

// One key event as the window system hands it over: Qt marks as repeats both a held key's
// repeats and a release followed within 10 ms by a new press.
struct KeyEvent {
    bool press;
    bool autoRepeat;
    std::uint64_t timeMs;
};

constexpr KeyEvent press(std::uint64_t t) {
    return {true, false, t};
}
constexpr KeyEvent release(std::uint64_t t) {
    return {false, false, t};
}
// The release and the press Qt makes of what it takes for a repeat, both at the release's time.
std::vector<KeyEvent> repeatPair(std::uint64_t t) {
    return {{false, true, t}, {true, true, t}};
}

struct PressRow {
    std::string name;
    std::vector<KeyEvent> events;
    int counted; // presses that act
    friend void PrintTo(const PressRow& row, std::ostream* os) { *os << row.name; }
};

std::vector<KeyEvent> joined(std::initializer_list<std::vector<KeyEvent>> parts) {
    std::vector<KeyEvent> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class KeyPressesTest : public ::testing::TestWithParam<PressRow> {};

TEST_P(KeyPressesTest, CountsEveryPressAndNoRepeatOfAHeldKey) {
    KeyPresses presses;
    int counted = 0;
    for (const KeyEvent& event : GetParam().events) {
        if (!event.press) {
            presses.released(6, event.autoRepeat);
        } else if (presses.pressCounts(6, event.autoRepeat, event.timeMs)) {
            ++counted;
        }
    }
    EXPECT_EQ(counted, GetParam().counted);
}

const std::vector<PressRow> pressRows{
    {"OnePress", {press(100), release(180)}, 1},
    {"TwoPressesAtHumanSpeed", {press(100), release(180), press(300), release(380)}, 2},
    // xdotool key --delay 1 F6 F6: the second press 1 ms after the first release.
    {"TwoPresses1msApart", joined({{press(100)}, repeatPair(101), {release(102)}}), 2},
    {"FourPresses1msApart",
     joined({{press(100)}, repeatPair(101), repeatPair(102), repeatPair(103), {release(104)}}), 4},
    // Held for 1.5 s: repeats after a 660 ms delay, 25 a second; one press.
    {"HeldKeyRepeats",
     joined({{press(1000)},
             repeatPair(1660),
             repeatPair(1700),
             repeatPair(1740),
             repeatPair(1780),
             {release(2500)}}),
     1},
    {"HeldWithTheShortestDelay",
     joined({{press(1000)},
             repeatPair(1000 + KeyPresses::ShortestRepeatDelayMs),
             repeatPair(1060),
             {release(1100)}}),
     1},
    {"HeldThenPressedAgain",
     joined({{press(1000)},
             repeatPair(1660),
             repeatPair(1700),
             {release(1720)},
             {press(1900)},
             {release(1950)}}),
     2},
    // A repeat of a key that was pressed while another program had the keyboard.
    {"RepeatWithoutItsPress", joined({repeatPair(500), repeatPair(540), {release(560)}}), 0},
    // The window system's 32-bit millisecond clock wraps after 49 days.
    {"AcrossTheClocksWrap",
     joined({{press(0xFFFF'FFFFULL)}, repeatPair(0x1'0000'0000ULL), {release(0x1'0000'0001ULL)}}),
     2},
};

INSTANTIATE_TEST_SUITE_P(Presses, KeyPressesTest, ::testing::ValuesIn(pressRows),
                         [](const auto& row) { return row.param.name; });

TEST(KeyPresses, NumbersOutsideTheFunctionKeysNeverCount) {
    KeyPresses presses;
    for (const int number : {0, -1, 13, 1000}) {
        EXPECT_FALSE(presses.pressCounts(number, false, 10)) << number;
        presses.released(number, false); // and change nothing
    }
    EXPECT_TRUE(presses.pressCounts(12, false, 10));
    EXPECT_TRUE(presses.pressCounts(1, false, 10)) << "each key on its own";
}

// A window with a control that takes every key it can.
struct KeyedWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);

    KeyedWindow() {
        new QVBoxLayout(&window);
        window.layout()->addWidget(field);
    }
};

// The tool's keys are taken in the windows watched, from whatever has the focus there, and in
// no other window; keys that are not the tool's still reach the control.
TEST(WindowKeys, TakeTheToolsKeysOnlyInTheWindowsWatched) {
    std::vector<int> taken;
    WindowKeys keys([](int number) { return number == 6 || number == 9; },
                    [&taken](int number) { taken.push_back(number); });
    KeyedWindow watched;
    KeyedWindow other;
    keys.watch(watched.window);
    for (QLineEdit* field : {watched.field, other.field}) {
        QTest::keyClick(field, Qt::Key_F6);
        QTest::keyClick(field, Qt::Key_F9);
        QTest::keyClick(field, Qt::Key_F2);                  // not one of the tool's
        QTest::keyClick(field, Qt::Key_F6, Qt::AltModifier); // the window system's
        QTest::keyClick(field, Qt::Key_A);
    }
    EXPECT_EQ(taken, (std::vector<int>{6, 9}));
    EXPECT_EQ(watched.field->text(), QStringLiteral("a"));
    EXPECT_EQ(other.field->text(), QStringLiteral("a"));
}

TEST(WindowKeys, AWindowGoneIsWatchedNoMore) {
    int taken = 0;
    WindowKeys keys([](int) { return true; }, [&taken](int) { ++taken; });
    auto window = std::make_unique<KeyedWindow>();
    keys.watch(window->window);
    window.reset();
    KeyedWindow later; // may stand where the first one stood
    QTest::keyClick(later.field, Qt::Key_F6);
    EXPECT_EQ(taken, 0);
}

} // namespace
} // namespace klanglupe::platform
