/*
 * Numbers the cards of the dictionary's further kinds and gives their German names, tones and
 * question texts. furtherCardIndex decides what counts as such a card; dictionaryChordOf asks it
 * first and then finds the spelled root through the dictionary's own identification. The functions
 * that take a card and return tones or text build on that chord and give an empty result when
 * there is none. No state is kept between calls, and the static_asserts tie the list of kinds to
 * ChordKinds at compile time.
 */
#include "practice/furtherkinds.h"

#include "chord/chordidentification.h"
#include "chord/chordnames.h"
#include "chord/dictionarychord.h"

#include <algorithm>

namespace klanglupe {
namespace {

// Every symbol names a kind of the dictionary, and no kind has more inversions than the choice
// offers.
static_assert([] {
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        if (FurtherKinds[i] < 0 || FurtherKindToneCounts[i] > static_cast<int>(MaxInversionCount)) {
            return false;
        }
    }
    return true;
}());

// The six kinds the main window builds are no further kinds, and every other kind is one.
static_assert([] {
    for (const std::string_view main : {"", "m", "7", "m7", "maj7", "mMaj7"}) {
        if (kindIndexOfSymbol(main) < 0 || furtherKindPosition(kindIndexOfSymbol(main))) {
            return false;
        }
    }
    // A kind added to ChordKinds but not to FurtherKinds stops the build here.
    return FurtherKindCount + 6 == ChordKinds.size();
}());

// A multiple of 12, so adding it leaves the root's pitch class as it is.
constexpr int LowestTestNote = 48;

QuestionTone questionTone(ToneRole role) {
    switch (role) {
    case ToneRole::Root:
        return QuestionTone::Root;
    case ToneRole::Second:
        return QuestionTone::Second;
    case ToneRole::Third:
        return QuestionTone::Third;
    case ToneRole::Fourth:
        return QuestionTone::Fourth;
    case ToneRole::Fifth:
        return QuestionTone::Fifth;
    case ToneRole::Sixth:
        return QuestionTone::Sixth;
    case ToneRole::Seventh:
        return QuestionTone::Seventh;
    case ToneRole::Ninth:
        return QuestionTone::Ninth;
    }
    return QuestionTone::Root;
}

// The card as the dictionary names it: the root spelled as the dictionary spells the chord it
// identifies from the root position's notes, so that the question's spelling is the one the
// dictionary window shows for the same keys.
std::optional<DictionaryChord> dictionaryChordOf(const ChordSelection& card) {
    if (!furtherCardIndex(card)) {
        return std::nullopt;
    }
    const int rootPitchClass = card.root - 1;
    std::vector<int> notes;
    for (const ChordInterval& tone :
         ChordKinds[static_cast<std::size_t>(card.dictionaryKind)].tones()) {
        notes.push_back(LowestTestNote + rootPitchClass + tone.semitones);
    }
    // The same notes can have several names: C E G A is C6 and also Am7 over C. Kind, inversion
    // and root must all match to get the chord the card means.
    for (const DictionaryChord& chord : identifyChords(notes)) {
        if (chord.kind == card.dictionaryKind && chord.inversion == 0 &&
            pitchClass(chord.root) == rootPitchClass) {
            // The notes were identified in root position; the card's own inversion is put in only
            // now.
            return DictionaryChord{chord.root, chord.kind, card.inversion};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> furtherCardIndex(const ChordSelection& card) {
    const std::optional<std::size_t> kind = furtherKindPosition(card.dictionaryKind);
    // The three flags must be clear, or several different selections would share one position. A
    // kind has as many inversions as tones, counted from 0, so four tones allow 0 to 3.
    if (!kind || card.root < 1 || card.root > 12 || card.minor || card.seventh ||
        card.majorSeventh || card.inversion < 0 || card.inversion >= FurtherKindToneCounts[*kind]) {
        return std::nullopt;
    }
    // perRoot is the number of cards of one root, before the number taken by the kinds ahead of
    // this one. With root 1 and two three-tone kinds ahead, inversion 1 gives 0 + 6 + 1 = 7.
    std::size_t perRoot = 0;
    std::size_t before = 0;
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        const auto tones = static_cast<std::size_t>(FurtherKindToneCounts[i]);
        perRoot += tones;
        before += i < *kind ? tones : 0;
    }
    return static_cast<std::size_t>(card.root - 1) * perRoot + before +
           static_cast<std::size_t>(card.inversion);
}

std::string_view furtherKindLabel(std::size_t position) {
    if (position >= FurtherKindCount) {
        return {};
    }
    const ChordKind& kind = ChordKinds[static_cast<std::size_t>(FurtherKinds[position])];
    // The triads without a third of their own or a seventh are named in words, as "Dur" and
    // "Moll" are on the choice.
    const bool inWords = kind.toneCount() == 3 && kind.intervals[1].role == ToneRole::Third;
    // The diminished and augmented triads get words; the suspended ones, with a second or fourth
    // in the middle, keep their symbol.
    return inWords ? kind.germanName : kind.symbol;
}

std::string_view furtherKindWords(std::size_t position) {
    return position < FurtherKindCount
               ? ChordKinds[static_cast<std::size_t>(FurtherKinds[position])].germanName
               : std::string_view{};
}

std::vector<FurtherTone> furtherChordTones(const ChordSelection& card) {
    const std::optional<DictionaryChord> chord = dictionaryChordOf(card);
    if (!chord) {
        return {};
    }
    const SpelledChord spelled = spellChord(*chord);
    const auto stack = kindOf(*chord).tones();
    std::vector<FurtherTone> tones;
    for (const ChordTone& tone : spelled.tones()) {
        // Heights count from 0 and the stored column from 1, so a tone at KeyTableLastColumn would
        // fall one past the table. It goes down an octave, to column KeyTableLastColumn - 11.
        const int height = tone.height < KeyTableLastColumn ? tone.height : tone.height - 12;
        // The place is looked up by role in the root position's stack, so a tone keeps its number
        // in every inversion.
        const auto place =
            std::find_if(stack.begin(), stack.end(),
                         [&tone](const ChordInterval& i) { return i.role == tone.role; });
        tones.push_back({questionTone(tone.role), static_cast<int>(place - stack.begin()),
                         noteName(tone.note, NoteLanguage::German), height + 1,
                         pitchClass(tone.note)});
    }
    return tones;
}

std::string furtherQuestionText(const ChordSelection& card) {
    const std::optional<DictionaryChord> chord = dictionaryChordOf(card);
    if (!chord) {
        return {};
    }
    // The symbol is built from inversion 0, so it is the same for all inversions of a chord; the
    // words after the comma tell them apart.
    const DictionaryChord rootPosition{chord->root, chord->kind, 0};
    return chordSymbol(rootPosition, NoteLanguage::German) + ", " +
           inversionName(chord->inversion, NoteLanguage::German);
}

// Unlike the symbol in furtherQuestionText, the title is made from the chord with the card's
// inversion in it.
std::string furtherChordTitle(const ChordSelection& card) {
    const std::optional<DictionaryChord> chord = dictionaryChordOf(card);
    return chord ? chordTitle(*chord, NoteLanguage::German) : std::string();
}

std::string furtherNoteList(const ChordSelection& card) {
    const std::optional<DictionaryChord> chord = dictionaryChordOf(card);
    return chord ? noteList(spellChord(*chord), NoteLanguage::German) : std::string();
}

} // namespace klanglupe
