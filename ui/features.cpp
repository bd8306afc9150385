// The features beside the main window. The start-up makes them and hands them the function keys;
// the control rules tell the sound what they answer. Nothing is loaded or opened before the
// window's first frame: then MIDI opens (unless switched off) and the sound module loads (if
// on). A played chord goes to the practice window once the hand has finished, or is clicked into
// the main window once it has settled.

#include "ui/features.h"

#include "midi/openmidiinput.h"
#include "sound/chordplayerloader.h"
#include "ui/afterfirstframe.h"
#include "ui/answersound.h"
#include "ui/helpwindow.h"
#include "ui/midilistener.h"
#include "ui/playedchord.h"
#include "ui/practicewindow.h"
#include "ui/settingsdialog.h"
#include "ui/toolkeys.h"
#include "ui/toolsettings.h"

#include <QWidget>

#include <utility>

namespace klanglupe {

namespace {

// Shows a window of its own and brings it to the front.
void present(QWidget& window) {
    // For a window that is already open, show() changes nothing; raising and activating it bring
    // it forward when the user asks again.
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

// Only puts functions together: no player is loaded and no MIDI input opened until Features calls
// them.
FeatureServices systemFeatureServices(const RunOptions& options) {
    FeatureServices services;
    services.loadPlayer = [](const sound::SoundSettings& settings) {
        return sound::loadChordPlayer(settings);
    };
    if (options.midiInputPath.empty()) {
        services.openMidi = [] { return midi::openMidiInput(); };
    } else {
        // The path is copied into the function, which runs later and must not depend on options
        // still existing.
        services.openMidi = [path = options.midiInputPath] { return midi::openRawMidiInput(path); };
    }
    return services;
}

// The tool must already have its window and must outlive this object, which keeps a reference to
// it. The sound starts with default settings here; startDeferred puts the stored ones in their
// place.
Features::Features(ToolData& tool, ToolSettings* settings, const RunOptions& options,
                   FeatureServices services)
    : tool_(tool), settings_(settings), options_(options), services_(std::move(services)),
      soundWanted_(options.soundOn) {
    sound_ = std::make_unique<AnswerSound>(tool_, services_.loadPlayer, sound::SoundSettings{});
    tool_.answerObserver = sound_.get();
    midi_ = std::make_unique<MidiListener>(
        [this](const midi::PlayedChord& played) { takePlayedChord(played); },
        [this] {
            // A hidden settings window needs no refresh, because openSettings fills in the current
            // values before showing it.
            if (settingsWindow_ && settingsWindow_->isVisible()) {
                showSettingsStatus();
            }
        });
    tool_.window->setFunctionKeyHandler([this](int number) {
        if (const ToolKey* key = toolKeyOfFunctionKey(number)) {
            act(key->action);
        }
    });
    if (tool_.window->widget() != nullptr) {
        callAfterFirstFrame(*tool_.window->widget(), context_, [this] { startDeferred(); });
    } else {
        // Without a widget there is no first frame to wait for, so startDeferred is not run: sound
        // and MIDI then start only through setSoundOn and setMidiListening.
        ready_ = true;
    }
}

// Must run while the tool still has its window, so before shutDownTool. The key handler goes
// first, so that no key reaches a feature that is being taken down. The observer is detached only
// if it is still this object's sound; one set by somebody else stays.
Features::~Features() {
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

// When the caller passed no settings, the first call makes a set owned by this object, and later
// calls return the same one. The practice window keeps a pointer to it.
ToolSettings& Features::settings() {
    if (settings_ == nullptr) {
        ownSettings_ = std::make_unique<ToolSettings>();
        settings_ = ownSettings_.get();
    }
    return *settings_;
}

void Features::startDeferred() {
    // The run option can switch the sound on but not off, and it is not stored: with the option on
    // and the setting off, the sound plays in this run while the setting stays off.
    soundWanted_ = soundWanted_ || settings().soundOn();
    // The stored values go in before the sound is switched on, so that it does not start with the
    // constructor's defaults.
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
    // Set last, when the sound, MIDI and a practice window asked for at start have all been dealt
    // with.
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
        setSoundOn(!soundOn());
        break;
    case ToolAction::Practice:
        openPractice();
        break;
    case ToolAction::Settings:
        openSettings();
        break;
    }
}

void Features::takePlayedChord(const midi::PlayedChord& played) {
    // An open question waits for the hand to finish; the main window shows the chord settled.
    if (practice_ && practice_->isVisible() && practice_->waitsForAnAnswer()) {
        if (played.moment == midi::ChordMoment::Finished) {
            (void)practice_->answerWithPlayedChord(played.chord);
        }
        // Every other moment ends here too: while a question is open, a settled chord is dropped
        // and leaves the main window as it is.
        return;
    }
    // Outside a question it is the other way round: a finished chord is ignored here.
    if (played.moment == midi::ChordMoment::Settled) {
        showPlayedChord(tool_, played.chord);
    }
}

// Tells what the user wants, not whether a player could be loaded; soundUnavailableReason covers
// that. ToggleSound flips this wish, so the key works even without a player.
bool Features::soundOn() const {
    return soundWanted_;
}

std::string Features::soundUnavailableReason() const {
    return sound_->unavailableReason();
}

bool Features::midiListening() const {
    return midi_->isStarted();
}

bool Features::midiBusy() const {
    return midi_->isBusy();
}

// The key and the settings window both come through here, which keeps the wish, the stored setting
// and the sound in step. The refresh at the end lets an existing settings window follow the key.
void Features::setSoundOn(bool on) {
    soundWanted_ = on;
    settings().setSoundOn(on);
    sound_->setOn(on);
    showSettingsStatus();
}

// The setting is stored first because showSettingsStatus reads it back to choose its text.
void Features::setMidiListening(bool on) {
    settings().setMidiListening(on);
    if (on) {
        midi_->start(services_.openMidi);
    } else {
        midi_->stop();
    }
    showSettingsStatus();
}

void Features::openHelp() {
    if (!help_) {
        help_ = std::make_unique<HelpWindow>();
    }
    present(*help_);
}

// The window is made and connected once, then reused. The dialog is also the context of its
// connections, so they end with it; the functions capture this object, which owns the dialog.
void Features::openSettings() {
    if (!settingsWindow_) {
        settingsWindow_ = std::make_unique<SettingsDialog>();
        SettingsDialog& dialog = *settingsWindow_;
        QObject::connect(&dialog, &SettingsDialog::soundOnChanged, &dialog,
                         [this](bool on) { setSoundOn(on); });
        QObject::connect(&dialog, &SettingsDialog::volumeChanged, &dialog, [this](int percent) {
            settings().setVolumePercent(percent);
            // The sound takes its settings as one set, so the whole set is read back after one
            // value has changed.
            sound_->setSettings(settings().soundSettings());
        });
        QObject::connect(&dialog, &SettingsDialog::arpeggioStepChanged, &dialog, [this](int ms) {
            settings().setArpeggioStepMs(ms);
            sound_->setSettings(settings().soundSettings());
        });
        QObject::connect(&dialog, &SettingsDialog::midiListeningChanged, &dialog,
                         [this](bool on) { setMidiListening(on); });
    }
    // Filled in before it is shown, so that the window does not appear with old values.
    showSettingsStatus();
    present(*settingsWindow_);
}

// The window gets pointers into the tool and the settings, so it must be gone before either of
// them. The practice seed counts only when the window is first made; opening it again keeps the
// same window.
void Features::openPractice() {
    if (!practice_) {
        PracticeServices services;
        services.keyTable = &tool_.keyTable;
        if (tool_.keyboardPicture) {
            services.keyboardPicture = tool_.keyboardPicture->qImage();
        }
        services.settings = &settings();
        // Handed over as a function because the player may appear or change after this window is
        // made, for example when the sound is switched on later.
        services.player = [this] { return sound_->player(); };
        practice_ = std::make_unique<PracticeWindow>(std::move(services), options_.practiceSeed);
    }
    present(*practice_);
}

void Features::showSettingsStatus() {
    if (!settingsWindow_) {
        return;
    }
    SettingsDialog& dialog = *settingsWindow_;
    // The sound's tick comes from soundWanted_, not from the stored setting, which can still be
    // off when the run option switched the sound on.
    dialog.showValues({soundWanted_, settings().volumePercent(), settings().arpeggioStepMs(),
                       settings().midiListening()});
    dialog.showSoundStatus(soundUnavailableReason());
    // The setting decides, not the open input: if listening is wanted but failed, the reason is
    // shown instead of the text for switched off.
    if (settings().midiListening()) {
        dialog.showMidiStatus(midi_->inputNames(), midi_->unavailableReason());
    } else {
        dialog.showMidiStatus({}, "Das Abhören ist ausgeschaltet.");
    }
}

} // namespace klanglupe
