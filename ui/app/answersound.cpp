// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/answersound.h"

#include "sound/chordnotes.h"
#include "sound/silentchordplayer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace klanglupe {

AnswerSound::AnswerSound(AnswerArea answerArea, PlayerLoader load,
                         const sound::SoundSettings& settings)
    : answerArea_(std::move(answerArea)), load_(std::move(load)), settings_(settings),
      afterPaint_([this] { afterPaint(); }) {}

AnswerSound::~AnswerSound() {
    // A waiting play must be dropped before the stop, and the listener is detached while the
    // player still exists.
    afterPaint_.disarm();
    if (player_) {
        player_->setAvailabilityListener({});
    }
    stopSound();
}

// Assigns into the shared function instead of replacing it, so a listener registered earlier by
// load() finds the new handler.
void AnswerSound::setAvailabilityHandler(std::function<void()> handler) {
    *availabilityChanged_ = std::move(handler);
}

// Without a loader, or when it returns nothing, player_ stays null and the next setOn(true) tries
// again.
void AnswerSound::load() {
    if (!load_) {
        return;
    }
    player_ = load_(settings_);
    if (!player_) {
        return;
    }
    // The player tells from its own thread; the handler runs in the event loop, and not at all
    // once this object is gone.
    player_->setAvailabilityListener(
        [handler = std::weak_ptr<std::function<void()>>(availabilityChanged_)] {
            if (QCoreApplication* application = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(
                    application,
                    [handler] {
                        // The lock is taken in the event loop and holds the handler for the length
                        // of the call; an expired pointer or an unset handler means nothing is
                        // told.
                        if (const auto alive = handler.lock(); alive && *alive) {
                            (*alive)();
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
}

void AnswerSound::setOn(bool on) {
    on_ = on;
    if (!on) {
        // Disarmed before stopping, or a chord still waiting for its paint would start after sound
        // was switched off. The player itself is kept for the next switch-on.
        afterPaint_.disarm();
        stopSound();
        return;
    }
    if (!player_) {
        load();
        return;
    }
    if (player_->unavailableReason().empty()) {
        return;
    }
    // The stand-in for a module that did not load is loaded anew; a live player looks for its
    // output again on its own thread, so that switching on never waits for a server.
    if (dynamic_cast<sound::SilentChordPlayer*>(player_.get()) != nullptr && load_) {
        player_.reset();
        load();
    } else {
        player_->checkOutput();
    }
}

void AnswerSound::setSettings(const sound::SoundSettings& settings) {
    // Kept even without a player, since load() passes them to the loader later.
    settings_ = settings;
    if (player_) {
        player_->setSettings(settings);
    }
}

void AnswerSound::playAgain() {
    if (on_ && player_ && !shownNotes_.empty()) {
        // Playing now replaces the play that waits for the paint; otherwise the same chord would
        // start twice.
        afterPaint_.disarm();
        pending_ = Pending::Nothing;
        playShown();
    }
}

std::string AnswerSound::unavailableReason() const {
    return on_ && player_ ? player_->unavailableReason() : std::string{};
}

void AnswerSound::answerShown(const ChordResult& chord) {
    // Remembered while sound is off too, so that playAgain() works once it is switched on.
    shownNotes_ = sound::midiNotesOf(chord);
    if (on_ && player_) {
        // Set before arming, as afterPaint() reads it when the call comes. A later answer
        // overwrites it, so two answers before one paint play only the second.
        pending_ = playedByHand_ ? Pending::Stop : Pending::Play;
        if (QWidget* answer = answerArea_ ? answerArea_() : nullptr) {
            afterPaint_.arm(*answer);
        }
    }
}

void AnswerSound::answerCleared() {
    shownNotes_.clear();
    afterPaint_.disarm();
    if (player_) {
        // Does not ask on_, unlike answerShown(): clearing stops the player in either state.
        pending_ = Pending::Stop;
        if (QWidget* answer = answerArea_ ? answerArea_() : nullptr) {
            afterPaint_.arm(*answer);
        } else {
            // With no widget to wait for, the stop is made at once.
            stopSound();
        }
    }
}

void AnswerSound::afterPaint() {
    // Taken and reset in one step before acting, so each request is carried out once, even if the
    // played handler leads to a new one.
    const Pending pending = std::exchange(pending_, Pending::Nothing);
    if (pending == Pending::Play) {
        playShown();
    } else if (pending == Pending::Stop) {
        stopSound();
    }
}

void AnswerSound::stopSound() {
    if (player_) {
        player_->stop();
    }
}

void AnswerSound::playShown() {
    if (on_ && player_ && !shownNotes_.empty()) {
        player_->play(shownNotes_, sound::PlayStyle::ArpeggioThenChord);
        // Told as soon as play() returns, and not when there was nothing to play.
        if (played_) {
            played_();
        }
    }
}

} // namespace klanglupe
