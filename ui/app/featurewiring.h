// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "midi/midiinput.h"
#include "midi/playedchorddetector.h"
#include "sound/chordplayer.h"
#include "ui/options/commandline.h"
#include "ui/mainwindow/mainwindowstate.h"
#include "ui/options/settingtable.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace klanglupe {

namespace platform {
class WindowKeys;
}

class AnswerSound;
class DictionaryWindow;
class HelpWindow;
class KeyPracticeWindow;
class KeysWindow;
class MidiListener;
class PracticeWindow;
class SettingsDialog;
class ToolSettings;
enum class ToolAction;

// Where the features get their sound and their MIDI: the real module and sources, or test ones.
struct FeatureServices {
    std::function<std::unique_ptr<sound::ChordPlayer>(const sound::SoundSettings&)> loadPlayer;
    std::function<std::unique_ptr<midi::MidiInput>()> openMidi;
};

// The windows beyond the main window, each made when it first opens.
enum class FeatureWindow { Help, Settings, Practice, Dictionary, Keys, KeyPractice };

// The sound module loaded on demand; the ALSA sequencer, or the raw MIDI bytes of
// options.midiInputPath when one is named.
[[nodiscard]] FeatureServices systemFeatureServices(const RunOptions& options);

// What the tool offers beside its main window: its function keys, the sound of the answers,
// a MIDI keyboard, and the help, settings, practice and dictionary windows. Made at start-up, it
// costs next to nothing until used: it waits for the first frame before it reads its settings,
// loads the sound or opens MIDI, and makes each window when it first opens. The keys raise no
// control event and change no control.
class FeatureWiring {
public:
    // settings: null for settings of its own, read once the first frame is shown.
    FeatureWiring(MainWindowState& tool, ToolSettings* settings, const RunOptions& options,
                  FeatureServices services);
    ~FeatureWiring();
    FeatureWiring(const FeatureWiring&) = delete;
    FeatureWiring& operator=(const FeatureWiring&) = delete;

    void act(ToolAction action);
    // Shows the window, made on its first open, and brings it to the front.
    void open(FeatureWindow which);

    // A chord played on the keyboard: once finished, the answer to the practice window's open
    // question; else, once settled, shown in the main window as if clicked (unless the window
    // "Tonarten" is in front or the chord dictionary is open, which show the keys held).
    void takePlayedChord(const midi::PlayedChord& played);
    // The keys held after a note-on: shown in the window "Tonarten" while it is in front, else in
    // the chord dictionary while it is open.
    void takeHeldNotes(std::span<const int> midiNotes, bool pressed);

    // True once what waits for the first frame is done (at once when nothing waits).
    [[nodiscard]] bool isReady() const { return ready_; }
    [[nodiscard]] bool soundOn() const;
    // Why sound that is on does not sound, as the settings window says it; empty while it can.
    [[nodiscard]] std::string soundUnavailableReason() const;
    [[nodiscard]] bool midiListening() const;
    // Whether played keys are still being waited on (a timer runs) or input is still being read.
    [[nodiscard]] bool midiBusy() const;
    // The windows, once opened (nullptr before).
    [[nodiscard]] HelpWindow* helpWindow() const;
    [[nodiscard]] SettingsDialog* settingsWindow() const;
    [[nodiscard]] PracticeWindow* practiceWindow() const;
    [[nodiscard]] DictionaryWindow* dictionaryWindow() const;
    [[nodiscard]] KeysWindow* keysWindow() const { return keys_.get(); }
    [[nodiscard]] KeyPracticeWindow* keyPracticeWindow() const { return keyPractice_.get(); }

private:
    [[nodiscard]] ToolSettings& settings();
    void startDeferred();
    // A setting changed by the user (a key or the settings window): stored, then used.
    void changeSetting(SettingId id, int value);
    // The main window spells its next answer by theory or by the key names.
    void showTheorySpelling(bool on);
    void storeSetting(SettingId id, int value);
    [[nodiscard]] QString notKeptText() const;
    // The window, made when first asked for.
    [[nodiscard]] QWidget& made(FeatureWindow which);
    // An open dictionary in front, or while another program is: the keys played are shown there.
    [[nodiscard]] bool dictionaryTakesMidi() const;
    [[nodiscard]] bool keysInFront() const;
    // An open question of the practice window in front: the keys played are its answer.
    [[nodiscard]] bool practiceTakesMidi() const;
    // The listener reports keys held still for the hold time where the learner chose so.
    void useHoldStill();
    // What the settings window shows, read again: values, sound, MIDI and storage.
    void showSettingsStatus();
    // The same while the settings window is on the screen.
    void refreshShownSettings();

    MainWindowState& tool_;
    ToolSettings* settings_;
    std::unique_ptr<ToolSettings> ownSettings_;
    QObject context_; // what is queued for later dies with the features
    RunOptions options_;
    FeatureServices services_;
    bool soundWanted_ = false; // sound is on for this run (setting, command line or key)
    bool ready_ = false;
    std::unique_ptr<AnswerSound> sound_;
    std::unique_ptr<MidiListener> midi_;
    std::unique_ptr<platform::WindowKeys> windowKeys_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<SettingsDialog> settingsWindow_;
    std::unique_ptr<PracticeWindow> practice_;
    std::unique_ptr<DictionaryWindow> dictionary_;
    std::unique_ptr<KeysWindow> keys_;
    std::unique_ptr<KeyPracticeWindow> keyPractice_;
    // The key practice in front while a cadence waits for its chords: it takes the keyboard.
    [[nodiscard]] bool keyPracticePlayedInto() const;
};

} // namespace klanglupe
