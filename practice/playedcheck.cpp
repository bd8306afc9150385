// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/playedcheck.h"

#include "practice/furtherkinds.h"
#include "practice/practicechord.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace klanglupe {
namespace {

// Judges played keys or MIDI notes against a chord by pitch class, so that octave and doubling do
// not matter. The two public functions turn their input into pairs of value and pitch class, with
// no class for a value out of range, and hand them to one shared check. It sorts the pairs,
// matches them against the chord's tones and collects wrong values, missing tones and the bass in
// one result.
constexpr int Octave = 12;
constexpr int LowestMidiNote = 0;
constexpr int HighestMidiNote = 127;

struct ToneKey {
    ToneRole tone;
    KeyIndex key;
    int stackPlace; // the tone's place in root position, 0 the root
};

// The chord's tones and their keys on the picture; the bass first. None for a question that
// is no chord.
std::vector<ToneKey> toneKeys(const ChordSelection& question) {
    std::vector<ToneKey> tones;
    for (const PracticeTone& tone : practiceTones(question)) {
        tones.push_back({tone.role, tone.key, tone.stackPlace});
    }
    return tones;
}

// played: the played values, each with its pitch class (0 = c) or none when out of range.
PlayedMistakes check(const ChordSelection& question,
                     std::vector<std::pair<int, std::optional<int>>> played) {
    // unique drops only neighbours, so the pairs must be sorted first; the same order makes wrong
    // ascending.
    std::sort(played.begin(), played.end());
    played.erase(std::unique(played.begin(), played.end()), played.end());
    PlayedMistakes mistakes;
    const std::vector<ToneKey> tones = toneKeys(question);
    // Keys count from 1: key 20 gives 19 % 12 = 7, a g, the same class as MIDI note 67.
    const auto classOf = [](KeyIndex key) { return (key - 1) % Octave; };
    const auto toneOf = [&](std::optional<int> pitchClass) -> const ToneKey* {
        for (const ToneKey& tone : tones) {
            // No tone matches an empty pitch class, so a value out of range ends in wrong.
            if (pitchClass && classOf(tone.key) == *pitchClass) {
                return &tone;
            }
        }
        return nullptr;
    };

    std::array<bool, MaxInversionCount> heard{};
    bool bassSeen = false;
    for (const auto& [value, pitchClass] : played) {
        const ToneKey* tone = toneOf(pitchClass);
        if (tone == nullptr) {
            mistakes.wrong.push_back(value);
        } else {
            // Marked by stack place, so a doubled tone sets the same flag again; the place must
            // stay below MaxInversionCount.
            heard[static_cast<std::size_t>(tone->stackPlace)] = true;
        }
        // Sorted by value, so the first one in range is the lowest key.
        if (pitchClass && !bassSeen) {
            bassSeen = true;
            // A foreign lowest key settles the bass as none, and a chord tone above it cannot
            // replace it. front() is reached only after a match, so tones is not empty there.
            mistakes.bass = tone != nullptr ? std::optional(tone->tone) : std::nullopt;
            mistakes.bassRight = tone != nullptr && tone == &tones.front();
        }
    }
    // tones starts at the bass; in a first inversion the root would otherwise be reported after
    // the third.
    std::vector<ToneKey> inRootOrder = tones;
    std::sort(inRootOrder.begin(), inRootOrder.end(),
              [](const ToneKey& a, const ToneKey& b) { return a.stackPlace < b.stackPlace; });
    for (const ToneKey& tone : inRootOrder) {
        if (!heard[static_cast<std::size_t>(tone.stackPlace)]) {
            mistakes.missing.push_back(tone.tone);
            mistakes.missingKeys.push_back(tone.key);
        }
    }
    return mistakes;
}

} // namespace

PlayedMistakes checkPlayedKeys(const ChordSelection& question, std::span<const KeyIndex> keys) {
    std::vector<std::pair<int, std::optional<int>>> played;
    for (const KeyIndex key : keys) {
        // The range is tested before the modulo, as key 0 would give a class of -1.
        const bool onPicture = key >= 1 && key <= KeyTableLastColumn;
        played.emplace_back(key, onPicture ? std::optional((key - 1) % Octave) : std::nullopt);
    }
    return check(question, std::move(played));
}

PlayedMistakes checkPlayedNotes(const ChordSelection& question, std::span<const int> notes) {
    std::vector<std::pair<int, std::optional<int>>> played;
    for (const int note : notes) {
        const bool midi = note >= LowestMidiNote && note <= HighestMidiNote;
        played.emplace_back(note, midi ? std::optional(note % Octave) : std::nullopt);
    }
    return check(question, std::move(played));
}

} // namespace klanglupe
