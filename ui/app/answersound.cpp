/*
 * Turns shown and cleared answers into play and stop orders for a chord player that is loaded on
 * demand. An answer's notes are kept at once, but the order waits in a single pending slot until
 * the answer area is painted, so a newer order replaces an older one. Switching off and replaying
 * bypass that wait and drop whatever was armed.
 */
#include "ui/app/answersound.h"

#include "sound/chordnotes.h"

#include <utility>

namespace klanglupe {

AnswerSound::AnswerSound(AnswerArea answerArea, PlayerLoader load,
                         const sound::SoundSettings& settings)
    : answerArea_(std::move(answerArea)), load_(std::move(load)), settings_(settings),
      afterPaint_([this] { afterPaint(); }) {}

AnswerSound::~AnswerSound() {
    afterPaint_.disarm();
    stopSound();
}

void AnswerSound::setOn(bool on) {
    on_ = on;
    if (!on) {
        afterPaint_.disarm();
        stopSound();
        return;
    }
    // A player that found no output keeps none; switching on again tries anew.
    if ((!player_ || !player_->unavailableReason().empty()) && load_) {
        // The old player is destroyed before the loader runs, so the two never exist side by side.
        player_.reset();
        player_ = load_(settings_);
    }
}

void AnswerSound::setSettings(const sound::SoundSettings& settings) {
    settings_ = settings;
    if (player_) {
        player_->setSettings(settings);
    }
}

void AnswerSound::playAgain() {
    if (on_ && player_ && !shownNotes_.empty()) {
        // Without this, an answer still waiting for its paint would be played a second time.
        afterPaint_.disarm();
        pending_ = Pending::Nothing;
        playShown();
    }
}

std::string AnswerSound::unavailableReason() const {
    return on_ && player_ ? player_->unavailableReason() : std::string{};
}

void AnswerSound::answerShown(const ChordResult& chord) {
    shownNotes_ = sound::midiNotesOf(chord);
    if (on_ && player_) {
        pending_ = Pending::Play;
        if (QWidget* answer = answerArea_ ? answerArea_() : nullptr) {
            afterPaint_.arm(*answer);
        }
    }
}

void AnswerSound::answerCleared() {
    // The notes go before the paint, so playAgain finds nothing to play even while the old chord
    // is still sounding.
    shownNotes_.clear();
    afterPaint_.disarm();
    if (player_) {
        pending_ = Pending::Stop;
        if (QWidget* answer = answerArea_ ? answerArea_() : nullptr) {
            afterPaint_.arm(*answer);
        } else {
            stopSound();
        }
    }
}

void AnswerSound::afterPaint() {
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
        if (played_) {
            played_();
        }
    }
}

} // namespace klanglupe
