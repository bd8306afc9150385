// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's own keys, the kept sound setting and the sound of the answers, on the started tool
// with its features and a recording player.

#include "tests/ui/featuretool.h"

#include "tests/ui/featuretestsupport.h"
#include "controls/gadgetnumber.h"
#include "harness/paintwatcher.h"
#include "midi/openmidiinput.h"
#include "modules/moduleloader.h"
#include "sound/chordplayerloader.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/dialogs/settingsdialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace klanglupe {
namespace {

using test::Input;
using test::Look;
using test::lookOf;

// C major and G7 in root position, its keys as MIDI notes: c' is 60, the picture starts at c.
const std::vector<int> CMajorNotes{48, 52, 55};
const std::vector<int> CMajorFirstInversionNotes{52, 55, 60};
const std::vector<int> G7Notes{55, 59, 62, 65};

RunOptions soundForThisRun() {
    RunOptions options;
    options.soundOn = true;
    return options;
}

enum class Opens { Nothing, Help, Settings, Practice, Dictionary };

struct KeyRow {
    std::string name;
    Qt::Key key;
    Opens opens;
};

// The tool with its features, and which of its other windows are on the screen.
class ToolWindows : public test::ToolWithFeatures {
protected:
    [[nodiscard]] bool isShown(Opens window) const {
        switch (window) {
        case Opens::Help:
            return features->helpWindow() != nullptr && features->helpWindow()->isVisible();
        case Opens::Settings:
            return features->settingsWindow() != nullptr && features->settingsWindow()->isVisible();
        case Opens::Practice:
            return features->practiceWindow() != nullptr && features->practiceWindow()->isVisible();
        case Opens::Dictionary:
            return features->dictionaryWindow() != nullptr &&
                   features->dictionaryWindow()->isVisible();
        case Opens::Nothing:
            break;
        }
        return false;
    }
};

class MainWindowKeys : public ToolWindows, public ::testing::WithParamInterface<KeyRow> {};

// With an answer shown and sound on, each key leaves every control, the answer and its marks as
// they were, raises no control event, and opens its window (a window of its own) or none.
TEST_P(MainWindowKeys, OpenTheirWindowAndLeaveTheMainWindowAsItIs) {
    start(soundForThisRun());
    test::raise(*tool, gadget::SeventhCheckBox, Input::Click);
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player != nullptr && !player->plays.empty(); }));
    const Look before = lookOf(*tool);
    const int eventsBefore = events;

    pressKey(GetParam().key);
    QCoreApplication::processEvents();

    EXPECT_TRUE(lookOf(*tool) == before);
    EXPECT_EQ(events, eventsBefore);
    for (const Opens window : {Opens::Help, Opens::Settings, Opens::Practice, Opens::Dictionary}) {
        EXPECT_EQ(isShown(window), window == GetParam().opens) << static_cast<int>(window);
    }
    for (QWidget* shown : {static_cast<QWidget*>(features->helpWindow()),
                           static_cast<QWidget*>(features->settingsWindow()),
                           static_cast<QWidget*>(features->practiceWindow()),
                           static_cast<QWidget*>(features->dictionaryWindow())}) {
        if (shown != nullptr) {
            EXPECT_TRUE(shown->isWindow());
            EXPECT_EQ(shown->parentWidget(), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowKeys,
                         ::testing::Values(KeyRow{"F1Help", Qt::Key_F1, Opens::Help},
                                           KeyRow{"F5PlayAgain", Qt::Key_F5, Opens::Nothing},
                                           KeyRow{"F6SoundOff", Qt::Key_F6, Opens::Nothing},
                                           KeyRow{"F7Practice", Qt::Key_F7, Opens::Practice},
                                           KeyRow{"F8Settings", Qt::Key_F8, Opens::Settings},
                                           KeyRow{"F9Dictionary", Qt::Key_F9, Opens::Dictionary}),
                         test::RowName());

// Nothing of a window is made before it opens: a plain start makes none of them, each key makes
// its own window only, and a second press shows the same window again.
TEST_F(ToolWindows, EachWindowIsMadeWhenItFirstOpens) {
    start();
    const auto made = [this] {
        return std::vector<bool>{
            features->helpWindow() != nullptr, features->settingsWindow() != nullptr,
            features->practiceWindow() != nullptr, features->dictionaryWindow() != nullptr};
    };
    std::vector<bool> expected(4, false);
    EXPECT_EQ(made(), expected) << "a plain start makes no window";
    const std::vector<std::pair<Qt::Key, std::size_t>> keys{
        {Qt::Key_F8, 1}, {Qt::Key_F1, 0}, {Qt::Key_F9, 3}, {Qt::Key_F7, 2}};
    for (const auto& [key, place] : keys) {
        pressKey(key);
        QCoreApplication::processEvents();
        expected[place] = true;
        EXPECT_EQ(made(), expected) << "after key " << key;
    }
    const HelpWindow* help = features->helpWindow();
    features->open(FeatureWindow::Help);
    EXPECT_EQ(features->helpWindow(), help);
    EXPECT_TRUE(isShown(Opens::Help));
}

// A sound module that cannot be used is told where the user looks: the settings window's sound
// line and the help; a module other than the sound's has a line of its own in the settings.
struct RefusedModuleRow {
    std::string name;
    std::string path;
    std::string said;
    friend void PrintTo(const RefusedModuleRow& row, std::ostream* os) { *os << row.name; }
};

class RefusedSoundModule : public ToolWindows,
                           public ::testing::WithParamInterface<RefusedModuleRow> {};

TEST_P(RefusedSoundModule, IsToldInTheSettingsWindowAndTheHelp) {
    services.loadPlayer = [path = GetParam().path](const sound::SoundSettings& soundSettings) {
        return sound::loadChordPlayerFrom({path}, soundSettings);
    };
    start(soundForThisRun());
    const auto said = [](const QLabel& label) {
        return label.isVisible() ? label.text().toStdString() : std::string();
    };

    pressKey(Qt::Key_F8);
    ASSERT_NE(features->settingsWindow(), nullptr);
    ASSERT_TRUE(test::showActive(*features->settingsWindow()));
    const std::string soundLine = said(features->settingsWindow()->soundStatusLabel());
    EXPECT_TRUE(soundLine.starts_with("Kein Ton: ")) << soundLine;
    EXPECT_NE(soundLine.find(GetParam().said), std::string::npos) << soundLine;
    EXPECT_EQ(said(features->settingsWindow()->moduleStatusLabel()).find(GetParam().said),
              std::string::npos)
        << "told once";

    pressKey(Qt::Key_F1);
    ASSERT_NE(features->helpWindow(), nullptr);
    ASSERT_TRUE(test::showActive(*features->helpWindow()));
    const std::string helpLine = said(features->helpWindow()->moduleStatusLabel());
    EXPECT_NE(helpLine.find(GetParam().said), std::string::npos) << helpLine;

    // Another module that fails meanwhile gets the settings window's module line.
    const ModuleIdentity chart{"das Modul der Verlaufsgrafik", "missing-chart.so", "missing.so",
                               "-"};
    (void)loadModuleFunction(chart, {"/nonexistent/missing-chart.so"}, "none");
    pressKey(Qt::Key_F8);
    EXPECT_NE(said(features->settingsWindow()->moduleStatusLabel())
                  .find("Das Modul der Verlaufsgrafik ist nicht installiert."),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSoundModule,
    ::testing::Values(RefusedModuleRow{"Missing", "/nonexistent/libsound.so",
                                       "Das Tonmodul ist nicht installiert."},
                      RefusedModuleRow{"ALibraryOfSomethingElse", KLANGLUPE_FOREIGN_LIBRARY_PATH,
                                       "ist kein Modul dieses Programms"},
                      RefusedModuleRow{"OfAnotherBuild", KLANGLUPE_STALE_MODULE_PATH,
                                       "gehört zu einem anderen Build"}),
    test::RowName());

// The tool's keys in its other windows, opened by their own keys: each key acts there whatever
// control has the focus, as in the main window.
struct OtherWindowRow {
    std::string name;
    Qt::Key opener; // the main window's key that opens the window
    // Whether F5 there plays the main window's answer again: the practice window has its own
    // question to replay, and none on its first page.
    bool f5PlaysMainAnswer = true;
    friend void PrintTo(const OtherWindowRow& row, std::ostream* os) { *os << row.name; }
};

class OtherWindowKeys : public ToolWindows {
protected:
    QWidget& open(Qt::Key opener) {
        pressKey(opener);
        QWidget* window = opener == Qt::Key_F1   ? static_cast<QWidget*>(features->helpWindow())
                          : opener == Qt::Key_F8 ? static_cast<QWidget*>(features->settingsWindow())
                                                 : features->practiceWindow();
        EXPECT_TRUE(test::showActive(*window));
        return *window;
    }

    // Pressed and released in window, as the window system delivers keys: to its focus.
    static void pressIn(QWidget& window, Qt::Key key) {
        QTest::keyClick(window.windowHandle(), key);
        QCoreApplication::processEvents();
    }

    // The window's controls that take the focus, in its Tab order, each once.
    static std::vector<QWidget*> focusChain(QWidget& window) {
        std::vector<QWidget*> chain;
        for (QWidget* next = window.nextInFocusChain(); next != &window;
             next = next->nextInFocusChain()) {
            if (next->isVisibleTo(&window) && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus) != 0) {
                chain.push_back(next);
            }
        }
        return chain;
    }
};

class OtherWindowKeysTest : public OtherWindowKeys,
                            public ::testing::WithParamInterface<OtherWindowRow> {};

TEST_P(OtherWindowKeysTest, SoundSwitchesWhateverHasTheFocus) {
    start();
    QWidget& window = open(GetParam().opener);
    const std::vector<QWidget*> chain = focusChain(window);
    ASSERT_FALSE(chain.empty());
    bool on = false;
    for (QWidget* control : chain) {
        control->setFocus(Qt::TabFocusReason);
        pressIn(window, Qt::Key_F6);
        on = !on;
        EXPECT_EQ(features->soundOn(), on) << "F6 on " << control->metaObject()->className() << " "
                                           << control->accessibleName().toStdString();
    }
    EXPECT_EQ(ToolSettings().soundOn(), on) << "and it is kept";
    EXPECT_TRUE(window.isVisible()) << "the key closes nothing";
}

TEST_P(OtherWindowKeysTest, EachKeyDoesWhatItDoesInTheMainWindow) {
    start(soundForThisRun());
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player != nullptr && !player->plays.empty(); }));
    QWidget& window = open(GetParam().opener);
    const Look before = lookOf(*tool);

    pressIn(window, Qt::Key_F5);
    EXPECT_EQ(player->plays.size(), GetParam().f5PlaysMainAnswer ? 2U : 1U)
        << "F5 plays the main window's answer again";
    for (const auto& [key, opens] :
         {std::pair{Qt::Key_F1, Opens::Help}, std::pair{Qt::Key_F8, Opens::Settings},
          std::pair{Qt::Key_F7, Opens::Practice}}) {
        pressIn(window, key);
        EXPECT_TRUE(isShown(opens)) << static_cast<int>(opens);
        ASSERT_TRUE(test::showActive(window)); // back to the window the test types in
    }
    EXPECT_TRUE(lookOf(*tool) == before) << "the main window stays as it was";
    EXPECT_EQ(features->soundOn(), true);
}

INSTANTIATE_TEST_SUITE_P(Windows, OtherWindowKeysTest,
                         ::testing::Values(OtherWindowRow{"Help", Qt::Key_F1},
                                           OtherWindowRow{"Settings", Qt::Key_F8},
                                           OtherWindowRow{"Practice", Qt::Key_F7, false}),
                         test::RowName());

// Keys that are not the tool's stay with the window's controls.
TEST_F(OtherWindowKeys, OtherKeysStillReachTheControls) {
    start();
    QWidget& window = open(Qt::Key_F8);
    auto& soundBox = features->settingsWindow()->controlAs<QCheckBox>(SettingId::SoundOn);
    soundBox.setFocus(Qt::TabFocusReason);
    pressIn(window, Qt::Key_Space);
    EXPECT_TRUE(soundBox.isChecked());
    EXPECT_TRUE(features->soundOn());
    pressIn(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape closes it as before";
}

using SoundSetting = test::ToolWithFeatures;

TEST_F(SoundSetting, ReadingWritesNothingAndTheKeyKeepsTheSwitch) {
    start();
    pressKey(Qt::Key_F1);
    pressKey(Qt::Key_F8);
    pressKey(Qt::Key_F5);
    EXPECT_EQ(filesWritten(), QStringList{});
    EXPECT_FALSE(features->soundOn());
    EXPECT_EQ(loads, 0) << "sound off loads no player";

    pressKey(Qt::Key_F6);
    EXPECT_TRUE(features->soundOn());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(ToolSettings().soundOn());
    EXPECT_FALSE(filesWritten().isEmpty());

    pressKey(Qt::Key_F6);
    EXPECT_FALSE(features->soundOn());
    EXPECT_FALSE(ToolSettings().soundOn());
}

// A player without output is asked to look again when sound is switched on again, not made
// anew: ending a player may wait for its sound thread, and switching on never waits.
TEST_F(SoundSetting, OnAgainAsksAPlayerWithoutOutputToLookAgain) {
    playerReason = "Kein Ton: der Tonserver (PulseAudio oder PipeWire) antwortet nicht.";
    start();
    pressKey(Qt::Key_F6);
    ASSERT_EQ(loads, 1);
    pressKey(Qt::Key_F6);
    pressKey(Qt::Key_F6);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(player->checks, 1);
}

TEST_F(SoundSetting, OnFromTheCommandLineForThisRunOnly) {
    start(soundForThisRun());
    EXPECT_TRUE(features->soundOn());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(filesWritten(), QStringList{});
}

TEST_F(SoundSetting, OnFromTheSettingAtTheNextStart) {
    ASSERT_TRUE(ToolSettings().setSoundOn(true));
    start();
    EXPECT_TRUE(features->soundOn());
    EXPECT_EQ(loads, 1);
}

TEST_F(SoundSetting, TheSettingsWindowChangesTheSettingsAndThePlayer) {
    start(soundForThisRun());
    pressKey(Qt::Key_F8);
    SettingsDialog& dialog = *features->settingsWindow();
    EXPECT_TRUE(dialog.controlAs<QCheckBox>(SettingId::SoundOn).isChecked());
    dialog.controlAs<QSlider>(SettingId::VolumePercent).setValue(40);
    dialog.controlAs<QSpinBox>(SettingId::ArpeggioStepMs).setValue(400);
    EXPECT_EQ(ToolSettings().volumePercent(), 40);
    EXPECT_EQ(ToolSettings().arpeggioStepMs(), 400);
    EXPECT_EQ(player->settings.volumePercent, 40);
    EXPECT_EQ(player->settings.arpeggioStepMs, 400);

    dialog.controlAs<QCheckBox>(SettingId::SoundOn).click();
    EXPECT_FALSE(features->soundOn());
    EXPECT_FALSE(ToolSettings().soundOn());
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(dialog.controlAs<QCheckBox>(SettingId::SoundOn).isChecked())
        << "the window follows the key";
}

// A settings folder that cannot be made: F6 and the settings window still work for this run,
// and the settings window says that the changes are not kept.
TEST_F(SoundSetting, AChangeThatCannotBeKeptHoldsForThisRunAndIsSaid) {
    QFile blocker(folder.path() + QStringLiteral("/klanglupe"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start();
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(features->soundOn());
    EXPECT_EQ(loads, 1) << "sound is on for this run";
    pressKey(Qt::Key_F8);
    SettingsDialog& dialog = *features->settingsWindow();
    EXPECT_TRUE(dialog.controlAs<QCheckBox>(SettingId::SoundOn).isChecked());
    const QLabel& status = dialog.storageStatusLabel();
    EXPECT_TRUE(status.isVisible());
    EXPECT_TRUE(status.text().contains(QStringLiteral("nur bis zum Beenden")))
        << status.text().toStdString();
    dialog.controlAs<QSlider>(SettingId::VolumePercent).setValue(40);
    EXPECT_EQ(player->settings.volumePercent, 40) << "the window's changes hold too";
    EXPECT_TRUE(status.isVisible());
}

struct StatusRow {
    std::string name;
    std::string playerReason;
    std::string shown; // the status line, empty when hidden
};

class SoundStatus : public test::ToolWithFeatures,
                    public ::testing::WithParamInterface<StatusRow> {};

TEST_P(SoundStatus, TheSettingsWindowSaysWhyThereIsNoSound) {
    playerReason = GetParam().playerReason;
    start(soundForThisRun());
    pressKey(Qt::Key_F8);
    const QLabel& status = features->settingsWindow()->soundStatusLabel();
    EXPECT_EQ(status.isVisible(), !GetParam().shown.empty());
    EXPECT_EQ(status.text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Reasons, SoundStatus,
                         ::testing::Values(StatusRow{"PlayerSounds", "", ""},
                                           StatusRow{"NoOutput", "Keine Audioausgabe gefunden.",
                                                     "Kein Ton: Keine Audioausgabe gefunden."}),
                         test::RowName());

// The player's reason changes as its server goes and comes back: the settings window reads it
// again after each play, with no timer.
TEST_F(SoundSetting, TheSettingsWindowFollowsTheReasonAfterEachPlay) {
    playerReason = "Keine Audioausgabe gefunden.";
    start(soundForThisRun());
    pressKey(Qt::Key_F8);
    const QLabel& status = features->settingsWindow()->soundStatusLabel();
    EXPECT_EQ(status.text().toStdString(), "Kein Ton: Keine Audioausgabe gefunden.");

    player->reason.clear(); // the server is back
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !player->plays.empty(); }));
    EXPECT_FALSE(status.isVisible()) << status.text().toStdString();

    player->reason = "Kein Ton: der Tonserver ist fort.";
    pressKey(Qt::Key_F5);
    ASSERT_EQ(player->plays.size(), 2U);
    EXPECT_EQ(status.text().toStdString(), "Kein Ton: der Tonserver ist fort.");
    EXPECT_TRUE(status.isVisible());
}

// A server that comes back while no chord is played: the player tells from its own thread, and
// the open settings window shows the new reason in the event loop; opening the window has the
// player look for its output again.
TEST_F(SoundSetting, TheSettingsWindowFollowsThePlayersOwnWordFromItsThread) {
    playerReason = "Keine Audioausgabe gefunden.";
    start(soundForThisRun());
    pressKey(Qt::Key_F8);
    EXPECT_EQ(player->checks, 1);
    const QLabel& status = features->settingsWindow()->soundStatusLabel();
    ASSERT_TRUE(status.isVisible());
    ASSERT_TRUE(player->listener);

    player->reason.clear();
    std::thread soundThread(player->listener);
    soundThread.join();
    EXPECT_TRUE(status.isVisible()) << "changed outside the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&status] { return !status.isVisible(); }));
}

// The real loader without its module: a silent player, whose reason the window shows.
TEST_F(SoundSetting, AMissingModuleIsNamedInTheSettingsWindow) {
    services.loadPlayer = [](const sound::SoundSettings& soundSettings) {
        return sound::loadChordPlayerFrom({}, soundSettings);
    };
    start(soundForThisRun());
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    QCoreApplication::processEvents();
    pressKey(Qt::Key_F8);
    const QLabel& status = features->settingsWindow()->soundStatusLabel();
    EXPECT_TRUE(status.isVisible());
    EXPECT_TRUE(status.text().startsWith(QStringLiteral("Kein Ton: ")))
        << status.text().toStdString();
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField).empty(), false) << "the tool still answers";
}

using AnswerSounds = test::ToolWithFeatures;

TEST_F(AnswerSounds, AnInversionClickPlaysTheMarkedKeysOnceTheAnswerIsPainted) {
    start(soundForThisRun());
    const harness::PaintWatcher watcher;
    bool paintedFirst = false;
    player->onPlay = [&] {
        paintedFirst = watcher.wasPainted(tool->window->control(gadget::NameField)) &&
                       watcher.wasPainted(tool->window->control(gadget::KeyboardPictureControl));
    };
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    EXPECT_TRUE(player->plays.empty()) << "played before the answer was painted";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !player->plays.empty(); }));
    EXPECT_TRUE(paintedFirst);
    ASSERT_EQ(player->plays.size(), 1U);
    EXPECT_EQ(player->plays[0].notes, CMajorNotes);
    EXPECT_EQ(player->plays[0].style, sound::PlayStyle::ArpeggioThenChord);

    struct Click {
        int control;
        std::vector<int> notes;
    };
    for (const Click& click : {Click{gadget::FirstInversionButton, CMajorFirstInversionNotes},
                               Click{gadget::SeventhCheckBox, {}}, Click{gadget::GButton, {}},
                               Click{gadget::RootPositionButton, G7Notes}}) {
        player->plays.clear();
        const int stops = player->stops;
        test::raise(*tool, click.control, Input::Click);
        if (click.notes.empty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return player->stops > stops; }))
                << "control " << click.control << " stops the sound";
            QCoreApplication::processEvents();
            EXPECT_TRUE(player->plays.empty()) << "control " << click.control;
        } else {
            ASSERT_TRUE(QTest::qWaitFor([this] { return !player->plays.empty(); }));
            EXPECT_EQ(player->plays[0].notes, click.notes);
        }
    }
}

TEST_F(AnswerSounds, PlayAgainRepeatsTheShownAnswerAndNothingWithoutOne) {
    start(soundForThisRun());
    pressKey(Qt::Key_F5);
    EXPECT_TRUE(player->plays.empty()) << "no answer at start";

    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->plays.size() == 1; }));
    pressKey(Qt::Key_F5);
    ASSERT_EQ(player->plays.size(), 2U);
    EXPECT_EQ(player->plays[1].notes, CMajorNotes);

    test::raise(*tool, gadget::MinorCheckBox, Input::Click);
    pressKey(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(player->plays.size(), 2U) << "the cleared answer is not played again";
}

TEST_F(AnswerSounds, SoundOffPlaysNothing) {
    start();
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    pressKey(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 0);

    pressKey(Qt::Key_F6); // on
    pressKey(Qt::Key_F6); // off again, the answer still shown
    pressKey(Qt::Key_F5);
    test::raise(*tool, gadget::FirstInversionButton, Input::Click);
    QCoreApplication::processEvents();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->plays.empty());
}

class MidiListening : public test::ToolWithFeatures {
protected:
    void SetUp() override {
        test::ToolWithFeatures::SetUp();
        services.openMidi = [this] {
            ++opens;
            return midi::openRawMidiInput(folder.filePath("no-such-pipe").toStdString());
        };
    }

    int opens = 0;
};

// Opening MIDI waits for the window's first frame: the start-up never waits for a sequencer.
TEST_F(MidiListening, OpensAfterTheFirstFrameByDefault) {
    settings = std::make_unique<ToolSettings>();
    features = std::make_unique<FeatureWiring>(*tool, settings.get(), RunOptions{}, services);
    EXPECT_EQ(opens, 0) << "opened during the start-up";
    ASSERT_TRUE(QTest::qWaitFor([this] { return features->isReady(); }));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(filesWritten(), QStringList{});
}

TEST_F(MidiListening, FollowsTheSettingAndItsSwitch) {
    ASSERT_TRUE(ToolSettings().setMidiListening(false));
    start();
    EXPECT_EQ(opens, 0);
    pressKey(Qt::Key_F8);
    SettingsDialog& dialog = *features->settingsWindow();
    EXPECT_FALSE(dialog.controlAs<QCheckBox>(SettingId::MidiListening).isChecked());
    EXPECT_EQ(dialog.midiStatusLabel().text().toStdString(),
              "Kein MIDI: Das Abhören ist ausgeschaltet.");

    dialog.controlAs<QCheckBox>(SettingId::MidiListening).click();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(ToolSettings().midiListening());
    // The pipe is missing: the window says so.
    EXPECT_TRUE(dialog.midiStatusLabel().isVisible());
    EXPECT_TRUE(dialog.midiStatusLabel().text().startsWith(QStringLiteral("Kein MIDI: ")));
    EXPECT_NE(dialog.midiStatusLabel().text().toStdString(),
              "Kein MIDI: Das Abhören ist ausgeschaltet.");

    dialog.controlAs<QCheckBox>(SettingId::MidiListening).click();
    EXPECT_FALSE(ToolSettings().midiListening());
    EXPECT_EQ(opens, 1);
}

using TheorySpelling = test::ToolWithFeatures;

// The answer fields spell by the key names until the user asks for theory's spelling in the
// settings window; from the next chord on they spell as theory does, in the fields' own format,
// and back again once it is switched off.
TEST_F(TheorySpelling, FollowsTheSettingFromTheNextChord) {
    const auto showDisMajor = [this] {
        test::raise(*tool, gadget::NoteButtonOfRoot[4], Input::Click);
        test::raise(*tool, gadget::RootPositionButton, Input::Click);
        return test::fieldText(*tool, gadget::NameField) + " " +
               test::fieldText(*tool, gadget::NotesField);
    };
    start();
    EXPECT_EQ(showDisMajor(), "Grundakkord\rDis \rdis,g,ais") << "the default";
    pressKey(Qt::Key_F8);
    SettingsDialog& dialog = *features->settingsWindow();
    QCheckBox& box = dialog.controlAs<QCheckBox>(SettingId::TheorySpelling);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.text().toStdString(), "Akkorde nach der &Harmonielehre schreiben");
    box.click();
    EXPECT_TRUE(ToolSettings().theorySpelling()) << "kept";
    EXPECT_EQ(showDisMajor(), "Grundakkord\rEs \res,g,b");
    box.click();
    EXPECT_EQ(showDisMajor(), "Grundakkord\rDis \rdis,g,ais");
}

TEST_F(TheorySpelling, KeptOnIsUsedFromTheStart) {
    ASSERT_TRUE(ToolSettings().setTheorySpelling(true));
    start();
    test::raise(*tool, gadget::NoteButtonOfRoot[11], Input::Click);
    test::raise(*tool, gadget::SeventhCheckBox, Input::Click);
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "Grundakkord\rB7");
    EXPECT_EQ(test::fieldText(*tool, gadget::NotesField), "\rb,d,f,as");
}

using PracticeAtStart = test::ToolWithFeatures;

TEST_F(PracticeAtStart, FromTheCommandLineOpensItsWindowAfterTheFirstFrame) {
    RunOptions options;
    options.practice = true;
    options.practiceSeed = 7;
    start(options);
    ASSERT_NE(features->practiceWindow(), nullptr);
    EXPECT_TRUE(features->practiceWindow()->isVisible());
    EXPECT_TRUE(features->practiceWindow()->isWindow());
}

// F6 pressed in the practice window, its choice page in front: "Hören" and "Beides" and the line
// that says why they need sound follow at once, with no other window in front meanwhile.
TEST_F(PracticeAtStart, F6ChangesTheChoicePageAtOnce) {
    RunOptions options;
    options.practice = true;
    start(options);
    PracticeWindow* practice = features->practiceWindow();
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(test::showActive(*practice));
    PracticeChoicePanel& panel = practice->choicePanel();
    ASSERT_FALSE(panel.modeOption(PracticeMode::Hear).isEnabled());
    for (const bool on : {true, false}) {
        QTest::keyClick(practice->windowHandle(), Qt::Key_F6);
        QCoreApplication::processEvents();
        ASSERT_EQ(features->soundOn(), on);
        EXPECT_TRUE(practice->isActiveWindow());
        EXPECT_EQ(panel.modeOption(PracticeMode::Hear).isEnabled(), on);
        EXPECT_EQ(panel.modeOption(PracticeMode::Both).isEnabled(), on);
        EXPECT_EQ(panel.soundReasonLabel().isHidden(), on)
            << panel.soundReasonLabel().text().toStdString();
    }
}

} // namespace
} // namespace klanglupe
