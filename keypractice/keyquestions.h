// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harmony/cadence.h"
#include "harmony/key.h"
#include "harmony/keychords.h"
#include "keypractice/keydeck.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the key practice asks: a taught cadence in a key ("Kadenz spielen"), or a chord of a key
// whose Stufe or Funktion the learner names ("Stufen erkennen"); each a card named by the key and
// a number ("Es-Dur 2"), and the learner's score per key.
namespace klanglupe {

// Which keys a round takes: every one, the major or the minor ones.
enum class KeyFamily { All, Major, Minor };

struct KeyCard {
    Key key;
    int number = 0; // the cadence (0 .. TaughtCadences.size() - 1) or the degree (0 .. 6)

    friend bool operator==(const KeyCard&, const KeyCard&) = default;
};

// "Es-Dur 2", "fis-Moll 4".
[[nodiscard]] std::string keyCardName(const KeyCard& card);
// The card of such a name; none for any other text, a key not plain or a number out of range.
[[nodiscard]] std::optional<KeyCard> parseKeyCard(std::string_view name, int numbers);

// The cards of the chosen keys (everyKey's order), each with the numbers given.
[[nodiscard]] std::vector<std::string> keyCardNames(KeyFamily family,
                                                    const std::vector<int>& numbers);

inline constexpr int CadenceCount = static_cast<int>(TaughtCadences.size());

// The taught cadence (0 .. CadenceCount - 1) in the key, voice-led in the Lage; empty for a
// number out of range.
[[nodiscard]] std::vector<CadenceChord> keyCadence(const Key& key, int cadence, Lage lage);
// The Lage of the question'th cadence asked since the window opened, drawn with the seed when
// the learner lets it change: the same seed gives the same Lagen.
[[nodiscard]] Lage drawnLage(std::uint64_t seed, std::uint64_t question);
// Its Funktionen joined by dashes: "T–S–D–T", "t–s–D–t".
[[nodiscard]] std::string cadenceFunctions(const Key& key, int cadence);
// "Terzlage", "Quintlage", "Oktavlage".
[[nodiscard]] std::string_view lageName(Lage lage);

// The chord of the degree (0 .. 6) as the key's cadences take it: in minor the V and VII of
// harmonic minor, the others natural minor's.
[[nodiscard]] KeyChord degreeChord(const Key& key, int degree);
// The Stufe's Roman numeral, "I" .. "VII".
[[nodiscard]] std::string_view degreeNumeral(int degree);
// The order the Funktion buttons take: the main functions first (T S D), then the parallels
// (Tp Sp Dp), then the VII: as degrees.
inline constexpr std::array<int, DegreeCount> FunctionButtonDegrees{0, 3, 4, 5, 1, 2, 6};

// The learner's answers per key, from the decks of both ways of practising.
struct KeyScore {
    Key key;
    std::int64_t cadencesAsked = 0;
    std::int64_t cadencesRight = 0;
    std::int64_t degreesAsked = 0;
    std::int64_t degreesRight = 0;
};
// Every key of everyKey, in its order, with its counts (0 where never asked).
[[nodiscard]] std::vector<KeyScore> scoresByKey(const KeyDeck& cadences, const KeyDeck& degrees);

} // namespace klanglupe
