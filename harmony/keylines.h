#pragma once

#include "chord/chordlines.h"
#include "chord/spellednote.h"

#include <optional>
#include <string_view>

// A key's chords and its cadences as lines of text, for the command line; no I/O here.
namespace klanglupe {

// "Es-Dur: es, f, g, as, b, c, d", the signature, then one line per degree, "II Sp Fm: f, as,
// c" (seventh chords with sevenths), then the chords the key borrows. A minor key gives a block
// per form, each headed "c-Moll (harmonisch): c, d, es, f, g, as, h".
[[nodiscard]] ChordLines keyLines(std::string_view key, bool sevenths, NoteLanguage language);

// One line per chord of the progression, "T Es: Es | g b es'": the Funktion, the chord, the left
// hand's bass and the right hand's notes from the lowest up. Steps as parseSteps reads them (the
// key's default when not given), the Lage as parseLage reads it (Oktavlage when not given).
[[nodiscard]] ChordLines cadenceLines(std::string_view key, std::optional<std::string_view> steps,
                                      std::optional<std::string_view> lage, NoteLanguage language);

} // namespace klanglupe
