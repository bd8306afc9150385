#include "ui/app/midilistener.h"

#include "chord/chordrecognition.h"

#include <QSocketNotifier>

#include <optional>
#include <utility>

namespace klanglupe {

MidiListener::MidiListener(ChordHandler onChord, std::function<void()> afterRead)
    : onChord_(std::move(onChord)), afterRead_(std::move(afterRead)) {}

MidiListener::~MidiListener() {
    stop();
}

void MidiListener::start(const Opener& open) {
    stop();
    input_ = open ? open() : nullptr;
    if (input_ == nullptr || input_->descriptor() < 0) {
        return; // not open: its reason is all there is of it
    }
    notifier_ = std::make_unique<QSocketNotifier>(static_cast<qintptr>(input_->descriptor()),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readInput(); });
}

void MidiListener::stop() {
    notifier_.reset();
    input_.reset();
    held_.clear();
}

std::vector<std::string> MidiListener::inputNames() const {
    return input_ != nullptr ? input_->inputNames() : std::vector<std::string>{};
}

std::string MidiListener::unavailableReason() const {
    return input_ != nullptr ? input_->unavailableReason() : std::string{};
}

void MidiListener::readInput() {
    // Of the chords formed while reading what is there, the last is what the keys show: a
    // later note-on forming none and every note-off leave it standing.
    std::optional<ChordSelection> played;
    const bool open = input_->readAvailable([this, &played](const midi::NoteEvent& event) {
        if (const auto held = held_.take(event)) {
            if (onHeld_) {
                onHeld_(*held);
            }
            if (auto chord = recognizeChord(*held)) {
                played = *chord;
            }
        }
    });
    if (!open) {
        // An ended source stays readable for ever: watching it further would spin.
        notifier_->setEnabled(false);
    }
    if (played && onChord_) {
        onChord_(*played);
    }
    if (afterRead_) {
        afterRead_();
    }
}

} // namespace klanglupe
