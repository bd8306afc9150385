#include "practice/playedcheck.h"

#include "chord/chordbuilder.h"
#include "chord/chordrecognition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace klanglupe {
namespace {

constexpr int Octave = 12;

struct ToneKey {
    QuestionTone tone;
    KeyIndex key;
};

// The chord's tones and their keys on the picture; the bass first.
std::vector<ToneKey> toneKeys(const ChordResult& chord) {
    std::vector<ToneKey> tones = {{QuestionTone::Root, chord.rootKey},
                                  {QuestionTone::Third, chord.thirdKey},
                                  {QuestionTone::Fifth, chord.fifthKey}};
    if (chord.hasSeventh) {
        tones.push_back({QuestionTone::Seventh, chord.seventhKey});
    }
    std::stable_sort(tones.begin(), tones.end(),
                     [](const ToneKey& a, const ToneKey& b) { return a.key < b.key; });
    return tones;
}

// played: the played values, each with its pitch class (0 = c) or none when out of range.
PlayedMistakes check(const ChordSelection& question,
                     std::vector<std::pair<int, std::optional<int>>> played,
                     const KeyTable& table) {
    std::sort(played.begin(), played.end());
    played.erase(std::unique(played.begin(), played.end()), played.end());
    PlayedMistakes mistakes;
    const std::optional<ChordResult> chord = buildChord(question, table);
    const std::vector<ToneKey> tones = chord ? toneKeys(*chord) : std::vector<ToneKey>{};
    const auto classOf = [](KeyIndex key) { return (key - 1) % Octave; };
    const auto toneOf = [&](std::optional<int> pitchClass) -> std::optional<QuestionTone> {
        for (const ToneKey& tone : tones) {
            if (pitchClass && classOf(tone.key) == *pitchClass) {
                return tone.tone;
            }
        }
        return std::nullopt;
    };

    std::array<bool, 4> heard{};
    bool bassSeen = false;
    for (const auto& [value, pitchClass] : played) {
        const std::optional<QuestionTone> tone = toneOf(pitchClass);
        if (!tone) {
            mistakes.wrong.push_back(value);
        } else {
            heard[static_cast<std::size_t>(*tone)] = true;
        }
        // Sorted by value, so the first one in range is the lowest key.
        if (pitchClass && !bassSeen) {
            bassSeen = true;
            mistakes.bass = tone;
            mistakes.bassRight = tone && !tones.empty() && *tone == tones.front().tone;
        }
    }
    std::vector<ToneKey> inRootOrder = tones;
    std::sort(inRootOrder.begin(), inRootOrder.end(),
              [](const ToneKey& a, const ToneKey& b) { return a.tone < b.tone; });
    for (const ToneKey& tone : inRootOrder) {
        if (!heard[static_cast<std::size_t>(tone.tone)]) {
            mistakes.missing.push_back(tone.tone);
            mistakes.missingKeys.push_back(tone.key);
        }
    }
    return mistakes;
}

} // namespace

PlayedMistakes checkPlayedKeys(const ChordSelection& question, std::span<const KeyIndex> keys,
                               const KeyTable& table) {
    std::vector<std::pair<int, std::optional<int>>> played;
    for (const KeyIndex key : keys) {
        const bool onPicture = key >= 1 && key <= KeyTableLastColumn;
        played.emplace_back(key, onPicture ? std::optional((key - 1) % Octave) : std::nullopt);
    }
    return check(question, std::move(played), table);
}

PlayedMistakes checkPlayedNotes(const ChordSelection& question, std::span<const int> notes,
                                const KeyTable& table) {
    std::vector<std::pair<int, std::optional<int>>> played;
    for (const int note : notes) {
        const bool midi = note >= LowestMidiNote && note <= HighestMidiNote;
        played.emplace_back(note, midi ? std::optional(note % Octave) : std::nullopt);
    }
    return check(question, std::move(played), table);
}

} // namespace klanglupe
