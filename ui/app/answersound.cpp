#include "ui/app/answersound.h"

#include "controls/gadgetnumber.h"
#include "sound/silentchordplayer.h"

#include <utility>

namespace klanglupe {

std::vector<int> midiNotesOf(const ChordResult& chord) {
    std::vector<int> notes{sound::midiNoteOfKey(chord.rootKey),
                           sound::midiNoteOfKey(chord.thirdKey),
                           sound::midiNoteOfKey(chord.fifthKey)};
    if (chord.hasSeventh) {
        notes.push_back(sound::midiNoteOfKey(chord.seventhKey));
    }
    return notes;
}

AnswerSound::AnswerSound(ToolData& tool, PlayerLoader load, const sound::SoundSettings& settings)
    : tool_(tool), load_(std::move(load)), settings_(settings),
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
    if (!player_) {
        if (load_) {
            player_ = load_(settings_);
        }
        return;
    }
    if (player_->unavailableReason().empty()) {
        return;
    }
    // The stand-in for a module that did not load is loaded anew; a live player looks for its
    // output again on its own thread, so that switching on never waits for a server.
    if (dynamic_cast<sound::SilentChordPlayer*>(player_.get()) != nullptr && load_) {
        player_.reset();
        player_ = load_(settings_);
    } else {
        player_->checkOutput();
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
        afterPaint_.disarm();
        pending_ = Pending::Nothing;
        playShown();
    }
}

std::string AnswerSound::unavailableReason() const {
    return on_ && player_ ? player_->unavailableReason() : std::string{};
}

void AnswerSound::answerShown(const ChordResult& chord) {
    shownNotes_ = midiNotesOf(chord);
    if (on_ && player_) {
        pending_ = Pending::Play;
        if (QWidget* answer = tool_.window->control(gadget::NameField)) {
            afterPaint_.arm(*answer);
        }
    }
}

void AnswerSound::answerCleared() {
    shownNotes_.clear();
    afterPaint_.disarm();
    if (player_) {
        // Each control event re-creates the name field: its paint is the event's paint.
        pending_ = Pending::Stop;
        if (QWidget* answer = tool_.window->control(gadget::NameField)) {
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
    }
}

} // namespace klanglupe
