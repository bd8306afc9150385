// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keys as piano lessons teach them: a tonic and its mode, its scale spelled on seven letters,
// and its key signature.
namespace klanglupe {

enum class Mode { Major, Minor };

// The forms of the minor scale: natürlich, harmonisch (the seventh raised) and melodisch
// aufwärts (the sixth and the seventh raised). A major key has only its one scale, Natural.
enum class ScaleForm { Natural, Harmonic, Melodic };

// What belongs to a mode and form: major's (whatever the form), or natural, harmonic or melodic
// minor's.
template <typename T>
[[nodiscard]] constexpr const T& byForm(Mode mode, ScaleForm form, const T& major, const T& natural,
                                        const T& harmonic, const T& melodic) {
    if (mode == Mode::Major) {
        return major;
    }
    return form == ScaleForm::Harmonic ? harmonic : form == ScaleForm::Melodic ? melodic : natural;
}

struct Key {
    SpelledNote tonic;
    Mode mode = Mode::Major;

    friend constexpr bool operator==(const Key&, const Key&) = default;
};

inline constexpr int DegreeCount = 7;
using Scale = std::array<SpelledNote, DegreeCount>;

// The scale from the tonic up, each degree on the next letter: Es-Dur is es, f, g, as, b, c, d;
// c-Moll harmonisch c, d, es, f, g, as, h. A major key ignores the form.
[[nodiscard]] Scale scaleOf(const Key& key, ScaleForm form = ScaleForm::Natural);

// The key signature: how many sharps (above 0) or flats (below 0), and those accidentals in the
// order they are written (fis, cis, gis ...; b, es, as ...). A minor key has its relative major's.
struct KeySignature {
    int fifths = 0;
    std::vector<SpelledNote> accidentals;
};
[[nodiscard]] KeySignature signatureOf(const Key& key);

// The keys whose signature needs no double accidental: seven sharps to seven flats, major and
// minor, 30 in all; major first, each mode by its signature from seven flats to seven sharps.
[[nodiscard]] std::vector<Key> everyKey();

// The key is one of everyKey's.
[[nodiscard]] bool hasPlainSignature(const Key& key);

// "Es-Dur", "fis-Moll"; English "Eb major", "F# minor".
[[nodiscard]] std::string keyName(const Key& key, NoteLanguage language);

// "natürlich", "harmonisch", "melodisch"; English "natural", "harmonic", "melodic".
[[nodiscard]] std::string_view formName(ScaleForm form, NoteLanguage language);

// A key as written: "Es-Dur", "es-moll", "Fis Moll" (German), "Eb major", "F# minor" (English),
// the mode's word in either case. Either the key or why the text is none.
struct KeyParse {
    std::optional<Key> key;
    std::string problem; // "'Xy' is no note name", "Gis-Dur needs double sharps ..."
};
[[nodiscard]] KeyParse parseKey(std::string_view text, NoteLanguage language);

} // namespace klanglupe
