// The features beside the main window. The start-up makes them and hands them the function keys;
// the control rules tell the sound what they answer. Nothing is loaded or opened before the
// window's first frame: then MIDI opens (unless switched off) and the sound module loads (if
// on). The further windows come from their module, loaded when the first of them opens. A played
// chord goes to the practice window once the hand has finished, or is clicked into the main
// window once it has settled.

#include "ui/app/featurewiring.h"

#include "controls/gadgetnumber.h"
#include "midi/openmidiinput.h"
#include "sound/chordplayerloader.h"
#include "ui/app/afterfirstframe.h"
#include "ui/app/answersound.h"
#include "ui/app/featurewindows.h"
#include "ui/app/featurewindowsloader.h"
#include "ui/app/midilistener.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/mainwindow/playedchord.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/options/toolkeys.h"
#include "ui/options/toolsettings.h"
#include "ui/platform/windowkeys.h"

#include <QWidget>

#include <utility>

namespace klanglupe {

namespace {

// Shows a window of its own and brings it to the front.
void present(QWidget& window) {
    window.show();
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
    services.loadWindows = []() -> FeatureWindows* {
        const LoadedFeatureWindows loaded = loadFeatureWindowsFrom(featureWindowsCandidates());
        if (loaded.windows == nullptr) {
            qWarning("klanglupe: Hilfe, Einstellungen, Üben und Akkordlexikon fehlen: %s.",
                     loaded.failure.c_str());
        }
        return loaded.windows;
    };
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
    sound_->setAvailabilityHandler([this] { refreshShownSettings(); });
    tool_.answerObserver = sound_.get();
    midi_ = std::make_unique<MidiListener>(
        [this](const midi::PlayedChord& played) { takePlayedChord(played); },
        [this] { refreshShownSettings(); });
    midi_->setHeldNotesHandler([this](std::span<const int> notes) { takeHeldNotes(notes); });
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
    dictionary_.widget.reset();
    practice_.widget.reset();
    settingsWindow_.widget.reset();
    help_.widget.reset();
    midi_.reset();
    sound_.reset();
}

ToolSettings& FeatureWiring::settings() {
    if (settings_ == nullptr) {
        ownSettings_ = std::make_unique<ToolSettings>();
        settings_ = ownSettings_.get();
    }
    return *settings_;
}

void FeatureWiring::startDeferred() {
    soundWanted_ = soundWanted_ || settings().soundOn();
    sound_->setSettings(settings().soundSettings());
    if (soundWanted_) {
        sound_->setOn(true);
    }
    if (settings().midiListening()) {
        midi_->start(services_.openMidi);
    }
    if (options_.practice) {
        openPractice();
    }
    if (options_.dictionary) {
        openDictionary();
    }
    ready_ = true;
}

void FeatureWiring::act(ToolAction action) {
    switch (action) {
    case ToolAction::Help:
        openHelp();
        break;
    case ToolAction::PlayAgain:
        if (dictionary_.widget && dictionary_.widget->isActiveWindow()) {
            windows_->playAgain(*dictionaryWindow());
        } else {
            sound_->playAgain();
        }
        break;
    case ToolAction::ToggleSound:
        changeSetting(SettingId::SoundOn, soundOn() ? 0 : 1);
        break;
    case ToolAction::Practice:
        openPractice();
        break;
    case ToolAction::Settings:
        openSettings();
        break;
    case ToolAction::Dictionary:
        openDictionary();
        break;
    }
}

void FeatureWiring::takePlayedChord(const midi::PlayedChord& played) {
    // An open question waits for the hand to finish; the main window shows the chord settled.
    if (practice_.widget && practice_.widget->isVisible() &&
        windows_->waitsForAnAnswer(*practiceWindow())) {
        if (played.moment == midi::ChordMoment::Finished) {
            (void)windows_->takePlayedNotes(*practiceWindow(), played.notes);
        }
        return;
    }
    if (dictionaryOpen()) {
        return; // the dictionary has shown the keys
    }
    if (played.moment == midi::ChordMoment::Settled && played.chord) {
        showPlayedChord(tool_, *played.chord);
    }
}

void FeatureWiring::takeHeldNotes(std::span<const int> midiNotes) {
    if (dictionaryOpen()) {
        (void)windows_->showPlayedNotes(*dictionaryWindow(), midiNotes);
    }
}

bool FeatureWiring::dictionaryOpen() const {
    return dictionary_.widget && dictionary_.widget->isVisible();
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
    }
    showSettingsStatus();
}

void FeatureWiring::storeSetting(SettingId id, int value) {
    ToolSettings& stored = settings();
    const bool wasKept = stored.keptInFile();
    stored.setValue(id, value);
    if (wasKept && !stored.keptInFile()) {
        // Said once, when it first happens; the settings window says it as long as it holds.
        qWarning("klanglupe: %s", qUtf8Printable(notKeptText()));
    }
}

QString FeatureWiring::notKeptText() const {
    return QStringLiteral("Die Einstellungen lassen sich nicht speichern (%1): Änderungen "
                          "gelten nur bis zum Beenden.")
        .arg(settings_ != nullptr ? settings_->fileName() : QString());
}

HelpWindow* FeatureWiring::helpWindow() const {
    return help_.window;
}

SettingsDialog* FeatureWiring::settingsWindow() const {
    return settingsWindow_.window;
}

PracticeWindow* FeatureWiring::practiceWindow() const {
    return practice_.window;
}

DictionaryWindow* FeatureWiring::dictionaryWindow() const {
    return dictionary_.window;
}

FeatureWindows* FeatureWiring::windows() {
    if (!windowsAsked_) {
        windowsAsked_ = true;
        if (services_.loadWindows) {
            windows_ = services_.loadWindows();
        }
    }
    return windows_;
}

void FeatureWiring::openHelp() {
    if (!help_.widget) {
        if (windows() == nullptr) {
            return;
        }
        help_ = windows_->makeHelp();
        windowKeys_->watch(*help_.widget);
    }
    present(*help_.widget);
}

void FeatureWiring::openSettings() {
    if (!settingsWindow_.widget) {
        if (windows() == nullptr) {
            return;
        }
        settingsWindow_ =
            windows_->makeSettings([this](SettingId id, int value) { changeSetting(id, value); });
        windowKeys_->watch(*settingsWindow_.widget);
    }
    if (sound::ChordPlayer* player = sound_->player()) {
        player->checkOutput(); // a server started since is found, and the window told
    }
    showSettingsStatus();
    present(*settingsWindow_.widget);
}

void FeatureWiring::openPractice() {
    if (!practice_.widget) {
        if (windows() == nullptr) {
            return;
        }
        PracticeServices services;
        services.keyTable = &tool_.keyTable;
        if (tool_.keyboardPicture) {
            services.keyboardPicture = tool_.keyboardPicture->qImage();
        }
        services.settings = &settings();
        services.player = [this] { return sound_->player(); };
        practice_ = windows_->makePractice(std::move(services), options_.practiceSeed);
        windowKeys_->watch(*practice_.widget);
    }
    present(*practice_.widget);
}

void FeatureWiring::openDictionary() {
    if (!dictionary_.widget) {
        if (windows() == nullptr) {
            return;
        }
        DictionaryServices services;
        services.player = [this] { return sound_->player(); };
        dictionary_ = windows_->makeDictionary(std::move(services));
        windowKeys_->watch(*dictionary_.widget);
    }
    present(*dictionary_.widget);
}

void FeatureWiring::refreshShownSettings() {
    if (settingsWindow_.widget && settingsWindow_.widget->isVisible()) {
        showSettingsStatus();
    }
}

void FeatureWiring::showSettingsStatus() {
    if (!settingsWindow_.widget) {
        return;
    }
    SettingsStatus status;
    status.values = settings().values();
    status.values[SettingId::SoundOn] = soundWanted_ ? 1 : 0; // also when on for this run only
    status.soundUnavailableReason = soundUnavailableReason();
    status.storageProblem = settings().keptInFile() ? QString() : notKeptText();
    if (settings().midiListening()) {
        status.midiInputs = midi_->inputNames();
        status.midiUnavailableReason = midi_->unavailableReason();
    } else {
        status.midiUnavailableReason = "Das Abhören ist ausgeschaltet.";
    }
    windows_->showSettingsStatus(*settingsWindow(), status);
}

} // namespace klanglupe
