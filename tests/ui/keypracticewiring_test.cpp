// SPDX-License-Identifier: GPL-3.0-or-later
// The key practice in the started tool: opened by F11 and by --key-practice, a cadence's chords
// played through a named pipe from a thread of their own with a hand's timing, the pedal holding
// the bass; each chord judged once the keys and the pedal are up, the main window left as it was.

#include "tests/ui/featuretool.h"
#include "tests/ui/featuretestsupport.h"

#include "controls/gadgetnumber.h"
#include "ui/keypractice/keypracticewindow.h"
#include "ui/keys/keyswindow.h"
#include "ui/options/toolkeys.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

struct Timed {
    int afterMs;
    std::vector<std::uint8_t> bytes;
};

Timed key(int note, bool down, int afterMs) {
    return {afterMs,
            {static_cast<std::uint8_t>(down ? 0x90 : 0x80), static_cast<std::uint8_t>(note),
             static_cast<std::uint8_t>(down ? 90 : 0)}};
}

Timed pedal(bool down, int afterMs) {
    return {afterMs, {0xB0, 64, static_cast<std::uint8_t>(down ? 127 : 0)}};
}

class KeyPracticeWiring : public test::ToolWithMidiPipe {
protected:
    void play(const std::vector<Timed>& messages) { playTimed(messages); }
};

TEST_F(KeyPracticeWiring, F11OpensTheWindowOnce) {
    start();
    EXPECT_EQ(features->keyPracticeWindow(), nullptr) << "made before it was asked for";
    const ToolKey* f11 = toolKeyOfFunctionKey(11);
    ASSERT_NE(f11, nullptr);
    features->act(f11->action);
    KeyPracticeWindow* window = features->keyPracticeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    features->act(f11->action);
    EXPECT_EQ(features->keyPracticeWindow(), window);
}

// The window "Tonarten" has a button that opens it.
TEST_F(KeyPracticeWiring, TheKeysWindowsButtonOpensIt) {
    start();
    features->open(FeatureWindow::Keys);
    ASSERT_NE(features->keysWindow(), nullptr);
    QPushButton* practise = nullptr;
    for (QPushButton* button : features->keysWindow()->findChildren<QPushButton*>()) {
        if (button->accessibleName() == QStringLiteral("Tonarten üben")) {
            practise = button;
        }
    }
    ASSERT_NE(practise, nullptr);
    practise->click();
    ASSERT_NE(features->keyPracticeWindow(), nullptr);
    EXPECT_TRUE(features->keyPracticeWindow()->isVisible());
}

// Each chord with its bass taken first and held by the pedal, the right hand 0 to 700 ms
// apart, the keys lifted and then the pedal: judged when the pedal goes up, right; the main
// window shows none of the chords.
TEST_F(KeyPracticeWiring, ACadencePlayedWithThePedalIsJudgedChordByChord) {
    RunOptions options;
    options.keyPractice = true;
    options.practiceSeed = 5;
    listenToPipe(options);
    KeyPracticeWindow* window = features->keyPracticeWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::showActive(*window));
    window->lengthBox().setValue(1);
    window->start();
    ASSERT_TRUE(window->waitsForPlayedChords());
    const std::string mainWindowBefore = test::fieldText(*tool, gadget::NameField);
    const std::vector<int> gapsMs{0, 700, 250};
    for (std::size_t step = 0; step < window->cadence().size(); ++step) {
        const std::vector<int> notes = cadenceChordNotes(window->cadence()[step]);
        std::vector<Timed> hand{key(notes[0], true, 0), pedal(true, 40), key(notes[0], false, 90)};
        for (std::size_t i = 1; i < notes.size(); ++i) {
            hand.push_back(key(notes[i], true, gapsMs[i - 1]));
        }
        for (std::size_t i = 1; i < notes.size(); ++i) {
            hand.push_back(key(notes[i], false, 20));
        }
        play(hand);
        EXPECT_EQ(window->stepLabel(static_cast<int>(step)).text().toStdString(), "jetzt spielen")
            << "judged before the pedal went up";
        play({pedal(false, 100)});
        EXPECT_EQ(window->stepLabel(static_cast<int>(step)).text().toStdString(), "richtig")
            << "step " << step;
    }
    EXPECT_FALSE(window->waitsForPlayedChords());
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), mainWindowBefore)
        << "the main window answered a chord of the cadence";
}

} // namespace
} // namespace klanglupe
