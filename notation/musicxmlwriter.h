#pragma once

#include "notation/staffpitch.h"

#include <span>
#include <string>
#include <string_view>

namespace klanglupe {

// A chord as a MusicXML 4.0 score (score-partwise): one piano part on two staves, the G clef above
// and the F clef below, one measure of 4/4 without a key signature, and the pitches as one whole
// note chord on each staff that StaffPitch gives (a staff without a note gets a whole rest). Each
// pitch is written exactly as spelled (step, alter, octave). The accidental rule, as no key
// signature stands: every sharp and flat, double and triple ones too, is written; a natural only
// where another note of the chord stands on the same line or space with an accidental (es' and
// e' together). Accidentals beyond triple ones keep their alter and get no sign. The title (the
// chord's name) is the work's title when not empty. The text is UTF-8; nothing is written
// anywhere.
[[nodiscard]] std::string musicXmlOfChord(std::span<const StaffPitch> pitches,
                                          std::string_view title = {});

} // namespace klanglupe
