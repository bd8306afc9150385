// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/handchords.h"

#include "chord/chordidentification.h"
#include "chord/chordkinds.h"
#include "chord/chordnames.h"

#include <algorithm>
#include <array>

namespace klanglupe {

namespace {

constexpr int LowestNote = 0;
constexpr int HighestNote = 127;

bool hasPerfectFifth(const ChordKind& kind) {
    const auto tones = kind.tones();
    return std::any_of(tones.begin(), tones.end(), [](const ChordInterval& tone) {
        return tone.role == ToneRole::Fifth && tone.semitones == 7;
    });
}

// The chord's tones without its fifth, from the lowest up.
std::vector<ChordTone> tonesWithoutFifth(const SpelledChord& spelled) {
    std::vector<ChordTone> tones;
    for (const ChordTone& tone : spelled.tones()) {
        if (tone.role != ToneRole::Fifth) {
            tones.push_back(tone);
        }
    }
    return tones;
}

// Chords of four or five tones that the held pitch classes form with the fifth left out, as
// identifyChords finds whole chords: the held notes with the missing fifth added in the octave
// above the bass, and only the kinds whose fifth is perfect.
std::vector<HandChord> chordsWithoutFifth(std::span<const int> notes) {
    const int bass = *std::min_element(notes.begin(), notes.end());
    std::vector<HandChord> found;
    for (int fifth = 0; fifth < SemitonesPerOctave; ++fifth) {
        if (std::any_of(notes.begin(), notes.end(),
                        [fifth](int note) { return note % SemitonesPerOctave == fifth; })) {
            continue;
        }
        std::vector<int> completed(notes.begin(), notes.end());
        completed.push_back(bass + (fifth - bass % SemitonesPerOctave + SemitonesPerOctave) %
                                       SemitonesPerOctave);
        for (const DictionaryChord& chord : identifyChords(completed)) {
            const ChordKind& kind = kindOf(chord);
            if (kind.toneCount() < 4 || !hasPerfectFifth(kind)) {
                continue;
            }
            const int rootPitch = pitchClass(chord.root);
            if ((rootPitch + 7) % SemitonesPerOctave == fifth) {
                found.push_back({chord, true, std::nullopt});
            }
        }
    }
    // Ranked as identifyChords ranks: root position first, then the kinds' order.
    std::stable_sort(found.begin(), found.end(), [](const HandChord& a, const HandChord& b) {
        return std::pair(a.chord.inversion != 0, a.chord.kind) <
               std::pair(b.chord.inversion != 0, b.chord.kind);
    });
    return found;
}

SpelledNote foreignBassSpelling(int pitch, const DictionaryChord& chord) {
    const SpelledNote everyday = everydayKeyName(pitch);
    if (everyday.accidental == 0) {
        return everyday;
    }
    int sign = 0;
    const SpelledChord spelled = spellChord(chord);
    for (const ChordTone& tone : spelled.tones()) {
        sign = sign != 0 ? sign : tone.note.accidental;
    }
    if (sign == 0) {
        return everyday;
    }
    // The black key as the sharp of the letter below or the flat of the letter above.
    for (int letter = 0; letter < LetterCount; ++letter) {
        const SpelledNote note{letter, sign > 0 ? 1 : -1};
        if (pitchClass(note) == pitch) {
            return note;
        }
    }
    return everyday;
}

std::vector<HandChord> chordsOverForeignBass(std::span<const int> notes) {
    const int bass = *std::min_element(notes.begin(), notes.end());
    const int bassPitch = bass % SemitonesPerOctave;
    std::vector<int> above;
    for (const int note : notes) {
        if (note % SemitonesPerOctave != bassPitch) {
            above.push_back(note);
        } else if (note != bass) {
            return {}; // the bass's tone doubled above: it belongs to the chord
        }
    }
    std::vector<HandChord> found;
    if (above.size() < 3) {
        return found;
    }
    for (DictionaryChord chord : identifyChords(above)) {
        if (chord.kind > 1) {
            continue; // only a major or minor triad over a bass is written so
        }
        chord.inversion = 0;
        if (std::find_if(found.begin(), found.end(), [&](const HandChord& other) {
                return other.chord == chord;
            }) == found.end()) {
            found.push_back({chord, false, foreignBassSpelling(bassPitch, chord)});
        }
    }
    return found;
}

} // namespace

std::vector<HandChord> identifyHandChords(std::span<const int> midiNotes) {
    if (midiNotes.empty() || std::any_of(midiNotes.begin(), midiNotes.end(), [](int note) {
            return note < LowestNote || note > HighestNote;
        })) {
        return {};
    }
    std::vector<HandChord> chords;
    for (const DictionaryChord& chord : identifyChords(midiNotes)) {
        chords.push_back({chord, false, std::nullopt});
    }
    if (chords.empty()) {
        chords = chordsWithoutFifth(midiNotes);
    }
    const std::vector<HandChord> overBass = chordsOverForeignBass(midiNotes);
    chords.insert(chords.end(), overBass.begin(), overBass.end());
    return chords;
}

std::string handChordSymbol(const HandChord& chord, NoteLanguage language) {
    std::string symbol = chordSymbol(chord.chord, language);
    if (chord.foreignBass) {
        symbol += "/" + noteName(*chord.foreignBass, language, NoteCase::Capital);
    }
    if (chord.withoutFifth) {
        symbol += language == NoteLanguage::English ? " (no 5th)" : " (ohne Quinte)";
    }
    return symbol;
}

std::string handChordNotes(const HandChord& chord, NoteLanguage language) {
    const SpelledChord spelled = spellChord(chord.chord);
    std::vector<ChordTone> tones =
        chord.withoutFifth ? tonesWithoutFifth(spelled)
                           : std::vector<ChordTone>(spelled.tones().begin(), spelled.tones().end());
    std::string text;
    if (chord.foreignBass) {
        text = noteName(*chord.foreignBass, language);
    }
    for (const ChordTone& tone : tones) {
        text += (text.empty() ? "" : ", ") + noteName(tone.note, language);
    }
    return text;
}

} // namespace klanglupe
