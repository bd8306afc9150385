// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordlines.h"
#include "chord/spellednote.h"
#include "harmony/cadence.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key's chords and its cadences as lines of text (and a cadence as a score), for the command
// line; no I/O here.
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

// One chord of a cadence as its line reads: "T Es: Es | g b es'".
[[nodiscard]] std::string cadenceChordLine(const CadenceChord& chord, NoteLanguage language);

// One chord of a cadence as a measure of the grand staff: the bass, then the right hand's voices.
[[nodiscard]] std::vector<StaffPitch> cadenceMeasure(const CadenceChord& chord);

// The same progression as a MusicXML score (musicXmlOfScore): the key's signature (and mode), one
// measure per chord, the bass on the F clef's staff and the right hand on the G clef's, each
// pitch where the voice leading puts it; titled by the chords' Funktionen and the key, "Kadenz T
// S D T in Es-Dur" ("Cadence T S D T in Eb major"). When the key, a step or the Lage is not
// understood, the line that says why, as cadenceLines gives it.
[[nodiscard]] ChordLines cadenceMusicXml(std::string_view key,
                                         std::optional<std::string_view> steps,
                                         std::optional<std::string_view> lage,
                                         NoteLanguage language);

} // namespace klanglupe
