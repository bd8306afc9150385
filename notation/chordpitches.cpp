// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/chordpitches.h"

#include "chord/chordidentification.h"

#include <algorithm>
#include <array>

namespace klanglupe {

namespace {

constexpr int LowestMidi = 0;
constexpr int HighestMidi = 127;
constexpr int MiddleC = 60;

int floorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

StaffPitch writtenPitch(SpelledNote note, int midi) {
    // The octave of the letter: the sounding note less the accidental is the natural letter's
    // pitch, whose octave is the written one.
    const int natural = midi - note.accidental;
    const int octave = floorDiv(natural, SemitonesPerOctave) - 1;
    StaffPitch pitch{note, octave, Staff::Treble};
    pitch.staff = staffOfStep(diatonicStep(pitch));
    return pitch;
}

std::vector<StaffPitch> closePositionPitches(const DictionaryChord& chord) {
    const SpelledChord spelled = spellChord(chord);
    std::vector<StaffPitch> pitches;
    if (spelled.count == 0) {
        return pitches;
    }
    // The tones' heights count from the c at or below the bass; the bass's pitch class puts it
    // into c' to h'.
    const int bassMidi = MiddleC + pitchClass(spelled.bass().note);
    const int offset = bassMidi - spelled.bass().height;
    for (const ChordTone& tone : spelled.tones()) {
        pitches.push_back(writtenPitch(tone.note, offset + tone.height));
    }
    return pitches;
}

std::vector<StaffPitch> spelledMidiNotes(std::span<const int> midiNotes) {
    std::vector<int> notes;
    for (const int note : midiNotes) {
        if (note >= LowestMidi && note <= HighestMidi) {
            notes.push_back(note);
        }
    }
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());

    std::array<SpelledNote, SemitonesPerOctave> spelling{};
    for (int pitch = 0; pitch < SemitonesPerOctave; ++pitch) {
        spelling[static_cast<std::size_t>(pitch)] = everydayKeyName(pitch);
    }
    const std::vector<DictionaryChord> chords = identifyChords(notes);
    if (!chords.empty()) {
        const SpelledChord chord = spellChord(chords.front());
        for (const ChordTone& tone : chord.tones()) {
            spelling[static_cast<std::size_t>(pitchClass(tone.note))] = tone.note;
        }
    }
    std::vector<StaffPitch> pitches;
    pitches.reserve(notes.size());
    for (const int note : notes) {
        pitches.push_back(
            writtenPitch(spelling[static_cast<std::size_t>(note % SemitonesPerOctave)], note));
    }
    return pitches;
}

} // namespace klanglupe
