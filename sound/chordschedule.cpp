// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/chordschedule.h"

#include <algorithm>
#include <tuple>

namespace klanglupe::sound {

// Turns a set of notes, a style and the settings into a timed list of note-ons and note-offs.
// Settings are first brought into range, with the piano passed on as it is, and notes are
// filtered, sorted and freed of repeats. A style with a reference tone schedules the remaining
// notes by a second call and moves them back in time. The result depends on the arguments alone,
// and an empty list means there is nothing to play.
SoundSettings clampedSettings(const SoundSettings& settings) {
    return {std::clamp(settings.volumePercent, 0, 100),
            std::clamp(settings.arpeggioStepMs, MinArpeggioStepMs, MaxArpeggioStepMs),
            std::clamp(settings.chordHoldMs, MinChordHoldMs, MaxChordHoldMs), settings.piano};
}

namespace {

std::vector<int> playableNotes(std::span<const int> midiNotes) {
    std::vector<int> notes;
    std::copy_if(midiNotes.begin(), midiNotes.end(), std::back_inserter(notes),
                 [](int note) { return note >= 0 && note <= 127; });
    // unique() drops only neighbouring repeats, so the sort has to come first: 64, 60, 64, 200
    // becomes 60, 64.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

} // namespace

ChordSchedule scheduleChord(std::span<const int> midiNotes, PlayStyle style,
                            const SoundSettings& settings) {
    const bool referenced = style == PlayStyle::ReferenceThenArpeggioThenChord ||
                            style == PlayStyle::ReferenceThenChord;
    // subspan(1) and front() need at least one note; an empty span goes on to the empty schedule
    // below.
    if (referenced && !midiNotes.empty()) {
        ChordSchedule schedule =
            scheduleChord(midiNotes.subspan(1),
                          style == PlayStyle::ReferenceThenChord ? PlayStyle::ChordOnly
                                                                 : PlayStyle::ArpeggioThenChord,
                          settings);
        // Without a playable chord after it, the reference is not played either.
        if (schedule.events.empty()) {
            return schedule;
        }
        // 900 + 400: the chord starts at 1300 ms.
        constexpr int ChordStartMs = ReferenceHoldMs + ReferencePauseMs;
        for (NoteEvent& event : schedule.events) {
            event.timeMs += ChordStartMs;
        }
        schedule.endMs += ChordStartMs;
        if (const int reference = midiNotes.front(); reference >= 0 && reference <= 127) {
            schedule.events.insert(schedule.events.begin(),
                                   {{0, reference, true}, {ReferenceHoldMs, reference, false}});
        }
        return schedule;
    }
    const std::vector<int> notes = playableNotes(midiNotes);
    ChordSchedule schedule;
    if (notes.empty()) {
        return schedule;
    }
    const SoundSettings limits = clampedSettings(settings);
    int chordStartMs = 0;
    if (style != PlayStyle::ChordOnly) {
        int timeMs = 0;
        // Three notes at a step of 250 ms start at 0, 250 and 500; the last ends at 750, where the
        // block chord begins.
        for (const int note : notes) {
            schedule.events.push_back({timeMs, note, true});
            timeMs += limits.arpeggioStepMs;
            schedule.events.push_back({timeMs, note, false});
        }
        chordStartMs = timeMs;
        schedule.endMs = timeMs;
    }
    if (style != PlayStyle::ArpeggioOnly) {
        for (const int note : notes) {
            schedule.events.push_back({chordStartMs, note, true});
            schedule.events.push_back({chordStartMs + limits.chordHoldMs, note, false});
        }
        schedule.endMs = chordStartMs + limits.chordHoldMs;
    }
    // At equal times false sorts before true, so a note-off precedes a note-on. The arpeggio's
    // last note ends just when the chord strikes it again; the other way round, its note-off would
    // cut the new one.
    std::stable_sort(
        schedule.events.begin(), schedule.events.end(), [](const NoteEvent& a, const NoteEvent& b) {
            return std::tuple(a.timeMs, a.on, a.note) < std::tuple(b.timeMs, b.on, b.note);
        });
    return schedule;
}

} // namespace klanglupe::sound
