// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "midi/heldnotes.h"
#include "midi/midiinput.h"

#include <bitset>
#include <chrono>
#include <optional>
#include <vector>

namespace klanglupe::midi {

// The two moments a held chord is taken at.
enum class ChordMoment {
    Settled,   // no key has changed for a short while: the main window shows it
    Finished,  // the hand has finished: settled for longer, or a key released; a question is
               // judged by it
    HeldStill, // the same keys have sounded, none pressed or released, for the hold time (only
               // while one is set): a learner who chose so is judged by them
};

struct PlayedChord {
    ChordMoment moment = ChordMoment::Settled;
    // The chord the keys form; none for a finished hand whose keys form no chord of the tool
    // (a chord to play is judged by its keys, whatever they are).
    std::optional<ChordSelection> chord;
    std::vector<int> notes; // the keys held, MIDI notes rising

    friend bool operator==(const PlayedChord&, const PlayedChord&) = default;
};

// Decides when the notes sounding (HeldNotes) are a played chord. Hands do not press a chord's
// keys at once: a struck chord spreads over some tens of milliseconds, a rolled one over 150 ms
// and more, a learner building one key by key leaves up to 200 ms between keys. Naming the set at
// every note-on would name each chord on the way (a triad before its seventh), so a set is taken
// only once no key has been added for a while:
//
// - settled: when no key has been added for settleWait, which is 1.5 times the longest gap
//   between this chord's keys (keys further apart than 400 ms are not one chord's), at least
//   100 ms and at most 400 ms. Struck and rolled chords
//   (gaps up to about 65 ms) are answered 100 ms after their last key, well inside the tenth of a
//   second that still reads as at once; keys 80 ms apart wait 120 ms and keys 200 ms apart
//   300 ms, so the next key of a chord built at that pace comes before the wait is over.
// - finished: FinishExtra (500 ms) after settled, or at once when a key is released (a released
//   key ends the hand's chord; the set before the release is taken). A question is judged by the
//   chord as finished, so that a learner who pauses on the way, or holds a wrong chord on
//   purpose, is judged by what the hand ended on.
//
// Settled reports a set only when it forms a chord; finished reports every hand, a chord or not
// (keys that form none are a wrong answer to a chord to play). Each reports a set only once while
// the keys stay down: taking keys off it and pressing them again reports nothing new until every
// note has stopped. Releasing keys never reports the smaller set. All Notes Off, All Sound Off and
// System Reset drop what is pending.
//
// A sender that has sent Active Sensing promises a message at least every 300 ms; when nothing
// has come for SensingTimeout while notes sound, it is gone (unplugged, or a stream broken off in
// the middle) and its notes end, as the MIDI standard asks of a receiver, so that keys it left
// "held" do not spoil the next chord.
//
// A sender of far more messages than hands play (random bytes, a file that holds no music, a
// program gone wrong) is no player: once more than FloodMessages come within one FloodWindow, the
// detector drops every note and reports nothing, until a whole FloodWindow has brought no more
// than FloodMessages again; the keys the flood left down are then a hand (a big file of chords
// read at once ends on its last chord), unless their sender has gone quiet since. Ten fingers
// striking ten times a second, with the pedal, stay far below; a MIDI cable carries at most about a
// thousand messages a second.
//
// Held still (only while a hold time is set): when the keys sounding have not changed, no key
// pressed and none released, for the hold time, the set is reported once, a chord or not. Lifting
// a wrong finger is a change: the keys left are held still from then on.
//
// The detector keeps no clock: it is fed the events with the time they were read and asked at
// the deadline it names, so that tests need none and a watcher needs a timer only while keys
// change.
class PlayedChordDetector {
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    static constexpr std::chrono::milliseconds MinSettleWait{100};
    static constexpr std::chrono::milliseconds MaxSettleWait{400};
    static constexpr std::chrono::milliseconds FinishExtra{500};
    // The sender's longest silence, 300 ms, and a margin for the way.
    static constexpr std::chrono::milliseconds SensingTimeout{350};
    static constexpr int FloodMessages = 400;
    static constexpr std::chrono::milliseconds FloodWindow{1000};

    // Takes one event read at now; first takes what came due before it. Gives the chords it
    // brings (a release takes the pending chord at once), in order.
    std::vector<PlayedChord> take(const NoteEvent& event, Time now);
    // Reports keys held still for wait from now on; none: never.
    void setHoldStillWait(std::optional<Clock::duration> wait);
    // Gives the chords due by now, in order.
    std::vector<PlayedChord> advance(Time now);
    // Input came at now (any byte, MIDI or not): the sender is still there.
    void heard(Time now);
    // When advance has something to give; empty while nothing is pending (then no timer is
    // needed).
    [[nodiscard]] std::optional<Time> deadline() const;

    [[nodiscard]] const HeldNotes& held() const { return held_; }
    // While a flood of messages is ignored.
    [[nodiscard]] bool isFlooded() const { return flooded_; }
    // Forgets every note and whatever is pending; the hold time stays.
    void clear();

private:
    using NoteSet = std::bitset<128>;

    [[nodiscard]] Clock::duration settleWait() const;
    void endEveryNote();
    // Counts a message into the flood window, which it first moves on when one has passed.
    void countMessage(Time now);
    void rollFloodWindow(Time now);
    void report(ChordMoment moment, const NoteSet& notes, std::vector<PlayedChord>& out);

    HeldNotes held_;
    bool settlePending_ = false;
    bool finishPending_ = false;
    std::optional<Clock::duration> holdStillWait_;
    bool holdPending_ = false;
    Time holdDue_{};
    Time lastAdded_{};
    Clock::duration longestGap_{}; // between the keys of this chord
    Time settleDue_{};
    Time finishDue_{};
    bool sensing_ = false; // the sender has promised its signs of life
    Time lastHeard_{};
    // The sets last reported at each moment, until every note has stopped.
    NoteSet lastSettled_;
    NoteSet lastFinished_;
    // The messages of the flood window that began at floodWindowStart_.
    Time floodWindowStart_{};
    int floodWindowMessages_ = 0;
    bool flooded_ = false;
};

} // namespace klanglupe::midi
