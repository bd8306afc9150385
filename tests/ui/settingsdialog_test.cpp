// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/settingsdialog.h"

#include "tests/ui/featuretestsupport.h"
#include "ui/options/settingchoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {

// Drives a live SettingsDialog with key presses and direct calls, then checks three things: the
// changes it reports, the values it holds, and what its labels and controls say. The fixture opens
// the window with sound off, volume 80, arpeggio 250 and MIDI on, and turns each settingChanged
// signal into a line such as "volume 85" in a log. Tests compare that log whole, so a missing,
// extra or misordered report fails. Key sequences and MIDI states come from tables of rows that
// run on the same fixture. The window must be active before keys are sent, as they go to whatever
// has the focus.
void PrintTo(const SettingValues& v, std::ostream* os) {
    *os << "{";
    for (const SettingDefinition& setting : SettingTable) {
        *os << setting.key << " " << v[setting.id] << ";";
    }
    *os << "}";
}

namespace {

// The settings in the table's order, as the log names them.
const std::array<std::string, SettingCount> LogNames{
    "sound", "volume",      "arpeggio",  "midi",        "theory",
    "piano", "keysEnglish", "heldStill", "heldStillMs", "pedal"};

// The first four settings as given, the others at their defaults.
SettingValues shown(bool sound, int volume, int arpeggio, bool midi) {
    // Starting from the defaults gives the settings not named here a known value, so whole sets
    // can be compared.
    SettingValues values = defaultSettingValues();
    values[SettingId::SoundOn] = sound ? 1 : 0;
    values[SettingId::VolumePercent] = volume;
    values[SettingId::ArpeggioStepMs] = arpeggio;
    values[SettingId::MidiListening] = midi ? 1 : 0;
    return values;
}

// A settings window as the user has it, with every change it reports written down in order.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Connected before the first showValues, so that a report caused by merely showing values
        // would reach the log and fail the tests that expect it to be empty.
        QObject::connect(
            &dialog, &SettingsDialog::settingChanged, &dialog, [this](SettingId id, int value) {
                // The id is used as an index, so the enumerators of SettingId must count from 0 in
                // the same order as LogNames. A setting inserted in one and not at the same place
                // in the other would be logged under a wrong name.
                log.push_back(LogNames[static_cast<std::size_t>(id)] + " " + std::to_string(value));
            });
        // The key rows count from these values: with sound off the first Space gives "sound 1",
        // and with volume 80 one Right gives "volume 85".
        dialog.showValues(shown(false, 80, 250, true));
        // A fatal failure in SetUp keeps the test body from running, so no keys are typed at a
        // window that never became active.
        ASSERT_TRUE(test::showActive(dialog));
    }

    SettingsDialog dialog;
    std::vector<std::string> log;
};

TEST_F(SettingsDialogTest, ShowingValuesReportsNoChange) {
    dialog.showValues(shown(true, 30, 500, false));
    EXPECT_EQ(dialog.values(), shown(true, 30, 500, false));
    EXPECT_EQ(log, std::vector<std::string>{});
    // 900 lies above the volume's range and 20 below the arpeggio's, so one call tries both an
    // upper and a lower limit.
    dialog.showValues(shown(false, 900, 20, true)); // out of range: clamped
    EXPECT_EQ(dialog.values(), shown(false, MaxVolumePercent, MinArpeggioStepMs, true));
    // Clamping is silent too: the caller learns the corrected numbers from values(), not from a
    // signal.
    EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(SettingsDialogTest, TabVisitsEveryControlInOrder) {
    // The first entry is the control that has the focus on opening, before any Tab.
    std::vector<std::string> visited{test::focusName()};
    // Twelve controls take the focus, so the twelfth Tab must come back to the first one. The list
    // therefore has 13 entries and shows that the order is a closed ring.
    for (int i = 0; i < 12; ++i) {
        test::typeKey(Qt::Key_Tab);
        visited.push_back(test::focusName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{
                           "Ton an", "Lautstärke", "Arpeggio: Zeit zwischen zwei Tasten", "Klavier",
                           "MIDI-Keyboard abhören", "Üben: prüfen, wenn die Tasten still liegen",
                           "Haltezeit bis zum Prüfen", "Üben: das Haltepedal zählt als Prüfen",
                           "MIDI-Eingänge", "Akkorde nach der Harmonielehre schreiben",
                           "Tonarten mit englischen Namen", "Schließen", "Ton an"}));
    // Passing through a control with Tab must not change it.
    EXPECT_EQ(log, std::vector<std::string>{});
}

struct KeyRow {
    std::string name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    // The complete log in order, not just the last entry.
    std::vector<std::string> reported;
    // Holds every setting, so a key that also moved some other control fails even if that change
    // was not reported.
    SettingValues after;
    friend void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }
};

// The parameter is mixed in here and not in the base fixture, which leaves SettingsDialogTest
// usable for plain TEST_F tests.
class SettingsDialogKeysTest : public SettingsDialogTest,
                               public ::testing::WithParamInterface<KeyRow> {};

TEST_P(SettingsDialogKeysTest, KeyboardAloneChangesAndReports) {
    for (const auto& [key, modifiers] : GetParam().keys) {
        test::typeKey(key, modifiers);
    }
    // A button's mnemonic clicks it once its pressed look has been shown.
    [[maybe_unused]] const bool settled =
        QTest::qWaitFor([this] { return log == GetParam().reported; });
    // The wait above only gives time and its result is not used; this comparison decides, and
    // prints both logs if they still differ.
    EXPECT_EQ(log, GetParam().reported);
    // Read back from the dialog, so what was reported and what is held must agree.
    EXPECT_EQ(dialog.values(), GetParam().after);
}

constexpr auto Alt = Qt::AltModifier;
constexpr auto None = Qt::NoModifier;

// Each row starts from a fresh fixture. A mnemonic for a slider or spin box only moves the focus
// and reports nothing. Typing 400 and Return must report once, not for 4, 40 and 400 in turn. At
// the limit, PageUp adds 100: 250 goes to 350, 450 and 550, then stops at 600 instead of 650, and
// the Up that follows reports nothing, so five steps give four reports.
const std::vector<KeyRow> keyRows{
    {"SpaceSwitchesSoundOn", {{Qt::Key_Space, None}}, {"sound 1"}, shown(true, 80, 250, true)},
    {"SoundOnAndOffAgain",
     {{Qt::Key_Space, None}, {Qt::Key_Space, None}},
     {"sound 1", "sound 0"},
     shown(false, 80, 250, true)},
    {"MnemonicSwitchesSound", {{Qt::Key_T, Alt}}, {"sound 1"}, shown(true, 80, 250, true)},
    {"VolumeUpByArrow",
     {{Qt::Key_L, Alt}, {Qt::Key_Right, None}},
     {"volume 85"},
     shown(false, 85, 250, true)},
    {"VolumeDownByPage",
     {{Qt::Key_L, Alt}, {Qt::Key_PageDown, None}},
     {"volume 70"},
     shown(false, 70, 250, true)},
    {"VolumeToNothing",
     {{Qt::Key_L, Alt}, {Qt::Key_Home, None}},
     {"volume 0"},
     shown(false, 0, 250, true)},
    {"ArpeggioUp",
     {{Qt::Key_A, Alt}, {Qt::Key_Up, None}},
     {"arpeggio 260"},
     shown(false, 80, 260, true)},
    {"ArpeggioTypedCountsOnce",
     {{Qt::Key_A, Alt},
      {Qt::Key_A, Qt::ControlModifier},
      {Qt::Key_4, None},
      {Qt::Key_0, None},
      {Qt::Key_0, None},
      {Qt::Key_Return, None}},
     {"arpeggio 400"},
     shown(false, 80, 400, true)},
    {"ArpeggioStopsAtItsLimit",
     {{Qt::Key_A, Alt},
      {Qt::Key_PageUp, None},
      {Qt::Key_PageUp, None},
      {Qt::Key_PageUp, None},
      {Qt::Key_PageUp, None},
      {Qt::Key_Up, None}},
     {"arpeggio 350", "arpeggio 450", "arpeggio 550", "arpeggio 600"},
     shown(false, 80, 600, true)},
    {"MnemonicSwitchesMidiOff", {{Qt::Key_M, Alt}}, {"midi 0"}, shown(false, 80, 250, false)},
    {"MnemonicJudgesHeldKeys",
     {{Qt::Key_P, Alt}},
     {"heldStill 1"},
     [] {
         // shown() takes only the first four settings, so a row that changes a later one builds
         // its expected set here and the lambda is called on the spot.
         SettingValues values = shown(false, 80, 250, true);
         values[SettingId::JudgeHeldStill] = 1;
         return values;
     }()},
    {"HoldTimeUpByArrow",
     {{Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Up, None}},
     {"heldStillMs 1100"},
     [] {
         // The six Tabs of this row follow the order checked in TabVisitsEveryControlInOrder:
         // volume, arpeggio, piano, MIDI, the held-still check, hold time. A control added before
         // the hold time means another Tab here.
         SettingValues values = shown(false, 80, 250, true);
         // Only this value differs from the start, so the hold time can be set while judging held
         // keys is still off.
         values[SettingId::HeldStillMs] = 1100;
         return values;
     }()},
    {"MnemonicTakesThePedal",
     {{Qt::Key_D, Alt}},
     {"pedal 1"},
     [] {
         SettingValues values = shown(false, 80, 250, true);
         values[SettingId::PedalChecks] = 1;
         return values;
     }()},
    {"TabToMidiThenSpace",
     {{Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Tab, None},
      {Qt::Key_Space, None}},
     {"midi 0"},
     shown(false, 80, 250, false)},
    // The test packages install MuseScore General's piano, offered after the standard one.
    {"MnemonicThenDownChoosesTheNextPiano",
     {{Qt::Key_K, Alt}, {Qt::Key_Down, None}, {Qt::Key_Down, None}},
     {"piano 1"},
     [] {
         // Two Downs are sent but a single report is expected, with the choice ending on 1.
         SettingValues values = shown(false, 80, 250, true);
         values[SettingId::Piano] = 1;
         return values;
     }()},
};

INSTANTIATE_TEST_SUITE_P(SettingsDialog, SettingsDialogKeysTest, ::testing::ValuesIn(keyRows),
                         [](const auto& row) { return row.param.name; });

TEST_F(SettingsDialogTest, MnemonicsOfTheListAndTheCloseButton) {
    test::typeKey(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(test::focusName(), "MIDI-Eingänge");
    test::typeKey(Qt::Key_S, Qt::AltModifier);
    // Waited for, because the button's click follows the key press with a delay.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog.isVisible(); }));
}

TEST_F(SettingsDialogTest, EscapeClosesWithoutReportingAnything) {
    test::typeKey(Qt::Key_Escape);
    // Checked without waiting: Escape has to hide the window before the key call returns.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(SettingsDialogTest, EveryControlHasAnAccessibleName) {
    EXPECT_EQ(
        test::accessibleControls(dialog),
        (std::vector<std::string>{
            "check box Ton an", "slider Lautstärke", "spin box Arpeggio: Zeit zwischen zwei Tasten",
            "check box MIDI-Keyboard abhören",
            "check box Üben: prüfen, wenn die Tasten still liegen",
            "spin box Haltezeit bis zum Prüfen", "check box Üben: das Haltepedal zählt als Prüfen",
            "list MIDI-Eingänge", "check box Akkorde nach der Harmonielehre schreiben",
            "check box Tonarten mit englischen Namen", "button Schließen"}));
    // The window is asked separately, as the list above names only the controls inside it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Einstellungen – KLANGLUPE");
}

// What a status line says, to the eye and to assistive technology; "<hidden>" when not shown.
std::string statusOf(QLabel& label) {
    // isVisible() is also false while a parent is hidden, so this tells something about the label
    // only when the dialog itself is on screen.
    if (!label.isVisible()) {
        return "<hidden>";
    }
    const std::string shown = label.text().toStdString();
    const std::string heard =
        QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name).toStdString();
    // Text and accessible name are normally equal and given once. If they differ, the result is "A
    // / heard: B", which matches no expected string here, so every status check also covers the
    // accessible name.
    return shown == heard ? shown : shown + " / heard: " + heard;
}

TEST_F(SettingsDialogTest, SaysWhyThereIsNoSoundOnlyWhenThereIsNone) {
    EXPECT_EQ(statusOf(dialog.soundStatusLabel()), "<hidden>");
    // A reason without the prefix gets "Kein Ton: " put before it, and an empty one hides the
    // line.
    dialog.showSoundStatus("Die Klangschrift fehlt.");
    EXPECT_EQ(statusOf(dialog.soundStatusLabel()), "Kein Ton: Die Klangschrift fehlt.");
    dialog.showSoundStatus("");
    EXPECT_EQ(statusOf(dialog.soundStatusLabel()), "<hidden>");
    // The player's reasons already begin with it: said once, not twice.
    dialog.showSoundStatus("Kein Ton: die Klangdatei fehlt.");
    EXPECT_EQ(statusOf(dialog.soundStatusLabel()), "Kein Ton: die Klangdatei fehlt.");
}

TEST_F(SettingsDialogTest, SaysWhenTheSettingsAreNotKeptOnlyWhileSo) {
    // Taken before any status is shown, to compare with the size once the line is hidden again.
    const QSize before = dialog.sizeHint();
    EXPECT_EQ(statusOf(dialog.storageStatusLabel()), "<hidden>");
    dialog.showStorageStatus(QStringLiteral("Nicht gespeichert."));
    EXPECT_EQ(statusOf(dialog.storageStatusLabel()), "Nicht gespeichert.");
    dialog.showStorageStatus({});
    EXPECT_EQ(statusOf(dialog.storageStatusLabel()), "<hidden>");
    EXPECT_EQ(dialog.sizeHint(), before) << "hidden, it takes no room";
}

// A status of many lines, told while the window is open, is shown whole: the window grows as far
// as the screen allows, where Qt's first sizing stops at two thirds of the screen. Each status line
// is as high as its words, and the modules' line is hidden while nothing failed.
TEST_F(SettingsDialogTest, StatusesOfManyLinesAreShownWhole) {
    EXPECT_EQ(statusOf(dialog.moduleStatusLabel()), "<hidden>");
    const std::string sentence =
        "Das Tonmodul (/usr/lib/x86_64-linux-gnu/klanglupe/libklanglupe_sound_fluidsynth.so) "
        "gehört zu einem anderen Build und wird nicht geladen.";
    dialog.showSoundStatus(sentence);
    // No inputs are passed, because the reason is shown only when the list is empty.
    dialog.showMidiStatus({}, sentence);
    dialog.showModuleStatus({sentence, sentence});
    // Lets the pending layout and resize happen; before that the labels would still have their old
    // heights.
    QCoreApplication::processEvents();
    for (const QLabel* label :
         {&dialog.soundStatusLabel(), &dialog.midiStatusLabel(), &dialog.moduleStatusLabel()}) {
        EXPECT_TRUE(label->isVisible());
        // heightForWidth gives the height the wrapped text needs at the label's present width, so
        // a smaller height would mean cut-off lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
    }
    EXPECT_LE(dialog.height(), dialog.screen()->availableGeometry().height());
}

// Each row of the setting table has its control, in its group, with its range and its name.
TEST_F(SettingsDialogTest, ShowsEverySettingOfTheTable) {
    for (const SettingDefinition& setting : SettingTable) {
        // Adds the setting's key to failures inside the loop, which would otherwise not tell which
        // row failed.
        SCOPED_TRACE(std::string(setting.key));
        QWidget& control = dialog.control(setting.id);
        EXPECT_EQ(control.accessibleName().toStdString(), setting.accessibleName);
        const auto* group = qobject_cast<QGroupBox*>(control.parentWidget());
        // Stops here because the next line uses the pointer. The group box must be the control's
        // direct parent, not one further up.
        ASSERT_NE(group, nullptr);
        // Any group other than the three named falls through to the practice title, so a new
        // SettingGroup needs a branch of its own here.
        EXPECT_EQ(group->title(), setting.group == SettingGroup::Sound  ? QStringLiteral("Ton")
                                  : setting.group == SettingGroup::Midi ? QStringLiteral("MIDI")
                                  : setting.group == SettingGroup::Chords
                                      ? QStringLiteral("Akkorde")
                                      : QStringLiteral("Üben mit dem MIDI-Keyboard"));
        // The widget's real class picks the branch, and each branch then requires the table to
        // name the same kind of control.
        if (const auto* slider = qobject_cast<QSlider*>(&control)) {
            EXPECT_EQ(setting.control, SettingControl::Slider);
            EXPECT_EQ(slider->minimum(), setting.min);
            EXPECT_EQ(slider->maximum(), setting.max);
        } else if (const auto* spin = qobject_cast<QSpinBox*>(&control)) {
            EXPECT_EQ(setting.control, SettingControl::SpinBox);
            EXPECT_EQ(spin->minimum(), setting.min);
            EXPECT_EQ(spin->maximum(), setting.max);
        } else if (const auto* choice = qobject_cast<QComboBox*>(&control)) {
            // What the machine has, each within the setting's range.
            EXPECT_EQ(setting.control, SettingControl::Choice);
            const std::vector<SettingChoice> offered = settingChoices(setting.id);
            // Must hold before the loop below, which uses the combo box's index in the offered
            // list.
            ASSERT_EQ(choice->count(), static_cast<int>(offered.size()));
            for (int i = 0; i < choice->count(); ++i) {
                const int value = choice->itemData(i).toInt();
                EXPECT_EQ(value, offered[static_cast<std::size_t>(i)].value);
                // A value that clamping leaves unchanged lies within the setting's range.
                EXPECT_EQ(clampedSetting(setting.id, value), value);
            }
        } else {
            // Whatever is none of the classes above has to be a check box, both in the table and
            // in fact.
            EXPECT_EQ(setting.control, SettingControl::CheckBox);
            EXPECT_NE(qobject_cast<QCheckBox*>(&control), nullptr);
        }
    }
    // SetUp has already shown its own values, so this also needs those four to equal the table's
    // defaults.
    EXPECT_EQ(dialog.values(), defaultSettingValues()) << "a new window shows the defaults";
}

struct MidiRow {
    std::string name;
    // Both what is handed to the dialog and what its list must show, in the same order.
    std::vector<std::string> inputs;
    std::string reason;
    std::string status;
    friend void PrintTo(const MidiRow& row, std::ostream* os) { *os << row.name; }
};

class SettingsDialogMidiTest : public SettingsDialogTest,
                               public ::testing::WithParamInterface<MidiRow> {};

TEST_P(SettingsDialogMidiTest, ListsTheInputsAndSaysWhyThereAreNone) {
    dialog.showMidiStatus({"stale input"}, {}); // replaced by what follows
    dialog.showMidiStatus(GetParam().inputs, GetParam().reason);
    std::vector<std::string> listed;
    for (int i = 0; i < dialog.midiInputList().count(); ++i) {
        listed.push_back(dialog.midiInputList().item(i)->text().toStdString());
    }
    // Equality also proves that the stale input is gone and that the second call did not append to
    // the first.
    EXPECT_EQ(listed, GetParam().inputs);
    EXPECT_EQ(statusOf(dialog.midiStatusLabel()), GetParam().status);
}

// The rows cover each outcome: with inputs the line is hidden; with none, the reason gets "Kein
// MIDI: " before it unless it already begins so; with neither inputs nor reason, a general
// sentence is shown.
const std::vector<MidiRow> midiRows{
    {"TwoKeyboards", {"Digital Piano MIDI 1", "USB-Keyboard Port 0"}, "", "<hidden>"},
    {"NoSequencer",
     {},
     "Das ALSA-Sequencer-Gerät fehlt.",
     "Kein MIDI: Das ALSA-Sequencer-Gerät fehlt."},
    {"NothingConnected", {}, "", "Kein MIDI-Keyboard angeschlossen."},
    {"ReasonSaysItAlready",
     {},
     "Kein MIDI: Der ALSA-Sequenzer lässt sich nicht öffnen.",
     "Kein MIDI: Der ALSA-Sequenzer lässt sich nicht öffnen."},
};

// The row's name ends the test's full name, as in
// SettingsDialog/SettingsDialogMidiTest.ListsTheInputsAndSaysWhyThereAreNone/NoSequencer, so
// GoogleTest needs it to be unique and without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(SettingsDialog, SettingsDialogMidiTest, ::testing::ValuesIn(midiRows),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe
