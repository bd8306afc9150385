// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/keychords.h"

#include "chord/chordnames.h"
#include "chord/dictionarychord.h"

namespace klanglupe {

namespace {

using FunctionRow = std::array<std::string_view, DegreeCount>;

// The Funktion of each degree's triad. Major: the Dp is also called Tg (the tonic's Gegenklang),
// the diminished VII is the shortened D7. Minor: the diminished II is the s with its added sixth
// and without its fifth (s6), the VI the sP and the tonic's Gegenklang (tG); harmonic and
// melodic minor have the major dominant D and its shortened D7 on the VII; melodic minor's
// major IV is the major S and its II the Sp.
constexpr FunctionRow MajorFunctions{"T", "Sp", "Dp/Tg", "S", "D", "Tp", ShortenedDominantSeventh};
constexpr FunctionRow NaturalMinorFunctions{"t", "s6", "tP", "s", "d", "sP/tG", "dP"};
constexpr FunctionRow HarmonicMinorFunctions{
    "t", "s6", "", "s", "D", "sP/tG", ShortenedDominantSeventh};
constexpr FunctionRow MelodicMinorFunctions{"t", "Sp", "", "S", "D", "", ShortenedDominantSeventh};

// A seventh chord keeps its triad's Funktion; the dominant's becomes D7 (d7), the shortened D7
// on the VII becomes the shortened dominant ninth chord.
std::string seventhFunction(std::string_view triadFunction) {
    if (triadFunction == "D" || triadFunction == "d") {
        return std::string(triadFunction) + "7";
    }
    if (triadFunction == ShortenedDominantSeventh) {
        return std::string(ShortenedDominantNinth);
    }
    return std::string(triadFunction);
}

// The semitones from the root of each stacked third.
int semitonesAbove(SpelledNote root, SpelledNote note) {
    return ((pitchClass(note) - pitchClass(root)) % SemitonesPerOctave + SemitonesPerOctave) %
           SemitonesPerOctave;
}

// The dictionary's kind that stacks these notes in thirds; AugmentedMajorSeventhKind for none.
ChordKindIndex kindOfStack(std::span<const SpelledNote> stack) {
    for (ChordKindIndex index = 0; index < ChordKindCount; ++index) {
        const std::span<const ChordInterval> tones =
            ChordKinds[static_cast<std::size_t>(index)].tones();
        if (tones.size() != stack.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < stack.size(); ++i) {
            same = same && tones[i].letterSteps == static_cast<int>(2 * i) &&
                   tones[i].semitones == semitonesAbove(stack[0], stack[i]);
        }
        if (same) {
            return index;
        }
    }
    return AugmentedMajorSeventhKind;
}

// The chord's notes as the dictionary spells the kind on the root; the stack itself for the one
// kind the dictionary has not.
KeyChord chordOf(int degree, std::span<const SpelledNote> stack, std::string function) {
    KeyChord chord;
    chord.degree = degree;
    chord.root = stack[0];
    chord.kind = kindOfStack(stack);
    chord.function = std::move(function);
    const DictionaryChord dictionaryChord{chord.root, chord.kind, 0};
    if (chord.kind != AugmentedMajorSeventhKind && isValid(dictionaryChord)) {
        const SpelledChord spelled = spellChord(dictionaryChord);
        for (const ChordTone& tone : spelled.tones()) {
            chord.noteArray[static_cast<std::size_t>(chord.count++)] = tone.note;
        }
        return chord;
    }
    for (const SpelledNote note : stack) {
        chord.noteArray[static_cast<std::size_t>(chord.count++)] = note;
    }
    return chord;
}

constexpr std::array<std::string_view, DegreeCount> RomanNumerals{"I", "II", "III", "IV",
                                                                  "V", "VI", "VII"};
constexpr std::array<std::string_view, DegreeCount> LowerRomanNumerals{"i", "ii", "iii", "iv",
                                                                       "v", "vi", "vii"};

// The English numeral's case and sign by the chord's kind.
struct EnglishQuality {
    std::string_view symbol; // the dictionary's symbol of the kind
    bool upper;
    std::string_view suffix;
};
constexpr std::array EnglishQualities{
    EnglishQuality{"", true, ""},        EnglishQuality{"m", false, ""},
    EnglishQuality{"dim", false, "°"},   EnglishQuality{"aug", true, "+"},
    EnglishQuality{"7", true, "7"},      EnglishQuality{"maj7", true, "maj7"},
    EnglishQuality{"m7", false, "7"},    EnglishQuality{"m7b5", false, "ø7"},
    EnglishQuality{"dim7", false, "°7"}, EnglishQuality{"mMaj7", false, "(maj7)"},
};

constexpr std::string_view AugmentedMajorSeventhSymbol = "maj7#5";

std::string_view mainFunction(std::string_view function) {
    return function.substr(0, function.find('/'));
}

} // namespace

std::array<KeyChord, DegreeCount> keyChords(const Key& key, ScaleForm form, bool sevenths) {
    const ScaleForm used = key.mode == Mode::Major ? ScaleForm::Natural : form;
    const Scale scale = scaleOf(key, used);
    const FunctionRow& functions = byForm(key.mode, used, MajorFunctions, NaturalMinorFunctions,
                                          HarmonicMinorFunctions, MelodicMinorFunctions);
    std::array<KeyChord, DegreeCount> chords;
    for (int degree = 0; degree < DegreeCount; ++degree) {
        std::array<SpelledNote, 4> stack{};
        const int count = sevenths ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            stack[static_cast<std::size_t>(i)] =
                scale[static_cast<std::size_t>((degree + 2 * i) % DegreeCount)];
        }
        const std::string_view function = functions[static_cast<std::size_t>(degree)];
        chords[static_cast<std::size_t>(degree)] =
            chordOf(degree, std::span(stack).first(static_cast<std::size_t>(count)),
                    sevenths ? seventhFunction(function) : std::string(function));
    }
    return chords;
}

std::string keyChordSymbol(const KeyChord& chord, NoteLanguage language) {
    if (chord.kind == AugmentedMajorSeventhKind) {
        return noteName(chord.root, language, NoteCase::Capital) +
               std::string(AugmentedMajorSeventhSymbol);
    }
    return chordSymbol(DictionaryChord{chord.root, chord.kind, 0}, language);
}

std::string stufeName(const KeyChord& chord, NoteLanguage language) {
    const std::size_t degree = static_cast<std::size_t>(chord.degree % DegreeCount);
    if (language == NoteLanguage::German) {
        return std::string(RomanNumerals[degree]) + (chord.isSeventh() ? "7" : "");
    }
    if (chord.kind == AugmentedMajorSeventhKind) {
        return std::string(RomanNumerals[degree]) + "+maj7";
    }
    const std::string_view symbol = ChordKinds[static_cast<std::size_t>(chord.kind)].symbol;
    for (const EnglishQuality& quality : EnglishQualities) {
        if (quality.symbol == symbol) {
            return std::string(quality.upper ? RomanNumerals[degree] : LowerRomanNumerals[degree]) +
                   std::string(quality.suffix);
        }
    }
    return std::string(RomanNumerals[degree]);
}

std::vector<BorrowedChord> borrowedChords(const Key& key, bool sevenths) {
    std::vector<BorrowedChord> borrowed;
    const std::array<KeyChord, DegreeCount> triads = keyChords(key, ScaleForm::Natural, false);
    const ChordKindIndex dominantKind = kindIndexOfSymbol(sevenths ? "7" : "");
    for (const KeyChord& target : triads) {
        const std::string_view symbol = ChordKinds[static_cast<std::size_t>(target.kind)].symbol;
        if (target.degree == 0 || (symbol != "" && symbol != "m")) {
            continue;
        }
        // The dominant's root is the fifth above the target's root, as the major triad spells it.
        const SpelledChord targetMajor =
            spellChord(DictionaryChord{target.root, kindIndexOfSymbol(""), 0});
        const SpelledNote root = targetMajor.tones()[2].note;
        const DictionaryChord dominant{root, dominantKind, 0};
        if (!isValid(dominant)) {
            continue;
        }
        KeyChord chord;
        chord.degree = (target.degree + 4) % DegreeCount; // its root's letter in the scale
        chord.root = root;
        chord.kind = dominantKind;
        const SpelledChord spelled = spellChord(dominant);
        for (const ChordTone& tone : spelled.tones()) {
            chord.noteArray[static_cast<std::size_t>(chord.count++)] = tone.note;
        }
        const bool toDominant = target.degree == 4;
        const std::string seventh = sevenths ? "7" : "";
        chord.function = toDominant ? "DD" + seventh : "(D" + seventh + ")";
        const std::string targetFunction(mainFunction(target.function));
        borrowed.push_back(
            {chord, target.degree,
             toDominant ? chord.function : chord.function + " zur " + targetFunction,
             "V" + seventh + "/" + (toDominant ? "V" : stufeName(target, NoteLanguage::English))});
    }
    return borrowed;
}

std::vector<int> closePositionNotes(const KeyChord& chord, int lowestC) {
    std::vector<int> notes;
    int pitch = lowestC + pitchClass(chord.root);
    for (const SpelledNote note : chord.notes()) {
        const int up = ((pitchClass(note) - pitch) % 12 + 12) % 12;
        pitch += notes.empty() ? 0 : (up == 0 ? 12 : up);
        notes.push_back(pitch);
    }
    return notes;
}

} // namespace klanglupe
