// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/soundthread.h"

#include "sound/pianos.h"

#include <array>
#include <utility>

namespace klanglupe::sound {

namespace {

constexpr double LiveSampleRate = 44100.0;
// How long past its expected end a chord may sound before its output is given up regardless.
constexpr int StuckOutputGraceMs = 3000;
// How long the sound thread waits for a server to answer before it says that it does not.
constexpr std::chrono::milliseconds ConnectTimeout{1500};

// A server gone away is looked for again this often, for this long, so that the settings
// window's status follows a server that is restarted without a chord played meanwhile; then only
// at the next chord or check. Without a server a look is one refused connection.
constexpr std::chrono::milliseconds LookAgainEvery{1000};
constexpr std::chrono::minutes LookAgainFor{2};
constexpr std::chrono::milliseconds LookAgainTimeout{300};

const std::string NoOutputReason = "Kein Ton: weder ein Tonserver (PulseAudio oder PipeWire) noch "
                                   "ein Audiogerät (ALSA) ist erreichbar.";
const std::string NoAnswerReason =
    "Kein Ton: der Tonserver (PulseAudio oder PipeWire) antwortet nicht.";
const std::string LostReason =
    "Kein Ton: der Tonserver (PulseAudio oder PipeWire) ist nicht mehr erreichbar.";

} // namespace

SoundThread::SoundThread(const std::string& soundfontPath, std::string outputFile,
                         const SoundSettings& settings, int cutFadeMs)
    : outputFile_(std::move(outputFile)), standardPiano_(soundfontPath),
      chosenPiano_(settings.piano), synth_(
                                        soundfontPath, LiveSampleRate, settings,
                                        [this](std::uintptr_t chord) {
                                            {
                                                const std::lock_guard lock(mutex_);
                                                mailbox_.faded = chord;
                                            }
                                            wake_.notify_one();
                                        },
                                        cutFadeMs),
      pulse_(
          synth_,
          [this] {
              {
                  const std::lock_guard lock(mutex_);
                  mailbox_.lost = true;
              }
              wake_.notify_one();
          },
          [this] {
              {
                  const std::lock_guard lock(mutex_);
                  mailbox_.stalled = true;
              }
              wake_.notify_one();
          }),
      reason_(synth_.failure()) {}

void SoundThread::postPlay(std::span<const int> midiNotes, PlayStyle style) {
    {
        const std::lock_guard lock(mutex_);
        mailbox_.request = Play{{midiNotes.begin(), midiNotes.end()}, style};
        // Set together with the request, so that isSounding() does not stay false until the sound
        // thread wakes.
        sounding_ = true;
    }
    wake_.notify_one();
}

void SoundThread::postStop() {
    {
        const std::lock_guard lock(mutex_);
        if (!sounding_) {
            return;
        }
        // A request that holds no chord means stop; no request at all would mean nothing to do. It
        // also replaces a chord still waiting.
        mailbox_.request = std::optional<Play>{};
    }
    wake_.notify_one();
}

void SoundThread::postSettings(const SoundSettings& settings) {
    {
        const std::lock_guard lock(mutex_);
        mailbox_.settings = settings;
    }
    wake_.notify_one();
}

void SoundThread::postCheck() {
    {
        const std::lock_guard lock(mutex_);
        mailbox_.check = true;
    }
    wake_.notify_one();
}

void SoundThread::postQuit() {
    {
        const std::lock_guard lock(mutex_);
        mailbox_.quit = true;
    }
    wake_.notify_one();
}

bool SoundThread::isSounding() const {
    const std::lock_guard lock(mutex_);
    return sounding_;
}

std::string SoundThread::unavailableReason() const {
    const std::lock_guard lock(mutex_);
    return reason_;
}

void SoundThread::setAvailabilityListener(std::function<void()> listener) {
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool SoundThread::waitUntilFinished(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finishedWake_.wait_for(lock, timeout, [this] { return finished_; });
}

SoundThread::Work SoundThread::nextWork() {
    std::unique_lock lock(mutex_);
    const auto ready = [this] {
        const Work& m = mailbox_;
        return m.request || m.settings || m.faded || m.lost || m.stalled || m.check || m.quit;
    };
    std::optional<std::chrono::steady_clock::time_point> wake = overdue_;
    if (lookAgain_ && (!wake || lookAgain_->next < *wake)) {
        wake = lookAgain_->next;
    }
    if (wake) {
        wake_.wait_until(lock, *wake, ready);
    } else {
        wake_.wait(lock, ready);
    }
    return std::exchange(mailbox_, Work{});
}

void SoundThread::run() {
    // Another piano's soundfont takes up to a second to read: here, never on the caller's thread.
    if (chosenPiano_ != piano_) {
        changePiano(chosenPiano_);
    }
    checkOutput();
    for (;;) {
        const Work work = nextWork();
        if (work.quit) {
            break;
        }
        if (work.settings) {
            if (work.settings->piano != piano_) {
                changePiano(work.settings->piano);
            }
            synth_.setSettings(*work.settings);
        }
        if (work.lost) {
            pulse_.disconnect();
            setReason(LostReason);
            serverMissing();
        }
        if (work.stalled) {
            // A stalled server's stream would start its next chord with gaps: a fresh one, and
            // the chord that was to sound then plays again from its start, from silence (what
            // sounded on the old stream went with it).
            pulse_.disconnect();
            synth_.silence();
            if (soundingChord_ && !work.request) {
                const Play again = *soundingChord_;
                play(again);
                continue;
            }
        }
        const bool faded = work.faded && *work.faded == synth_.currentChord();
        const bool overdue = overdue_ && std::chrono::steady_clock::now() >= *overdue_;
        if (work.request && *work.request) {
            play(**work.request);
        } else if (work.request && pulse_.isReady() && overdue_ && !overdue) {
            fadeOut();
        } else if (work.request || faded || overdue || (work.lost && overdue_)) {
            silence();
        }
        if (work.check && !overdue_) {
            checkOutput();
        } else if (lookAgain_ && !overdue_ &&
                   std::chrono::steady_clock::now() >= lookAgain_->next) {
            lookForServer();
        }
    }
    silence();
    pulse_.disconnect();
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedWake_.notify_all();
}

void SoundThread::checkOutput() {
    if (!synth_.failure().empty() || !outputFile_.empty()) {
        // A file is opened for each chord; a piano that failed has said why.
        return;
    }
    switch (pulse_.connect(ConnectTimeout)) {
    case PulseChordOutput::Connection::Ready:
        serverFound();
        return;
    case PulseChordOutput::Connection::NoAnswer:
        setReason(NoAnswerReason);
        serverMissing();
        return;
    case PulseChordOutput::Connection::NoServer:
        serverMissing();
        break;
    }
    // Says whether ALSA would do; opened and closed again, it costs nothing later.
    if (driver_ == nullptr && openDriver()) {
        closeDriver();
    }
}

std::string SoundThread::pianoFile(int piano) const {
    return piano == static_cast<int>(PianoId::Standard) ? standardPiano_ : pianoPath(piano);
}

void SoundThread::changePiano(int piano) {
    piano_ = piano;
    // The renderer held off while the soundfont changes; what sounds is cut.
    closeDriver();
    pulse_.pause([&] {
        if (!synth_.loadSoundfont(pianoFile(piano))) {
            synth_.loadSoundfont(standardPiano_);
        }
    });
    overdue_.reset();
    soundingChord_.reset();
    becomeSilent();
    if (!synth_.failure().empty()) {
        setReason(synth_.failure());
    } else if (outputFile_.empty() && pulse_.isReady()) {
        setReason("");
    }
}

void SoundThread::serverFound() {
    lookAgain_.reset();
    setReason("");
}

void SoundThread::serverMissing() {
    const auto now = std::chrono::steady_clock::now();
    if (!lookAgain_) {
        lookAgain_ = LookAgain{now + LookAgainEvery, now + LookAgainFor};
    }
}

void SoundThread::lookForServer() {
    const auto now = std::chrono::steady_clock::now();
    if (pulse_.connect(LookAgainTimeout) == PulseChordOutput::Connection::Ready) {
        serverFound();
        return;
    }
    if (now + LookAgainEvery > lookAgain_->until) {
        lookAgain_.reset();
        return;
    }
    lookAgain_->next = now + LookAgainEvery;
}

void SoundThread::play(const Play& chord) {
    if (!synth_.failure().empty()) {
        becomeSilent();
        return;
    }
    if (outputFile_.empty()) {
        const PulseChordOutput::Connection connection = pulse_.connect(ConnectTimeout);
        if (connection == PulseChordOutput::Connection::Ready) {
            lookAgain_.reset();
            closeDriver();
            const int lengthMs = pulse_.startChord([&](int fadedFrames) {
                return synth_.queueChord(chord.notes, chord.style, fadedFrames);
            });
            setReason("");
            if (lengthMs == 0) {
                silence();
                return;
            }
            soundingChord_ = chord;
            overdue_ = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(lengthMs + StuckOutputGraceMs);
            return;
        }
        serverMissing();
        if (connection == PulseChordOutput::Connection::NoAnswer) {
            setReason(NoAnswerReason);
            silence();
            return;
        }
    }
    // FluidSynth's own drivers: one output per chord, so that a file holds just that chord.
    closeDriver();
    synth_.silence();
    const int lengthMs = synth_.queueChord(chord.notes, chord.style);
    if (lengthMs == 0 || !openDriver()) {
        silence();
        return;
    }
    overdue_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(lengthMs + StuckOutputGraceMs);
}

void SoundThread::fadeOut() {
    soundingChord_.reset();
    const int lengthMs = pulse_.startChord(
        [&](int fadedFrames) { return synth_.queueChord({}, PlayStyle::ChordOnly, fadedFrames); });
    if (lengthMs == 0) {
        silence();
        return;
    }
    overdue_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(lengthMs + StuckOutputGraceMs);
}

void SoundThread::silence() {
    // The driver first, so that nothing but the stream may render while the synth is silenced.
    closeDriver();
    pulse_.pause([this] { synth_.silence(); });
    overdue_.reset();
    soundingChord_.reset();
    becomeSilent();
}

void SoundThread::becomeSilent() {
    const std::lock_guard lock(mutex_);
    // With a chord already waiting, sounding_ stays true, so callers see no gap between the two.
    if (!mailbox_.request) {
        sounding_ = false;
    }
}

void SoundThread::setReason(const std::string& reason) {
    std::function<void()> listener;
    {
        const std::lock_guard lock(mutex_);
        if (reason_ == reason) {
            return;
        }
        reason_ = reason;
        listener = listener_;
    }
    // Called with mutex_ released, so the listener may itself ask for unavailableReason().
    if (listener) {
        listener();
    }
}

bool SoundThread::openDriver() {
    fluid_settings_t* settings = synth_.fluidSettings();
    if (!outputFile_.empty()) {
        if (fluid_settings_setstr(settings, "audio.driver", "file") == FLUID_OK &&
            fluid_settings_setstr(settings, "audio.file.name", outputFile_.c_str()) == FLUID_OK) {
            driver_ = new_fluid_audio_driver(settings, synth_.synth());
        }
        setReason(driver_ != nullptr
                      ? std::string{}
                      : "Kein Ton: die Datei " + outputFile_ + " lässt sich nicht schreiben.");
        return driver_ != nullptr;
    }
    // A driver this FluidSynth lacks leaves the setting as it was, which may name any driver:
    // nothing is opened then. Never a driver that starts a server of its own.
    // Rendered through the piano's own path, which fades a chord that is cut off.
    if (fluid_settings_setstr(settings, "audio.driver", "alsa") == FLUID_OK) {
        driver_ = new_fluid_audio_driver2(
            settings,
            [](void* data, int frames, int, float**, int outputs, float** out) {
                if (outputs < 2) {
                    return FLUID_FAILED;
                }
                return static_cast<FluidChordSynth*>(data)->renderPlanar(out[0], out[1], frames)
                           ? FLUID_OK
                           : FLUID_FAILED;
            },
            &synth_);
    }
    setReason(driver_ != nullptr ? std::string{} : NoOutputReason);
    return driver_ != nullptr;
}

void SoundThread::closeDriver() {
    if (driver_ != nullptr) {
        delete_fluid_audio_driver(std::exchange(driver_, nullptr));
    }
}

} // namespace klanglupe::sound
