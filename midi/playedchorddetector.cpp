// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playedchorddetector.h"

#include "chord/chordrecognition.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace klanglupe::midi {

namespace {

bool endsEveryNote(const NoteEvent& event) {
    return event.kind == NoteEvent::Kind::AllNotesOff || event.kind == NoteEvent::Kind::Reset;
}

} // namespace

void PlayedChordDetector::rollFloodWindow(Time now) {
    if (now - floodWindowStart_ < FloodWindow) {
        return;
    }
    // Calm again: the window that ended brought few messages, or a whole one since brought none.
    if (flooded_ &&
        (floodWindowMessages_ <= FloodMessages || now - floodWindowStart_ >= 2 * FloodWindow)) {
        flooded_ = false;
    }
    floodWindowStart_ = now;
    floodWindowMessages_ = 0;
}

void PlayedChordDetector::countMessage(Time now) {
    rollFloodWindow(now);
    if (++floodWindowMessages_ > FloodMessages && !flooded_) {
        flooded_ = true;
        endEveryNote();
    }
}

std::vector<PlayedChord> PlayedChordDetector::take(const NoteEvent& event, Time now) {
    std::vector<PlayedChord> out = advance(now);
    heard(now);
    countMessage(now);
    if (event.kind == NoteEvent::Kind::Sensing) {
        sensing_ = true;
        return out;
    }
    if (flooded_) {
        (void)held_.take(event); // the keys it leaves down are taken once it is over
        return out;
    }
    const NoteSet before = held_.sounding();
    (void)held_.take(event);
    const NoteSet& after = held_.sounding();
    if (after == before) {
        return out; // a key pressed again while it sounds, the pedal going down, ...
    }
    holdPending_ = holdStillWait_.has_value() && after.any();
    holdDue_ = now + holdStillWait_.value_or(Clock::duration{});
    if ((after & ~before).any()) {
        // A key added: the chord may not be complete yet. Keys further apart than the longest
        // wait belong to chords of their own (a bass note held long before the chord above).
        const Clock::duration gap = now - lastAdded_;
        longestGap_ =
            before.any() && gap <= MaxSettleWait ? std::max(longestGap_, gap) : Clock::duration{};
        lastAdded_ = now;
        settlePending_ = true;
        finishPending_ = true;
        settleDue_ = now + settleWait();
        finishDue_ = settleDue_ + FinishExtra;
    } else {
        // Keys stopped sounding: the hand has finished with what sounded before.
        if (!endsEveryNote(event)) {
            if (settlePending_) {
                report(ChordMoment::Settled, before, out);
            }
            if (finishPending_) {
                report(ChordMoment::Finished, before, out);
            }
        }
        settlePending_ = false;
        finishPending_ = false;
    }
    if (after.none()) {
        lastSettled_.reset();
        lastFinished_.reset();
    }
    return out;
}

std::vector<PlayedChord> PlayedChordDetector::advance(Time now) {
    std::vector<PlayedChord> out;
    if (flooded_) {
        rollFloodWindow(now);
        if (sensing_ && now >= lastHeard_ + SensingTimeout) {
            endEveryNote(); // the sender has gone quiet; it promised to be heard sooner
        }
        if (flooded_) {
            return out;
        }
        // Over: the keys it left down are a hand.
        if (held_.sounding().any()) {
            settlePending_ = true;
            finishPending_ = true;
            settleDue_ = now;
            finishDue_ = now;
        }
    }
    if (settlePending_ && now >= settleDue_) {
        settlePending_ = false;
        report(ChordMoment::Settled, held_.sounding(), out);
    }
    if (finishPending_ && now >= finishDue_) {
        finishPending_ = false;
        report(ChordMoment::Finished, held_.sounding(), out);
    }
    if (holdPending_ && now >= holdDue_) {
        holdPending_ = false;
        report(ChordMoment::HeldStill, held_.sounding(), out);
    }
    if (sensing_ && held_.sounding().any() && now >= lastHeard_ + SensingTimeout) {
        endEveryNote(); // the sender is gone; it promised to be heard sooner
    }
    return out;
}

void PlayedChordDetector::setHoldStillWait(std::optional<Clock::duration> wait) {
    holdStillWait_ = wait;
    if (!wait) {
        holdPending_ = false;
    }
}

void PlayedChordDetector::heard(Time now) {
    lastHeard_ = std::max(lastHeard_, now);
}

void PlayedChordDetector::endEveryNote() {
    held_.clear();
    settlePending_ = false;
    finishPending_ = false;
    holdPending_ = false;
    sensing_ = false;
    lastSettled_.reset();
    lastFinished_.reset();
}

std::optional<PlayedChordDetector::Time> PlayedChordDetector::deadline() const {
    if (flooded_) {
        return floodWindowStart_ + FloodWindow; // to notice the flood's end
    }
    std::optional<Time> due;
    if (settlePending_) {
        due = settleDue_;
    } else if (finishPending_) {
        due = finishDue_;
    }
    if (holdPending_) {
        due = due ? std::min(*due, holdDue_) : holdDue_;
    }
    if (sensing_ && held_.sounding().any()) {
        const Time silent = lastHeard_ + SensingTimeout;
        due = due ? std::min(*due, silent) : silent;
    }
    return due;
}

void PlayedChordDetector::clear() {
    const std::optional<Clock::duration> holdStillWait = holdStillWait_;
    *this = PlayedChordDetector{};
    holdStillWait_ = holdStillWait;
}

PlayedChordDetector::Clock::duration PlayedChordDetector::settleWait() const {
    const Clock::duration wait = longestGap_ * 3 / 2;
    return std::clamp<Clock::duration>(wait, MinSettleWait, MaxSettleWait);
}

void PlayedChordDetector::report(ChordMoment moment, const NoteSet& notes,
                                 std::vector<PlayedChord>& out) {
    std::vector<int> held;
    for (std::size_t note = 0; note < notes.size(); ++note) {
        if (notes.test(note)) {
            held.push_back(static_cast<int>(note));
        }
    }
    if (moment == ChordMoment::HeldStill) {
        // Once per stillness, which every change of the keys begins anew.
        const std::optional<ChordSelection> chord = recognizeChord(held);
        out.push_back({moment, chord, std::move(held)});
        return;
    }
    NoteSet& last = moment == ChordMoment::Settled ? lastSettled_ : lastFinished_;
    if (notes == last) {
        return; // the same chord again while its keys have not all stopped
    }
    const std::optional<ChordSelection> chord = recognizeChord(held);
    if (chord || (moment == ChordMoment::Finished && !held.empty())) {
        last = notes;
        out.push_back({moment, chord, std::move(held)});
    }
}

} // namespace klanglupe::midi
