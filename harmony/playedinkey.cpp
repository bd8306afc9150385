// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/playedinkey.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace klanglupe {

namespace {

using PitchClasses = std::bitset<SemitonesPerOctave>;

// Doubled tones and enharmonic spellings fall on the same bit, so es and dis count as one.
PitchClasses pitchClassesOf(std::span<const SpelledNote> notes) {
    PitchClasses classes;
    for (const SpelledNote note : notes) {
        classes.set(static_cast<std::size_t>(pitchClass(note)));
    }
    return classes;
}

// Whether the held classes are the chord's tones, or a seventh chord's without its fifth.
std::optional<bool> matches(const PitchClasses& held, const KeyChord& chord) {
    // There are three answers: no value for no match, false for all tones held, true for a seventh
    // chord without its fifth. Callers must therefore test whether there is a value, not the bool
    // itself.
    const PitchClasses tones = pitchClassesOf(chord.notes());
    if (held == tones) {
        return false;
    }
    if (chord.isSeventh()) {
        PitchClasses withoutFifth = tones;
        // The notes are stacked in thirds from the root, so index 2 is the fifth. For C7, {0, 4,
        // 7, 10} becomes {0, 4, 10}.
        withoutFifth.reset(static_cast<std::size_t>(pitchClass(chord.notes()[2])));
        if (held == withoutFifth && withoutFifth.count() == 3) {
            return true;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ChordInKey> chordInKey(std::span<const int> midiNotes, const Key& key, ScaleForm form,
                                     NoteLanguage language) {
    PitchClasses held;
    for (const int note : midiNotes) {
        // One note out of range rejects the whole chord, whereas spelledAsChord drops such notes
        // and keeps the rest.
        if (note < 0 || note > 127) {
            return std::nullopt;
        }
        held.set(static_cast<std::size_t>(note % SemitonesPerOctave));
    }
    // Classes are counted, not keys: c, e and c' are three keys but only two classes.
    if (held.count() < 3) {
        return std::nullopt;
    }
    // The form chosen first, then (in minor) the others.
    std::vector<ScaleForm> forms{form};
    // keyChords ignores the form in major, so other forms would only repeat the search.
    if (key.mode == Mode::Minor) {
        for (const ScaleForm other :
             {ScaleForm::Natural, ScaleForm::Harmonic, ScaleForm::Melodic}) {
            if (other != form) {
                forms.push_back(other);
            }
        }
    }
    // The first match wins. In c-Moll with Natural chosen, g, h, d matches nothing in the natural
    // form and is then found as the V of harmonic minor, with the Funktion D.
    for (const ScaleForm each : forms) {
        for (const bool sevenths : {false, true}) {
            for (const KeyChord& chord : keyChords(key, each, sevenths)) {
                if (const std::optional<bool> fifthLeftOut = matches(held, chord)) {
                    return ChordInKey{chord, {}, *fifthLeftOut};
                }
            }
        }
    }
    // Comes last so that the key's own chords take precedence: in c-Moll b, d, f is the VII,
    // though it is also the dominant of Es.
    for (const bool sevenths : {false, true}) {
        for (const BorrowedChord& borrowed : borrowedChords(key, sevenths)) {
            if (const std::optional<bool> fifthLeftOut = matches(held, borrowed.chord)) {
                return ChordInKey{borrowed.chord,
                                  language == NoteLanguage::English ? borrowed.englishName
                                                                    : borrowed.germanName,
                                  *fifthLeftOut};
            }
        }
    }
    return std::nullopt;
}

std::vector<StaffPitch> spelledAsChord(std::span<const int> midiNotes, const KeyChord& chord) {
    std::vector<int> sorted(midiNotes.begin(), midiNotes.end());
    std::erase_if(sorted, [](int note) { return note < 0 || note > 127; });
    std::sort(sorted.begin(), sorted.end());
    // unique removes only neighbours that are equal, so the sort must come first. Octaves of a
    // tone remain, each as its own pitch.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<StaffPitch> pitches;
    for (const int note : sorted) {
        const int pitchClassHeld = note % SemitonesPerOctave;
        const std::span<const SpelledNote> tones = chord.notes();
        const auto tone = std::find_if(tones.begin(), tones.end(), [&](SpelledNote spelled) {
            return pitchClass(spelled) == pitchClassHeld;
        });
        const SpelledNote spelled = tone != tones.end() ? *tone : everydayKeyName(pitchClassHeld);
        // The octave belongs to the letter: his sounding as c' is written in the octave below.
        const int octave =
            (note - naturalPitchClass(spelled.letter) - spelled.accidental) / SemitonesPerOctave -
            1;
        StaffPitch pitch{spelled, octave};
        // The staff follows from the written step, so letter and octave must be set before it.
        pitch.staff = staffOfStep(diatonicStep(pitch));
        pitches.push_back(pitch);
    }
    return pitches;
}

} // namespace klanglupe
