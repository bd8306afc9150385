// SPDX-License-Identifier: GPL-3.0-or-later
// The chord dictionary wired into the running tool: opened by its key and its option, never at
// start-up; chords played into a MIDI pipe go to it while it is open, with the answers' player.
// The window "Tonarten" takes the played chords while it is in front, and keeps its English
// names as a setting.

#include "tests/ui/featuretool.h"

#include "chord/chordnames.h"
#include "midi/openmidiinput.h"
#include "tests/support/rowname.h"
#include "tests/ui/featuretestsupport.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/keys/keyswindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe {
namespace {

using test::Look;
using test::lookOf;

RunOptions soundOn() {
    RunOptions options;
    options.soundOn = true;
    return options;
}

class DictionaryInTheTool : public test::ToolWithFeatures {
protected:
    void SetUp() override {
        test::ToolWithFeatures::SetUp();
        fifo = folder.filePath("keys").toStdString();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        services.openMidi = [this] { return midi::openRawMidiInput(fifo); };
    }

    void TearDown() override {
        if (writer >= 0) {
            ::close(writer);
        }
        test::ToolWithFeatures::TearDown();
    }

    // Keys pressed one after another, as a hand plays them: each its own write and read.
    void press(const std::vector<int>& notes) {
        if (writer < 0) {
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(writer, 0) << "the tool does not read the pipe";
        }
        for (const int note : notes) {
            const std::uint8_t bytes[] = {0x90, static_cast<std::uint8_t>(note), 100};
            ASSERT_EQ(::write(writer, bytes, sizeof bytes), 3);
            QTest::qWait(5); // a hand: the keys a few milliseconds apart
        }
    }

    void releaseAll(const std::vector<int>& notes) const {
        for (const int note : notes) {
            const std::uint8_t bytes[] = {0x80, static_cast<std::uint8_t>(note), 0};
            ASSERT_EQ(::write(writer, bytes, sizeof bytes), 3);
        }
    }

    [[nodiscard]] std::string shownName() const {
        return features->dictionaryWindow()->nameEdit().text().toStdString();
    }

    std::string fifo;
    int writer = -1;
};

TEST_F(DictionaryInTheTool, NothingOfItIsMadeAtStartUp) {
    start();
    EXPECT_EQ(features->dictionaryWindow(), nullptr);
}

TEST_F(DictionaryInTheTool, TheOptionOpensItAfterTheFirstFrame) {
    RunOptions options;
    options.dictionary = true;
    start(options);
    ASSERT_NE(features->dictionaryWindow(), nullptr);
    EXPECT_TRUE(features->dictionaryWindow()->isVisible());
    EXPECT_TRUE(features->dictionaryWindow()->isWindow());
}

TEST_F(DictionaryInTheTool, APlayedChordGoesToTheOpenDictionaryAndNotToTheMainWindow) {
    start(soundOn());
    pressKey(Qt::Key_F9);
    DictionaryWindow* dictionary = features->dictionaryWindow();
    ASSERT_NE(dictionary, nullptr);
    const Look before = lookOf(*tool);
    const std::size_t playsBefore = player != nullptr ? player->plays.size() : 0;

    // C, E, G and A over C: C6, also Am7 over its C.
    press({48, 64, 67, 69});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownName() == "C6"; })) << shownName();
    EXPECT_EQ(dictionary->otherNamesLabel().text().toStdString(),
              "Dieselben Töne heißen auch: Am7/C");
    EXPECT_TRUE(lookOf(*tool) == before) << "the main window shows nothing of it";
    const std::size_t playsNow = player != nullptr ? player->plays.size() : 0;
    EXPECT_EQ(playsNow, playsBefore) << "the keyboard sounds itself: no echo";

    // Released, the answer stands; a dim chord, which the main window does not know.
    releaseAll({48, 64, 67, 69});
    press({59, 62, 65});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownName() == "Hdim"; })) << shownName();

    // Closed, the main window gets the played chords again.
    dictionary->close();
    releaseAll({59, 62, 65});
    press({55, 59, 62});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(lookOf(*tool) == before); }));
    EXPECT_EQ(shownName(), "Hdim");
}

// Open behind the main window in front, the dictionary takes no played chord: the main window
// names it; brought to the front, the dictionary takes the next one.
TEST_F(DictionaryInTheTool, BehindTheMainWindowTheDictionaryTakesNoPlayedChord) {
    start();
    pressKey(Qt::Key_F9);
    DictionaryWindow* dictionary = features->dictionaryWindow();
    ASSERT_NE(dictionary, nullptr);
    ASSERT_TRUE(test::showActive(*dictionary));
    const std::string dictionaryBefore = shownName();
    ASSERT_TRUE(test::showActive(*tool->window->widget()));
    const Look before = lookOf(*tool);

    press({55, 59, 62});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(lookOf(*tool) == before); }))
        << "the main window in front names the chord";
    EXPECT_EQ(shownName(), dictionaryBefore) << "the dictionary behind shows nothing of it";

    releaseAll({55, 59, 62});
    ASSERT_TRUE(test::showActive(*dictionary));
    press({48, 52, 55});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownName() == "C"; })) << shownName();
}

TEST_F(DictionaryInTheTool, F5InTheDictionaryReplaysItsChordNotTheMainWindowsAnswer) {
    start(soundOn());
    pressKey(Qt::Key_F9);
    DictionaryWindow& dictionary = *features->dictionaryWindow();
    ASSERT_TRUE(test::showActive(dictionary));
    ASSERT_TRUE(dictionary.showChord({SpelledNote{2, -1}, 0, 1}));
    ASSERT_NE(player, nullptr);
    const std::size_t before = player->plays.size();
    test::typeKey(Qt::Key_F5);
    ASSERT_EQ(player->plays.size(), before + 1);
    EXPECT_EQ(player->plays.back().notes, (std::vector<int>{55, 58, 63}));
}

// Only the window in front takes a played chord: Tonarten names it in its key while the
// dictionary open behind it and the main window show nothing of it; brought to the front, the
// dictionary takes the next one and Tonarten keeps what it showed.
TEST_F(DictionaryInTheTool, APlayedChordGoesToTheWindowInFrontOnly) {
    start();
    pressKey(Qt::Key_F9);
    pressKey(Qt::Key_F10);
    KeysWindow* keys = features->keysWindow();
    DictionaryWindow* dictionary = features->dictionaryWindow();
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(dictionary, nullptr);
    ASSERT_TRUE(test::showActive(*keys));
    const Look before = lookOf(*tool);
    const std::string dictionaryBefore = shownName();

    // D, F sharp and A in C-Dur: the Doppeldominante, struck with human gaps.
    press({50, 54, 57});
    const auto keysShown = [keys] { return keys->shownLabel().text().toStdString(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysShown() == "Gespielt: DD D: d, fis, a"; }))
        << keysShown();
    QTest::qWait(500); // past the settling of the keys, when the main window would take them
    EXPECT_EQ(shownName(), dictionaryBefore) << "the dictionary behind takes nothing";
    EXPECT_TRUE(lookOf(*tool) == before) << "nor the main window";

    releaseAll({50, 54, 57});
    ASSERT_TRUE(test::showActive(*dictionary));
    press({55, 59, 62});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownName() == "G"; })) << shownName();
    EXPECT_EQ(keysShown(), "Gespielt: DD D: d, fis, a");
}

// The switch "Englische Namen" is kept when the learner changes it, and only then; the settings
// window's row changes the open window too.
TEST_F(DictionaryInTheTool, TheKeysWindowsEnglishNamesAreKeptWhenChanged) {
    start();
    pressKey(Qt::Key_F10);
    KeysWindow* keys = features->keysWindow();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->language(), NoteLanguage::German);
    EXPECT_TRUE(filesWritten().isEmpty()) << "opening the window writes nothing";
    keys->englishBox().click();
    EXPECT_EQ(keys->keyTitle().text().toStdString(), "C major");
    EXPECT_EQ(ToolSettings().value(SettingId::KeysEnglish), 1) << "kept";

    pressKey(Qt::Key_F8);
    auto& box = features->settingsWindow()->controlAs<QCheckBox>(SettingId::KeysEnglish);
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_EQ(keys->language(), NoteLanguage::German);
    EXPECT_EQ(keys->keyTitle().text().toStdString(), "C-Dur");
    EXPECT_EQ(ToolSettings().value(SettingId::KeysEnglish), 0);
}
// Closed as the learner closes it and opened again by F9: it shows the chord it was left on,
// chosen by clicks (a root, a kind and an inversion) and named in its field.
struct ClosingRow {
    std::string name;
    bool byEscape = false; // else by its close button
};

class ReopenedDictionary : public DictionaryInTheTool,
                           public ::testing::WithParamInterface<ClosingRow> {};

TEST_P(ReopenedDictionary, KeepsItsChord) {
    start();
    pressKey(Qt::Key_F9);
    DictionaryWindow* dictionary = features->dictionaryWindow();
    ASSERT_NE(dictionary, nullptr);
    ASSERT_TRUE(test::showActive(*dictionary));
    const SpelledNote es{2, -1};
    test::click(*dictionary->rootButton(es));
    QListWidget& kinds = dictionary->kindList();
    QListWidgetItem* seventh = kinds.item(kindIndexOfSymbol("7"));
    kinds.scrollToItem(seventh);
    QTest::mouseClick(kinds.viewport(), Qt::LeftButton, Qt::NoModifier,
                      kinds.visualItemRect(seventh).center());
    test::click(dictionary->inversionButton(2));
    const QString title = dictionary->titleLabel().text();
    const QString name = dictionary->nameEdit().text();
    const std::vector<DictionaryKeyMark> marks = dictionary->keyboard().marks();
    ASSERT_EQ(name.toStdString(), "Es7/B");

    if (GetParam().byEscape) {
        test::typeKey(Qt::Key_Escape);
    } else {
        const QList<QPushButton*> buttons = dictionary->findChildren<QPushButton*>();
        const auto close = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* button) {
            return button->accessibleName() == QStringLiteral("Schließen");
        });
        ASSERT_NE(close, buttons.end());
        test::click(**close);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dictionary->isVisible(); }));
    pressKey(Qt::Key_F9);
    dictionary = features->dictionaryWindow();
    ASSERT_NE(dictionary, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dictionary->isVisible(); }));
    EXPECT_EQ(dictionary->titleLabel().text(), title);
    EXPECT_EQ(dictionary->nameEdit().text(), name);
    EXPECT_EQ(dictionary->keyboard().marks(), marks);
    EXPECT_TRUE(dictionary->rootButton(es)->isChecked());
    EXPECT_EQ(dictionary->kindList().currentRow(), kindIndexOfSymbol("7"));
    EXPECT_TRUE(dictionary->inversionButton(2).isChecked());
}

INSTANTIATE_TEST_SUITE_P(Dictionary, ReopenedDictionary,
                         ::testing::Values(ClosingRow{"Escape", true},
                                           ClosingRow{"CloseButton", false}),
                         test::RowName{});

} // namespace
} // namespace klanglupe
