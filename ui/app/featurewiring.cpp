// SPDX-License-Identifier: GPL-3.0-or-later
// The features beside the main window. The start-up makes them and hands them the function keys;
// the control rules tell the sound what they answer. Nothing is loaded or opened before the
// window's first frame: then MIDI opens (unless switched off) and the sound module loads (if
// on). Each further window is made when it first opens. A played
// chord goes to the practice window once the hand has finished, or is clicked into the main
// window once it has settled.

#include "ui/app/featurewiring.h"

#include "controls/gadgetnumber.h"
#include "midi/openmidiinput.h"
#include "modules/moduleloader.h"
#include "sound/chordplayerloader.h"
#include "ui/app/afterfirstframe.h"
#include "ui/app/answersound.h"
#include "ui/app/midilistener.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/keypractice/keypracticewindow.h"
#include "ui/keys/keyswindow.h"
#include "ui/mainwindow/playedchord.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/options/toolkeys.h"
#include "ui/options/toolsettings.h"
#include "ui/platform/windowkeys.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace klanglupe {

namespace {

// Shows a window of its own and brings it to the front.
void present(QWidget& window) {
    window.show();
    // A window that is already open may lie behind others, where show() alone changes nothing.
    window.raise();
    window.activateWindow();
}

} // namespace

FeatureServices systemFeatureServices(const RunOptions& options) {
    FeatureServices services;
    services.loadPlayer = [](const sound::SoundSettings& settings) {
        return sound::loadChordPlayer(settings);
    };
    if (options.midiInputPath.empty()) {
        services.openMidi = [] { return midi::openMidiInput(); };
    } else {
        services.openMidi = [path = options.midiInputPath] { return midi::openRawMidiInput(path); };
    }
    return services;
}

FeatureWiring::FeatureWiring(MainWindowState& tool, ToolSettings* settings,
                             const RunOptions& options, FeatureServices services)
    : tool_(tool), settings_(settings), options_(options), services_(std::move(services)),
      soundWanted_(options.soundOn) {
    // Each control event re-creates the name field: its paint is the event's paint.
    sound_ =
        std::make_unique<AnswerSound>([this] { return tool_.window->control(gadget::NameField); },
                                      services_.loadPlayer, sound::SoundSettings{});
    sound_->setPlayedHandler([this] { refreshShownSettings(); });
    sound_->setAvailabilityHandler([this] {
        refreshShownSettings();
        if (practice_) {
            practice_->soundChanged(); // a server found or lost
        }
    });
    tool_.answerObserver = sound_.get();
    midi_ = std::make_unique<MidiListener>(
        [this](const midi::PlayedChord& played) { takePlayedChord(played); },
        [this] { refreshShownSettings(); });
    midi_->setHeldNotesHandler(
        [this](std::span<const int> notes, bool pressed) { takeHeldNotes(notes, pressed); });
    midi_->setPedalHandler([this] {
        if (practiceTakesMidi() && this->settings().value(SettingId::PedalChecks) != 0) {
            practice_->checkPlayedAnswer();
        }
    });
    const auto takeKey = [this](int number) {
        if (const ToolKey* key = toolKeyOfFunctionKey(number)) {
            act(key->action);
        }
    };
    tool_.window->setFunctionKeyHandler(takeKey);
    // The same keys in the tool's other windows, each watched once it is made.
    windowKeys_ = std::make_unique<platform::WindowKeys>(
        [](int number) { return toolKeyOfFunctionKey(number) != nullptr; }, takeKey);
    if (tool_.window->widget() != nullptr) {
        callAfterFirstFrame(*tool_.window->widget(), context_, [this] { startDeferred(); });
    } else {
        ready_ = true;
    }
}

FeatureWiring::~FeatureWiring() {
    tool_.window->setFunctionKeyHandler({});
    if (tool_.answerObserver == sound_.get()) {
        tool_.answerObserver = nullptr;
    }
    // The windows may ask for the player: they go before it.
    keyPractice_.reset();
    keys_.reset();
    dictionary_.reset();
    practice_.reset();
    settingsWindow_.reset();
    help_.reset();
    midi_.reset();
    sound_.reset();
}

ToolSettings& FeatureWiring::settings() {
    // Created on first use rather than in the constructor, so that start-up does not read
    // settings. Later calls return the same object through settings_.
    if (settings_ == nullptr) {
        ownSettings_ = std::make_unique<ToolSettings>();
        settings_ = ownSettings_.get();
    }
    return *settings_;
}

void FeatureWiring::startDeferred() {
    showTheorySpelling(settings().theorySpelling());
    soundWanted_ = soundWanted_ || settings().soundOn();
    sound_->setSettings(settings().soundSettings());
    if (soundWanted_) {
        sound_->setOn(true);
    }
    useHoldStill();
    if (settings().midiListening()) {
        midi_->start(services_.openMidi);
    }
    if (options_.practice) {
        open(FeatureWindow::Practice);
    }
    if (options_.dictionary) {
        open(FeatureWindow::Dictionary);
    }
    if (options_.keys) {
        open(FeatureWindow::Keys);
    }
    if (options_.keyPractice) {
        open(FeatureWindow::KeyPractice);
    }
    ready_ = true;
}

void FeatureWiring::act(ToolAction action) {
    switch (action) {
    case ToolAction::Help:
        open(FeatureWindow::Help);
        break;
    case ToolAction::PlayAgain:
        if (dictionary_ && dictionary_->isActiveWindow()) {
            dictionary_->playAgain();
        } else if (keys_ && keys_->isActiveWindow()) {
            keys_->playAgain();
        } else if (keyPractice_ && keyPractice_->isActiveWindow()) {
            keyPractice_->playAgain();
        } else if (practice_ && practice_->isActiveWindow()) {
            practice_->playAgain();
        } else {
            sound_->playAgain();
        }
        break;
    case ToolAction::ToggleSound:
        changeSetting(SettingId::SoundOn, soundOn() ? 0 : 1);
        break;
    case ToolAction::Practice:
        open(FeatureWindow::Practice);
        break;
    case ToolAction::Settings:
        open(FeatureWindow::Settings);
        break;
    case ToolAction::Dictionary:
        open(FeatureWindow::Dictionary);
        break;
    case ToolAction::Keys:
        open(FeatureWindow::Keys);
        break;
    case ToolAction::KeyPractice:
        open(FeatureWindow::KeyPractice);
        break;
    }
}

void FeatureWiring::takePlayedChord(const midi::PlayedChord& played) {
    // An open question in front has the held keys (takeHeldNotes) and is judged when the learner
    // says so; the main window would name the question's chord, so it gets none meanwhile.
    // Behind another window the question takes nothing.
    if (practiceTakesMidi()) {
        if (played.moment == midi::ChordMoment::HeldStill) {
            practice_->checkPlayedAnswer(); // as chosen in the settings
        }
        return;
    }
    if (keyPracticePlayedInto()) {
        return;
    }
    if (keysInFront() || dictionaryTakesMidi()) {
        return; // the window "Tonarten" or the dictionary has shown the keys
    }
    if (played.moment == midi::ChordMoment::Settled && played.chord) {
        // The keyboard sounds the chord itself: shown, not played back.
        sound_->setPlayedByHand(true);
        showPlayedChord(tool_, *played.chord);
        sound_->setPlayedByHand(false);
    }
}

void FeatureWiring::takeHeldNotes(std::span<const int> midiNotes, bool pressed) {
    if (practiceTakesMidi()) {
        practice_->showHeldNotes(midiNotes);
        return;
    }
    if (keysInFront()) {
        if (pressed) {
            (void)keys_->showPlayedNotes(midiNotes);
        }
        return;
    }
    if (keyPracticePlayedInto()) {
        keyPractice_->showHeldNotes(midiNotes, pressed);
        return;
    }
    if (pressed && dictionaryTakesMidi()) {
        (void)dictionary_->showPlayedNotes(midiNotes);
    }
}

bool FeatureWiring::keysInFront() const {
    return keys_ && keys_->isActiveWindow();
}

bool FeatureWiring::practiceTakesMidi() const {
    return practice_ && practice_->isActiveWindow() && practice_->waitsForAnAnswer();
}

void FeatureWiring::useHoldStill() {
    if (settings().value(SettingId::JudgeHeldStill) != 0) {
        midi_->setHoldStillWait(
            std::chrono::milliseconds(settings().value(SettingId::HeldStillMs)));
    } else {
        midi_->setHoldStillWait(std::nullopt);
    }
}

bool FeatureWiring::keyPracticePlayedInto() const {
    return keyPractice_ && keyPractice_->isActiveWindow() && keyPractice_->waitsForPlayedChords();
}

bool FeatureWiring::dictionaryTakesMidi() const {
    // The window in front takes the keys: the dictionary when it is, or, while none of the tool's
    // windows is in front (another program is), the open dictionary rather than the main window.
    return dictionary_ && dictionary_->isVisible() &&
           (dictionary_->isActiveWindow() || QApplication::activeWindow() == nullptr);
}

bool FeatureWiring::soundOn() const {
    return soundWanted_;
}

std::string FeatureWiring::soundUnavailableReason() const {
    return sound_->unavailableReason();
}

bool FeatureWiring::midiListening() const {
    return midi_->isStarted();
}

bool FeatureWiring::midiBusy() const {
    return midi_->isBusy();
}

void FeatureWiring::changeSetting(SettingId id, int value) {
    storeSetting(id, value);
    switch (id) {
    case SettingId::SoundOn:
        soundWanted_ = value != 0;
        sound_->setOn(soundWanted_);
        if (practice_) {
            practice_->soundChanged();
        }
        break;
    case SettingId::VolumePercent:
    case SettingId::ArpeggioStepMs:
    case SettingId::Piano:
        sound_->setSettings(settings().soundSettings());
        break;
    case SettingId::MidiListening:
        if (value != 0) {
            midi_->start(services_.openMidi);
        } else {
            midi_->stop();
        }
        break;
    case SettingId::TheorySpelling:
        showTheorySpelling(value != 0);
        break;
    case SettingId::KeysEnglish:
        if (keys_) {
            keys_->setLanguage(value != 0 ? NoteLanguage::English : NoteLanguage::German);
        }
        break;
    case SettingId::JudgeHeldStill:
    case SettingId::HeldStillMs:
        useHoldStill();
        break;
    case SettingId::PedalChecks:
        break; // read as the pedal goes down
    }
    showSettingsStatus();
}

void FeatureWiring::showTheorySpelling(bool on) {
    tool_.chordSpelling = on ? ChordSpelling::Theory : ChordSpelling::KeyNames;
}

void FeatureWiring::storeSetting(SettingId id, int value) {
    ToolSettings& stored = settings();
    // Remembered before the write, to catch the change from kept to not kept. True then false
    // warns; false then false, at the next change, stays quiet.
    const bool wasKept = stored.keptInFile();
    stored.setValue(id, value);
    if (wasKept && !stored.keptInFile()) {
        // Said once, when it first happens; the settings window says it as long as it holds.
        qWarning("klanglupe: %s", qUtf8Printable(notKeptText()));
    }
}

QString FeatureWiring::notKeptText() const {
    // Reads settings_ directly, since the const function cannot call settings(), which may create
    // the object; with none yet, the file name is left empty.
    return QStringLiteral("Die Einstellungen lassen sich nicht speichern (%1): Änderungen "
                          "gelten nur bis zum Beenden.")
        .arg(settings_ != nullptr ? settings_->fileName() : QString());
}

HelpWindow* FeatureWiring::helpWindow() const {
    return help_.get();
}

SettingsDialog* FeatureWiring::settingsWindow() const {
    return settingsWindow_.get();
}

PracticeWindow* FeatureWiring::practiceWindow() const {
    return practice_.get();
}

DictionaryWindow* FeatureWiring::dictionaryWindow() const {
    return dictionary_.get();
}

QWidget& FeatureWiring::made(FeatureWindow which) {
    // Each made window is watched once for the tool's keys.
    const auto watched = [this](auto& window) -> QWidget& {
        windowKeys_->watch(*window);
        return *window;
    };
    switch (which) {
    case FeatureWindow::Help:
        if (!help_) {
            help_ = std::make_unique<HelpWindow>();
            return watched(help_);
        }
        return *help_;
    case FeatureWindow::Settings:
        if (!settingsWindow_) {
            settingsWindow_ = std::make_unique<SettingsDialog>();
            QObject::connect(settingsWindow_.get(), &SettingsDialog::settingChanged, &context_,
                             [this](SettingId id, int value) { changeSetting(id, value); });
            return watched(settingsWindow_);
        }
        return *settingsWindow_;
    case FeatureWindow::Practice:
        if (!practice_) {
            PracticeServices services;
            services.keyTable = &tool_.keyTable;
            if (tool_.keyboardPicture) {
                services.keyboardPicture = tool_.keyboardPicture->qImage();
            }
            services.settings = &settings();
            services.player = [this] { return sound_->player(); };
            practice_ =
                std::make_unique<PracticeWindow>(std::move(services), options_.practiceSeed);
            return watched(practice_);
        }
        return *practice_;
    case FeatureWindow::Dictionary:
        if (!dictionary_) {
            DictionaryServices services;
            services.player = [this] { return sound_->player(); };
            dictionary_ = std::make_unique<DictionaryWindow>(std::move(services));
            return watched(dictionary_);
        }
        return *dictionary_;
    case FeatureWindow::Keys:
        if (!keys_) {
            KeysServices services;
            services.player = [this] { return sound_->player(); };
            services.language = settings().value(SettingId::KeysEnglish) != 0
                                    ? NoteLanguage::English
                                    : NoteLanguage::German;
            services.languageChosen = [this](NoteLanguage language) {
                changeSetting(SettingId::KeysEnglish, language == NoteLanguage::English ? 1 : 0);
            };
            services.openPractice = [this] { open(FeatureWindow::KeyPractice); };
            keys_ = std::make_unique<KeysWindow>(std::move(services));
            return watched(keys_);
        }
        return *keys_;
    case FeatureWindow::KeyPractice:
        if (!keyPractice_) {
            KeyPracticeServices services;
            services.settings = &settings();
            services.player = [this] { return sound_->player(); };
            keyPractice_ =
                std::make_unique<KeyPracticeWindow>(std::move(services), options_.practiceSeed);
            return watched(keyPractice_);
        }
        return *keyPractice_;
    }
    return made(FeatureWindow::Help); // a value of no window: the help, never a null window
}

void FeatureWiring::open(FeatureWindow which) {
    QWidget& window = made(which);
    if (which == FeatureWindow::Settings) {
        if (sound::ChordPlayer* player = sound_->player()) {
            player->checkOutput(); // a server started since is found, and the window told
        }
        showSettingsStatus();
    } else if (which == FeatureWindow::Help) {
        help_->showModuleStatus(moduleFailures());
    }
    present(window);
}

void FeatureWiring::refreshShownSettings() {
    if (settingsWindow_ && settingsWindow_->isVisible()) {
        showSettingsStatus();
    }
}

void FeatureWiring::showSettingsStatus() {
    if (!settingsWindow_) {
        return;
    }
    SettingValues values = settings().values();
    values[SettingId::SoundOn] = soundWanted_ ? 1 : 0; // also when on for this run only
    settingsWindow_->showValues(values);
    const std::string soundReason = soundUnavailableReason();
    settingsWindow_->showSoundStatus(soundReason);
    settingsWindow_->showStorageStatus(settings().keptInFile() ? QString() : notKeptText());
    if (settings().midiListening()) {
        settingsWindow_->showMidiStatus(midi_->inputNames(), midi_->unavailableReason());
    } else {
        settingsWindow_->showMidiStatus({}, "Das Abhören ist ausgeschaltet.");
    }
    // A module the sound line names already is not told twice.
    std::vector<std::string> failures = moduleFailures();
    std::erase_if(failures, [&soundReason](const std::string& failure) {
        return soundReason.find(failure) != std::string::npos;
    });
    settingsWindow_->showModuleStatus(failures);
}

} // namespace klanglupe
