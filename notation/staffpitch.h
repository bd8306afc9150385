// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

namespace klanglupe {

// The two staves of the grand staff: the G clef above, the F clef below.
enum class Staff { Treble, Bass };

// One written note: its spelling and its octave, counted as scientific pitch does (c' is octave
// 4), and the staff it is written on. The octave belongs to the letter: ces' (octave 4) sounds a
// semitone below c', his (octave 3) sounds as c'.
struct StaffPitch {
    SpelledNote note;
    int octave = 4;
    Staff staff = Staff::Treble;

    friend constexpr bool operator==(const StaffPitch&, const StaffPitch&) = default;
};

// The MIDI note number the written pitch sounds as (c' is 60).
[[nodiscard]] constexpr int midiNote(const StaffPitch& pitch) {
    return (pitch.octave + 1) * SemitonesPerOctave + naturalPitchClass(pitch.note.letter) +
           pitch.note.accidental;
}

// The written height in diatonic steps above c' (0): d' is 1, h is -1, c'' is 7. The accidental
// does not move a note on the staff.
[[nodiscard]] constexpr int diatonicStep(const StaffPitch& pitch) {
    return (pitch.octave - 4) * LetterCount + pitch.note.letter;
}

// A chord played with two hands keeps the hands: what is written from c' up belongs to the
// treble staff, what is written below c' to the bass staff (so his, which sounds as c', is a bass
// note and ces', which sounds as h, a treble note).
[[nodiscard]] constexpr Staff staffOfStep(int step) {
    return step >= 0 ? Staff::Treble : Staff::Bass;
}

} // namespace klanglupe
