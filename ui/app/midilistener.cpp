// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/midilistener.h"

#include <QSocketNotifier>

#include <chrono>
#include <string>
#include <utility>

namespace klanglupe {

namespace {

using Clock = midi::PlayedChordDetector::Clock;

// A timer's interval for a deadline: whole milliseconds, rounded up, so that it never fires
// before the deadline and finds nothing due.
int msUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

MidiListener::MidiListener(ChordHandler onChord, std::function<void()> sourceChanged)
    : onChord_(std::move(onChord)), sourceChanged_(std::move(sourceChanged)) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] { takeDeadline(); });
    nextSlice_.setSingleShot(true);
    nextSlice_.setInterval(0);
    QObject::connect(&nextSlice_, &QTimer::timeout, &nextSlice_, [this] { readInput(); });
}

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
    deadline_.stop();
    nextSlice_.stop();
    notifier_.reset();
    input_.reset();
    detector_.clear();
}

std::vector<std::string> MidiListener::inputNames() const {
    return input_ != nullptr ? input_->inputNames() : std::vector<std::string>{};
}

std::string MidiListener::unavailableReason() const {
    if (input_ != nullptr && detector_.isFlooded()) {
        return "zu viele Nachrichten am Eingang (mehr als " +
               std::to_string(midi::PlayedChordDetector::FloodMessages) +
               " in einer Sekunde, so spielt keine Hand); sie bleiben unbeachtet, bis er ruhiger "
               "wird.";
    }
    return input_ != nullptr ? input_->unavailableReason() : std::string{};
}

bool MidiListener::isBusy() const {
    return deadline_.isActive() || nextSlice_.isActive();
}

void MidiListener::readInput() {
    if (input_ == nullptr || notifier_ == nullptr) {
        return;
    }
    const std::vector<std::string> namesBefore = input_->inputNames();
    const std::string reasonBefore = unavailableReason();
    // One clock reading for the slice: its events came together. Of the chords a slice brings,
    // the last of each moment is what the keys show; a flood must not answer thousands of times.
    const Clock::time_point now = Clock::now();
    // The notifier fires for input there, the next slice follows a full one: either way the
    // sender has been heard. After a stall the loop hands over readable input before due timers,
    // so a sender that kept sending is not taken for gone.
    detector_.heard(now);
    std::vector<midi::PlayedChord> chords;
    bool pressed = false;
    bool changed = false;
    bool pedalPressed = false;
    const midi::ReadResult result = input_->readAvailable([&](const midi::NoteEvent& event) {
        const bool pedalWasDown = detector_.held().pedalDown();
        for (const midi::PlayedChord& chord : detector_.take(event, now)) {
            std::erase_if(chords, [&](const midi::PlayedChord& earlier) {
                return earlier.moment == chord.moment;
            });
            chords.push_back(chord);
        }
        const bool note = event.kind == midi::NoteEvent::Kind::Note;
        pressed = pressed || (note && event.on);
        // The pedal going up and a panic end notes too: the keys that sound change.
        changed = changed || event.kind != midi::NoteEvent::Kind::Sensing;
        pedalPressed = pedalPressed || (!pedalWasDown && detector_.held().pedalDown());
    });
    if (changed && onHeld_ && !detector_.isFlooded()) {
        onHeld_(detector_.held().notes(), pressed);
    }
    // An ended source stays readable for ever: watching it further would spin. A full slice
    // leaves the rest for the next turn of the loop, with the notifier quiet meanwhile.
    notifier_->setEnabled(result == midi::ReadResult::Drained);
    if (result == midi::ReadResult::SliceFull) {
        nextSlice_.start();
    }
    armDeadline();
    const bool sourcesChanged =
        input_->inputNames() != namesBefore || unavailableReason() != reasonBefore;
    // A slice that turned out to be a flood answers nothing, not even with what came before the
    // flood was known.
    if (!detector_.isFlooded()) {
        deliver(chords);
        if (pedalPressed && onPedal_) {
            onPedal_();
        }
    }
    if (sourcesChanged && sourceChanged_) {
        sourceChanged_();
    }
}

void MidiListener::takeDeadline() {
    const bool flooded = detector_.isFlooded();
    const std::vector<midi::PlayedChord> chords = detector_.advance(Clock::now());
    armDeadline();
    deliver(chords);
    if (detector_.isFlooded() != flooded && sourceChanged_) {
        sourceChanged_(); // the flood is over
    }
}

void MidiListener::deliver(const std::vector<midi::PlayedChord>& chords) {
    if (!onChord_) {
        return;
    }
    for (const midi::PlayedChord& chord : chords) {
        onChord_(chord);
    }
}

void MidiListener::armDeadline() {
    if (const auto due = detector_.deadline()) {
        deadline_.start(msUntil(*due));
    } else {
        deadline_.stop();
    }
}

} // namespace klanglupe
