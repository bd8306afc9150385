// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicechord.h"

#include "chord/chordbuilder.h"
#include "chord/selectionchord.h"
#include "chord/chordnames.h"
#include "practice/furtherkinds.h"

#include <algorithm>

namespace klanglupe {
namespace {

// Turns a selection into the tones, keys and texts the practice shows and judges. The public
// functions go through practiceChord, directly or by way of practiceTones, and give an empty
// result when it finds no chord; only practiceKeyName still names its key then. practiceTones
// joins the spelled notes with their places in the stack and their keys on the picture. Names
// always come from the spelled chord, keys from chordKeys where it has an answer.
KeyIndex mainWindowKey(const ChordKeys& keys, ToneRole role) {
    switch (role) {
    case ToneRole::Third:
        return keys.thirdKey;
    case ToneRole::Fifth:
        return keys.fifthKey;
    case ToneRole::Seventh:
        return keys.seventhKey;
    // The root is handled here, together with any role that has no case of its own.
    default:
        return keys.rootKey;
    }
}

} // namespace

std::optional<DictionaryChord> practiceChord(const ChordSelection& selection) {
    // A further kind is asked only as one of its cards.
    if (asksFurtherKind(selection) && !furtherCardIndex(selection)) {
        return std::nullopt;
    }
    return selectionChord(selection);
}

std::vector<PracticeTone> practiceTones(const ChordSelection& selection) {
    const std::optional<DictionaryChord> chord = practiceChord(selection);
    if (!chord) {
        return {};
    }
    const SpelledChord spelled = spellChord(*chord);
    const auto stack = kindOf(*chord).tones();
    // The six kinds of the controls lie where the main window marks them.
    const std::optional<ChordKeys> keys = chordKeys(selection);
    std::vector<PracticeTone> tones;
    for (const ChordTone& tone : spelled.tones()) {
        // Heights count from 0 and keys from 1: with 24 keys, height 25 drops to 13 and becomes
        // key 14. Only one octave is taken off, so a height must stay below KeyTableLastColumn +
        // 12.
        const int height = tone.height < KeyTableLastColumn ? tone.height : tone.height - 12;
        // The spelled tones start at the bass and the stack at the root, so the place is found by
        // role. A role not in the stack would get the stack's size as its place.
        const auto place =
            std::find_if(stack.begin(), stack.end(),
                         [&tone](const ChordInterval& i) { return i.role == tone.role; });
        tones.push_back({tone.role, static_cast<int>(place - stack.begin()),
                         noteName(tone.note, NoteLanguage::German),
                         keys ? mainWindowKey(*keys, tone.role) : height + 1,
                         pitchClass(tone.note)});
    }
    // Callers take the first tone as the bass. Keys from chordKeys need not ascend in spelled
    // order, so they are sorted. The other kinds must keep their order: a tone dropped an octave
    // can lie below the bass and would be taken for it after a sort.
    if (keys) {
        // The main window lifts the tones below an inversion's bass, or the whole chord.
        std::stable_sort(
            tones.begin(), tones.end(),
            [](const PracticeTone& a, const PracticeTone& b) { return a.key < b.key; });
    }
    return tones;
}

std::vector<KeyIndex> practiceKeys(const ChordSelection& selection) {
    std::vector<KeyIndex> keys;
    for (const PracticeTone& tone : practiceTones(selection)) {
        keys.push_back(tone.key);
    }
    return keys;
}

std::string practiceChordName(const ChordSelection& selection) {
    const std::optional<DictionaryChord> chord = practiceChord(selection);
    return chord ? chordInWords(*chord, NoteLanguage::German) : std::string();
}

std::string practiceNoteList(const ChordSelection& selection) {
    const std::optional<DictionaryChord> chord = practiceChord(selection);
    return chord ? noteList(spellChord(*chord), NoteLanguage::German) : std::string();
}

std::string practiceKeyName(const ChordSelection& selection, int keyPitchClass) {
    bool flats = false;
    if (const std::optional<DictionaryChord> chord = practiceChord(selection)) {
        const SpelledChord spelled = spellChord(*chord);
        for (const ChordTone& tone : spelled.tones()) {
            // One flat among the tones is enough; without a chord flats stays false and the sharp
            // is used.
            flats = flats || tone.note.accidental < 0;
        }
    }
    // A remainder keeps the sign of its dividend, so the octave is added and reduced again: -1
    // becomes 11, an h.
    const int wanted =
        ((keyPitchClass % SemitonesPerOctave) + SemitonesPerOctave) % SemitonesPerOctave;
    // A white key by its letter, else the black key by the accidental the chord uses.
    for (const int accidental : {0, flats ? -1 : 1}) {
        // The pass without accidental runs first, so class 5 is found as f before the sharp pass
        // could call it eis.
        for (int letter = 0; letter < LetterCount; ++letter) {
            if (pitchClass(SpelledNote{letter, accidental}) == wanted) {
                return noteName({letter, accidental}, NoteLanguage::German);
            }
        }
    }
    return {};
}

PracticeFieldTexts practiceFieldTexts(const ChordSelection& selection) {
    const std::optional<DictionaryChord> chord = practiceChord(selection);
    if (!chord) {
        return {};
    }
    return {inversionName(chord->inversion, NoteLanguage::German) + "\n" +
                chordSymbol(*chord, NoteLanguage::German),
            "\n" + noteList(spellChord(*chord), NoteLanguage::German)};
}

} // namespace klanglupe
