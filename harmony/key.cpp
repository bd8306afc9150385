// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/key.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace klanglupe {

namespace {

// Derives a key's scale, signature and name, and reads a key from text. Signatures are counted
// along the circle of fifths, where a step up adds a sharp and a step down adds a flat, while
// scales are spelled by comparing semitone heights. parseKey splits the text, reads the mode and
// the tonic, and then uses the signature to refuse keys beyond seven accidentals. Seven is the
// limit because each of the seven letters can then be altered only once.
inline constexpr int MaxSignatureFifths = 7;

// The semitones of each degree above the tonic.
using DegreeOffsets = std::array<int, DegreeCount>;
constexpr DegreeOffsets MajorOffsets{0, 2, 4, 5, 7, 9, 11};
// The three minor tables differ only in their last two entries, the sixth and seventh degrees: 8
// and 10, 8 and 11, 9 and 11.
constexpr DegreeOffsets NaturalMinorOffsets{0, 2, 3, 5, 7, 8, 10};
constexpr DegreeOffsets HarmonicMinorOffsets{0, 2, 3, 5, 7, 8, 11};
constexpr DegreeOffsets MelodicMinorOffsets{0, 2, 3, 5, 7, 9, 11};

// How many fifths above c each natural letter lies: f -1, c 0, g 1 ... h 5.
constexpr std::array<int, LetterCount> LetterFifths{0, 2, 4, -1, 1, 3, 5};

int fifthsOfNote(SpelledNote note) {
    // A sharp moves a note seven fifths up and a flat seven down: fis is -1 + 7 = 6, b is 5 - 7 =
    // -2. The letter is used as an index without wrapping, so it must be 0..6.
    return LetterFifths[static_cast<std::size_t>(note.letter)] + LetterCount * note.accidental;
}

// The note the given number of fifths above c: 0 c, 1 g, -1 f, 7 cis, -7 ces.
SpelledNote noteOfFifths(int fifths) {
    // A fifth is four letters up, so g is letter 4 and f, at -1, is -4 wrapped to 3.
    const int letter = ((fifths * 4) % LetterCount + LetterCount) % LetterCount;
    const int shifted = fifths + 1; // f (-1) to h (5) are the naturals
    // Division rounded down, which plain integer division does not do below zero. For -7, shifted
    // is -6 and -((6 + 6) / 7) gives -1, so the note is ces.
    const int accidental =
        shifted >= 0 ? shifted / LetterCount : -((-shifted + LetterCount - 1) / LetterCount);
    return {letter, accidental};
}

// The order follows LetterFifths upwards from f; FlatOrder is the same row backwards.
constexpr std::array<int, LetterCount> SharpOrder{3, 0, 4, 1, 5, 2, 6}; // f c g d a e h
constexpr std::array<int, LetterCount> FlatOrder{6, 2, 5, 1, 4, 0, 3};  // h e a d g c f

std::string lowered(std::string_view text) {
    std::string result(text);
    // The characters go through unsigned char because std::tolower is undefined for negative
    // values, which bytes of UTF-8 text can be.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

Scale scaleOf(const Key& key, ScaleForm form) {
    const DegreeOffsets& offsets = byForm(key.mode, form, MajorOffsets, NaturalMinorOffsets,
                                          HarmonicMinorOffsets, MelodicMinorOffsets);
    // Not reduced to one octave, so that it stays comparable with the natural heights below: ces
    // is -1, not 11.
    const int tonicHeight = naturalPitchClass(key.tonic.letter) + key.tonic.accidental;
    Scale scale{};
    for (int degree = 0; degree < DegreeCount; ++degree) {
        // Each degree takes the next letter, so every letter occurs once, and the accidental makes
        // up the difference in height. In Es-Dur the tonic height is 3; the fourth degree is
        // letter a at 9, and 3 + 5 - 9 = -1 makes it as.
        const int letter = key.tonic.letter + degree;
        const int naturalHeight =
            naturalPitchClass(letter % LetterCount) + SemitonesPerOctave * (letter / LetterCount);
        scale[static_cast<std::size_t>(degree)] = {
            letter % LetterCount,
            tonicHeight + offsets[static_cast<std::size_t>(degree)] - naturalHeight};
    }
    return scale;
}

KeySignature signatureOf(const Key& key) {
    KeySignature signature;
    // Minor lies three fifths below the major key on the same tonic: fis-Moll is 6 - 3 = 3 sharps.
    // The value is not limited to seven, since hasPlainSignature and parseKey need the real count.
    signature.fifths = fifthsOfNote(key.tonic) - (key.mode == Mode::Minor ? 3 : 0);
    // Only the list of accidentals stops at seven, the length of the two order tables.
    const int count = std::min(std::abs(signature.fifths), MaxSignatureFifths);
    const bool sharps = signature.fifths > 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t place = static_cast<std::size_t>(i);
        signature.accidentals.push_back(sharps ? SpelledNote{SharpOrder[place], 1}
                                               : SpelledNote{FlatOrder[place], -1});
    }
    return signature;
}

std::vector<Key> everyKey() {
    std::vector<Key> keys;
    for (const Mode mode : {Mode::Major, Mode::Minor}) {
        for (int fifths = -MaxSignatureFifths; fifths <= MaxSignatureFifths; ++fifths) {
            // The reverse of signatureOf's step for minor: the tonics run from ces to cis in major
            // and from as to ais in minor.
            keys.push_back({noteOfFifths(fifths + (mode == Mode::Minor ? 3 : 0)), mode});
        }
    }
    return keys;
}

bool hasPlainSignature(const Key& key) {
    // The range check must come first, because signatureOf uses the letter as an index.
    return key.tonic.letter >= 0 && key.tonic.letter < LetterCount &&
           std::abs(signatureOf(key).fifths) <= MaxSignatureFifths;
}

std::string keyName(const Key& key, NoteLanguage language) {
    const bool major = key.mode == Mode::Major;
    if (language == NoteLanguage::English) {
        return noteName(key.tonic, language) + (major ? " major" : " minor");
    }
    return noteName(key.tonic, language, major ? NoteCase::Capital : NoteCase::Lower) +
           (major ? "-Dur" : "-Moll");
}

std::string_view formName(ScaleForm form, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    switch (form) {
    case ScaleForm::Harmonic:
        return english ? "harmonic" : "harmonisch";
    case ScaleForm::Melodic:
        return english ? "melodic" : "melodisch";
    case ScaleForm::Natural:
        break;
    }
    // Natural leaves the switch and gets its name here.
    return english ? "natural" : "natürlich";
}

KeyParse parseKey(std::string_view text, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    text = trimmed(text);
    // Trimmed beforehand, so a blank at the end is not taken for the separator. The last blank or
    // dash divides the text: "Es-Dur" gives "Es" and "Dur".
    const std::size_t split = text.find_last_of(" -");
    if (split == std::string_view::npos) {
        return {std::nullopt, "'" + std::string(text) +
                                  (english ? "' is no key (write it as Eb major or F# minor)"
                                           : "' ist keine Tonart (geschrieben wie Es-Dur oder "
                                             "fis-Moll)")};
    }
    const std::string_view tonicText = trimmed(text.substr(0, split));
    const std::string modeText = lowered(text.substr(split + 1));
    std::optional<Mode> mode;
    // The mode comes from this word alone, in the chosen language; the tonic's case does not
    // matter, so "es-Dur" is major.
    if (modeText == (english ? "major" : "dur")) {
        mode = Mode::Major;
    } else if (modeText == (english ? "minor" : "moll")) {
        mode = Mode::Minor;
    }
    if (!mode) {
        return {std::nullopt,
                "'" + std::string(text.substr(split + 1)) +
                    (english ? "' is neither major nor minor" : "' ist weder Dur noch Moll")};
    }
    const std::optional<SpelledNote> tonic = parseNoteName(tonicText, language);
    if (!tonic) {
        return {std::nullopt, "'" + std::string(tonicText) +
                                  (english ? "' is no note name" : "' ist kein Notenname")};
    }
    const Key key{*tonic, *mode};
    if (!hasPlainSignature(key)) {
        // More than seven in either direction, so the sign alone tells sharps from flats: Gis-Dur
        // is 1 + 7 = 8 sharps, Fes-Dur -1 - 7 = -8, eight flats.
        const int fifths = signatureOf(key).fifths;
        const std::string count = std::to_string(std::abs(fifths));
        const std::string what =
            english ? (fifths > 0 ? " sharps" : " flats") : (fifths > 0 ? " Kreuze" : " Be");
        return {std::nullopt, keyName(key, language) + (english ? " would need " + count + what +
                                                                      ", double accidentals in its "
                                                                      "signature"
                                                                : " bräuchte " + count + what +
                                                                      ", Doppelvorzeichen in der "
                                                                      "Tonartvorzeichnung")};
    }
    return {key, {}};
}

} // namespace klanglupe
