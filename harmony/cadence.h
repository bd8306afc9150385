// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harmony/key.h"
#include "harmony/keychords.h"
#include "notation/helmholtzname.h"
#include "notation/staffpitch.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Cadences as the piano lesson plays them: the left hand plays each chord's root, the right hand
// the chord in close position with three voices, voice-led: a tone the next chord shares stays in
// its voice, the other voices go to the nearest tones of the next chord.
namespace klanglupe {

// Which tone of the first chord lies on top: its third, its fifth or its root (an octave above).
enum class Lage { Terz, Quint, Oktav };

inline constexpr int RightHandVoices = 3;
// The octave (scientific count, c' is 4) of the bass's letter: the great octave, C to H.
inline constexpr int BassOctave = 2;
// The octave of the first chord's top note: c' to h'.
inline constexpr int FirstTopOctave = 4;

// One chord of a cadence: the left hand's root on the bass staff, the right hand's voices on the
// treble staff, in the order of the voices (the lowest first; close position keeps that order).
struct CadenceChord {
    KeyChord chord;
    StaffPitch bass;
    std::array<StaffPitch, RightHandVoices> rightHand{};
};

// The chord tones the right hand plays: a triad's three, a seventh chord's root, third and
// seventh (its fifth left out, as four-part writing leaves it out).
[[nodiscard]] std::array<SpelledNote, RightHandVoices> rightHandTones(const KeyChord& chord);

// The chords voice-led from the first, whose top note the Lage chooses, each bass its root in the
// great octave. Empty when the first chord is no triad (its Lage would need its fifth) or there
// are no chords.
[[nodiscard]] std::vector<CadenceChord> voiceCadence(std::span<const KeyChord> chords, Lage lage);

// The steps of a progression in a key: Funktionen ("T S D7 T", "t s D t", "Sp", "Dp", "Tg", "DD")
// or Stufen in Roman numerals of either case with an optional 7 ("II V I", "ii V7 I"),
// separated by blanks, commas or dashes. In minor the Stufen V and VII are harmonic minor's (the
// major dominant, the leading tone), the others natural minor's. Either the chords or why a step
// is none of the key's.
struct StepsParse {
    std::vector<KeyChord> chords;
    std::string problem;
};
[[nodiscard]] StepsParse parseSteps(std::string_view text, const Key& key, NoteLanguage language);

// The steps played when none are given: T S D T, in minor t s D t.
[[nodiscard]] std::string_view defaultSteps(const Key& key);

// The progressions taught in every key, as Stufen: I IV V I, I IV V7 I, I II V I, I VI IV V.
inline constexpr std::array<std::string_view, 4> TaughtCadences{"I IV V I", "I IV V7 I", "I II V I",
                                                                "I VI IV V"};

// "terz", "quint", "oktav" (or "terzlage" ..., either case).
[[nodiscard]] std::optional<Lage> parseLage(std::string_view text);

} // namespace klanglupe
