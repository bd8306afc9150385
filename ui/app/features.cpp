// The features beside the main window. The start-up makes them and hands them the function keys;
// the control rules tell the sound what they answer. Nothing is loaded or opened before the
// window's first frame: then MIDI opens (unless switched off) and the sound module loads (if
// on). A played chord goes to the practice window, or is clicked into the main window.

#include "ui/app/features.h"

#include "controls/gadgetnumber.h"
#include "midi/openmidiinput.h"
#include "sound/chordplayerloader.h"
#include "ui/app/afterfirstframe.h"
#include "ui/app/answersound.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/app/midilistener.h"
#include "ui/mainwindow/playedchord.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/options/toolkeys.h"
#include "ui/options/toolsettings.h"
#include "ui/platform/windowkeys.h"

#include <QWidget>

#include <utility>

namespace klanglupe {

namespace {

// Shows a window of its own and brings it to the front.
void present(QWidget& window) {
    // A window that is already open but covered needs the raise and the activation; show alone
    // would leave it where it is.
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
        // The path is copied into the closure, which may be called long after options is gone.
        services.openMidi = [path = options.midiInputPath] { return midi::openRawMidiInput(path); };
    }
    return services;
}

Features::Features(ToolData& tool, ToolSettings* settings, const RunOptions& options,
                   FeatureServices services)
    : tool_(tool), settings_(settings), options_(options), services_(std::move(services)),
      soundWanted_(options.soundOn) {
    // Each control event re-creates the name field: its paint is the event's paint.
    sound_ =
        std::make_unique<AnswerSound>([this] { return tool_.window->control(gadget::NameField); },
                                      services_.loadPlayer, sound::SoundSettings{});
    sound_->setPlayedHandler([this] { refreshShownSettings(); });
    tool_.answerObserver = sound_.get();
    midi_ = std::make_unique<MidiListener>(
        [this](const ChordSelection& chord) { takePlayedChord(chord); },
        [this] { refreshShownSettings(); });
    // Numbers without a tool key are ignored. The main window and the other windows share this one
    // handler, so a key acts the same in all of them.
    const auto takeKey = [this](int number) {
        if (const ToolKey* key = toolKeyOfFunctionKey(number)) {
            act(key->action);
        }
    };
    tool_.window->setFunctionKeyHandler(takeKey);
    // The same keys in the tool's other windows, each watched once it is made.
    windowKeys_ = std::make_unique<platform::WindowKeys>(
        [](int number) { return toolKeyOfFunctionKey(number) != nullptr; }, takeKey);
    // The deferred start captures this and is bound to context_, so it is not made once context_
    // is destroyed. Without a widget there is no frame to wait for, and the features count as
    // ready with nothing started.
    if (tool_.window->widget() != nullptr) {
        callAfterFirstFrame(*tool_.window->widget(), context_, [this] { startDeferred(); });
    } else {
        ready_ = true;
    }
}

Features::~Features() {
    // The handler captures this and the window belongs to tool_, so it must be cleared before the
    // members go. The observer is reset only if it is still this object's sound, so one set by
    // someone else stays.
    tool_.window->setFunctionKeyHandler({});
    if (tool_.answerObserver == sound_.get()) {
        tool_.answerObserver = nullptr;
    }
    // The windows may ask for the player: they go before it.
    practice_.reset();
    settingsWindow_.reset();
    help_.reset();
    midi_.reset();
    sound_.reset();
}

// Creates its own settings on first use if none were handed in. From then on settings_ stays on
// that object, so pointers taken from here, such as the practice window's, remain valid.
ToolSettings& Features::settings() {
    if (settings_ == nullptr) {
        ownSettings_ = std::make_unique<ToolSettings>();
        settings_ = ownSettings_.get();
    }
    return *settings_;
}

void Features::startDeferred() {
    // Sound asked for by the run options wins over a stored "off" and is not written back: option
    // on and stored off give on for this run.
    soundWanted_ = soundWanted_ || settings().soundOn();
    // Must come before setOn, which loads the player with the settings held at that moment.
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
    ready_ = true;
}

void Features::act(ToolAction action) {
    switch (action) {
    case ToolAction::Help:
        openHelp();
        break;
    case ToolAction::PlayAgain:
        sound_->playAgain();
        break;
    case ToolAction::ToggleSound:
        // Toggles what is wanted now, not what is stored. With sound on for this run only, the key
        // sends 0 and so switches it off.
        changeSetting(SettingId::SoundOn, soundOn() ? 0 : 1);
        break;
    case ToolAction::Practice:
        openPractice();
        break;
    case ToolAction::Settings:
        openSettings();
        break;
    }
}

void Features::takePlayedChord(const ChordSelection& chord) {
    // A visible practice window gets the chord first; if it does not accept it, the chord falls
    // through to the main window.
    if (practice_ && practice_->isVisible() && practice_->answerWithPlayedChord(chord)) {
        return;
    }
    showPlayedChord(tool_, chord);
}

bool Features::soundOn() const {
    // Reports the wish, not the result: it stays true when the player finds no output, and
    // soundUnavailableReason then tells why.
    return soundWanted_;
}

std::string Features::soundUnavailableReason() const {
    return sound_->unavailableReason();
}

bool Features::midiListening() const {
    return midi_->isStarted();
}

void Features::changeSetting(SettingId id, int value) {
    // Storing comes first because the volume and arpeggio cases read their new values back from
    // the settings.
    storeSetting(id, value);
    switch (id) {
    case SettingId::SoundOn:
        soundWanted_ = value != 0;
        sound_->setOn(soundWanted_);
        break;
    case SettingId::VolumePercent:
    case SettingId::ArpeggioStepMs:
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
    // Runs after the change has taken effect, so the window shows its outcome, such as a reason
    // why sound is unavailable.
    showSettingsStatus();
}

void Features::storeSetting(SettingId id, int value) {
    ToolSettings& stored = settings();
    // Taken before the write to catch the change itself: kept before and not kept after warns,
    // while a write that was already not kept stays silent.
    const bool wasKept = stored.keptInFile();
    stored.setValue(id, value);
    if (wasKept && !stored.keptInFile()) {
        // Said once, when it first happens; the settings window says it as long as it holds.
        qWarning("klanglupe: %s", qUtf8Printable(notKeptText()));
    }
}

QString Features::notKeptText() const {
    return QStringLiteral("Die Einstellungen lassen sich nicht speichern (%1): Änderungen "
                          "gelten nur bis zum Beenden.")
        .arg(settings_ != nullptr ? settings_->fileName() : QString());
}

void Features::openHelp() {
    // The window is made on first use and kept, so it is registered for the function keys just
    // once; later calls only bring it forward.
    if (!help_) {
        help_ = std::make_unique<HelpWindow>();
        windowKeys_->watch(*help_);
    }
    present(*help_);
}

void Features::openSettings() {
    if (!settingsWindow_) {
        settingsWindow_ = std::make_unique<SettingsDialog>();
        windowKeys_->watch(*settingsWindow_);
        SettingsDialog& dialog = *settingsWindow_;
        // The dialog is also the connection's context, so the lambda that captures this is
        // disconnected when the dialog is destroyed.
        QObject::connect(&dialog, &SettingsDialog::settingChanged, &dialog,
                         [this](SettingId id, int value) { changeSetting(id, value); });
    }
    // Filled before it is shown, also when reopened, because refreshShownSettings skips a hidden
    // window.
    showSettingsStatus();
    present(*settingsWindow_);
}

void Features::openPractice() {
    if (!practice_) {
        PracticeServices services;
        services.keyTable = &tool_.keyTable;
        if (tool_.keyboardPicture) {
            services.keyboardPicture = tool_.keyboardPicture->qImage();
        }
        services.settings = &settings();
        // Handed over as a lookup, not a pointer: the player is replaced when sound is switched on
        // again after a failure, and the lookup gives null while sound is off.
        services.player = [this] { return sound_->player(); };
        practice_ = std::make_unique<PracticeWindow>(std::move(services), options_.practiceSeed);
        windowKeys_->watch(*practice_);
    }
    present(*practice_);
}

// Called after each chord handed to the player and by the MIDI listener, to bring the status texts
// up to date.
void Features::refreshShownSettings() {
    if (settingsWindow_ && settingsWindow_->isVisible()) {
        showSettingsStatus();
    }
}

void Features::showSettingsStatus() {
    if (!settingsWindow_) {
        return;
    }
    SettingsDialog& dialog = *settingsWindow_;
    SettingValues shown = settings().values();
    shown[SettingId::SoundOn] = soundWanted_ ? 1 : 0; // also when on for this run only
    dialog.showValues(shown);
    dialog.showSoundStatus(soundUnavailableReason());
    dialog.showStorageStatus(settings().keptInFile() ? QString() : notKeptText());
    // Goes by the stored setting, not by whether the listener is started, so listening that is on
    // but has a problem shows its reason instead of the text for switched off.
    if (settings().midiListening()) {
        dialog.showMidiStatus(midi_->inputNames(), midi_->unavailableReason());
    } else {
        dialog.showMidiStatus({}, "Das Abhören ist ausgeschaltet.");
    }
}

} // namespace klanglupe
