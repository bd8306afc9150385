// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/staffpitch.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {

// The key signature a score is written with: how many sharps (above 0) or flats (below 0), at most
// seven (more are taken as seven), and whether the key is minor (MusicXML's mode).
struct ScoreKey {
    int fifths = 0;
    bool minor = false;

    friend constexpr bool operator==(const ScoreKey&, const ScoreKey&) = default;
};

// A score of one piano part on two staves, one chord to a measure: the pitches of each measure as
// StaffPitch gives them, each staff's notes from the lowest up.
struct Score {
    std::string title;           // the work's title; none when empty
    std::optional<ScoreKey> key; // no key signature at all when not given
    std::vector<std::vector<StaffPitch>> measures;
};

// The score as MusicXML 4.0 (score-partwise): one piano part, the G clef above and the F clef
// below, measures of 4/4 (the time not shown), each measure its chord as one whole-note chord on
// each staff (a staff without a note gets a whole rest), the last measure closed by the final
// bar line. The key signature stands in the first measure when given (with its mode, major or
// minor). Each pitch is written exactly as spelled (step, alter, octave), its sign as
// accidentalSign says. A score without measures has one of rests. The text is UTF-8; nothing is
// written anywhere.
[[nodiscard]] std::string musicXmlOfScore(const Score& score);

// A chord as a score of its own: one measure without a key signature.
[[nodiscard]] std::string musicXmlOfChord(std::span<const StaffPitch> pitches,
                                          std::string_view title = {});

// The accidental the key signature (fifths as in ScoreKey) gives a letter: 1, -1 or 0.
[[nodiscard]] int signatureAccidental(int letter, int fifths);

// The sign written before a pitch of the chord, as its alter (0 the natural), or none. As a bar
// line ends every sign and each measure holds one chord, only the chord and the key signature
// count: a sign is written where the pitch's alter is not the one the signature gives its letter
// (the natural where the signature's sharp or flat is cancelled), and on every note of a line or
// space that two notes of the chord share with different alters (es' and e': the flat and the
// natural). No sign beyond triple sharps and flats is written (the alter still is).
[[nodiscard]] std::optional<int> accidentalSign(const StaffPitch& pitch,
                                                std::span<const StaffPitch> chord, int fifths);

} // namespace klanglupe
