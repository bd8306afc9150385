// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/dictionarychord.h"

#include <algorithm>
#include <utility>
#include <cstdlib>

namespace klanglupe {

namespace {

// Turns a dictionary chord into spelled tones with heights, lists the dictionary's chords and
// counts a spelling's accidentals. spellChord has noteAbove spell each interval over the root,
// then reorders the tones if another one is in the bass. noteAbove fixes the letter first and lets
// the accidental make up the remaining semitones, wrapped to -5..6 so that flats come out
// negative: for the third of Ces, 15 wanted less 4 for e gives 11, hence -1, es.
SpelledNote noteAbove(SpelledNote root, const ChordInterval& interval) {
    const int letter = (root.letter + interval.letterSteps) % LetterCount;
    const int wanted = pitchClass(root) + interval.semitones;
    int accidental =
        ((wanted - naturalPitchClass(letter)) % SemitonesPerOctave + SemitonesPerOctave) %
        SemitonesPerOctave;
    if (accidental > SemitonesPerOctave / 2) {
        accidental -= SemitonesPerOctave;
    }
    return {letter, accidental};
}

} // namespace

SpelledChord spellChord(const DictionaryChord& chord) {
    SpelledChord spelled;
    if (!isValid(chord)) {
        return spelled;
    }
    const std::span<const ChordInterval> intervals = kindOf(chord).tones();
    const int rootHeight = pitchClass(chord.root);
    for (const ChordInterval& interval : intervals) {
        spelled.toneArray[static_cast<std::size_t>(spelled.count++)] = {
            noteAbove(chord.root, interval), interval.role, rootHeight + interval.semitones};
    }
    if (chord.inversion == 0) {
        return spelled;
    }
    auto* const tones = spelled.toneArray.data();
    // Brings the bass tone to the front with its role: c e g b in first inversion becomes e g b c.
    std::rotate(tones, tones + chord.inversion, tones + spelled.count);
    const int bassHeight = pitchClass(tones[0].note);
    tones[0].height = bassHeight;
    for (int i = 1; i < spelled.count; ++i) {
        const int above = pitchClass(tones[i].note) - bassHeight;
        // A tone whose pitch class lies below the bass's moves up an octave: with e (4) in the
        // bass, c gives -4, then 8, so height 12.
        tones[i].height = bassHeight + (above + SemitonesPerOctave) % SemitonesPerOctave;
    }
    // At most four tones above the bass: an insertion sort (std::sort draws a false -Warray-bounds
    // from GCC 12 at -O3 on so small an array).
    for (int i = 2; i < spelled.count; ++i) {
        // Stopping at j > 1 leaves the bass in place. A ninth needs the sort: e g b d c has d at
        // 14 before c at 12.
        for (int j = i; j > 1 && tones[j].height < tones[j - 1].height; --j) {
            std::swap(tones[j], tones[j - 1]);
        }
    }
    return spelled;
}

std::vector<DictionaryChord> everyDictionaryChord() {
    std::vector<DictionaryChord> chords;
    for (const SpelledNote& root : DictionaryRoots) {
        for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
            for (int inversion = 0;
                 inversion < ChordKinds[static_cast<std::size_t>(kind)].toneCount(); ++inversion) {
                chords.push_back({root, kind, inversion});
            }
        }
    }
    return chords;
}

int accidentalCount(const SpelledChord& chord) {
    int count = 0;
    for (const ChordTone& tone : chord.tones()) {
        // Flats are negative, so without abs they would lower the count.
        count += std::abs(tone.note.accidental);
    }
    return count;
}

} // namespace klanglupe
