// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordbuilder.h"

#include "chord/selectionchord.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace klanglupe {
namespace {

constexpr int Octave = 12;
constexpr int MajorThird = 4;
constexpr int MinorThird = 3;
constexpr int Fifth = 7;
constexpr int MinorSeventh = 10;
constexpr int MajorSeventh = 11;
// "E": the highest root whose third inversion still fits with root, third and fifth raised.
constexpr RootIndex HighestRaisedThirdInversionRoot = 5;

// Tones in root-position order; an inversion rotates this order.
enum Tone : std::size_t { RootTone, ThirdTone, FifthTone, SeventhTone, ToneCount };

constexpr std::array<std::string_view, 4> InversionLabels{"Grundakkord\r", "1.Umkehrung\r",
                                                          "2.Umkehrung\r", "3.Umkehrung\r"};

std::string_view suffixOf(const ChordSelection& selection) {
    if (!selection.seventh) {
        return selection.minor ? "m" : "";
    }
    if (selection.majorSeventh) {
        return selection.minor ? "mMaj7" : "Maj7";
    }
    return selection.minor ? "m7" : "7";
}

// Octave shift of each tone: the tones below the bass go up an octave, unless that would leave
// the keyboard, in which case the chord is moved down instead.
std::array<int, ToneCount> octaveShifts(RootIndex root, int inversion, int thirdStep) {
    std::array<int, ToneCount> shifts{};
    for (std::size_t tone = 0; tone < static_cast<std::size_t>(inversion); ++tone) {
        shifts[tone] = Octave;
    }
    if (inversion == 3 && root > HighestRaisedThirdInversionRoot) {
        shifts = {0, 0, 0, -Octave};
    }
    if (root + thirdStep + shifts[ThirdTone] > KeyTableLastColumn) {
        shifts = {0, 0, -Octave, -Octave};
    }
    return shifts;
}

// Semitones of each tone above the root, in root-position order.
std::array<int, ToneCount> stepsOf(const ChordSelection& selection) {
    const int seventhStep =
        selection.seventh && selection.majorSeventh ? MajorSeventh : MinorSeventh;
    return {0, selection.minor ? MinorThird : MajorThird, Fifth, seventhStep};
}

} // namespace

bool isBuildable(const ChordSelection& selection) {
    return selection.dictionaryKind == NoDictionaryKind && selection.root >= 1 &&
           selection.root <= 12 && selection.inversion >= 0 &&
           selection.inversion <= (selection.seventh ? 3 : 2);
}

std::optional<ChordKeys> chordKeys(const ChordSelection& selection) {
    if (!isBuildable(selection)) {
        return std::nullopt;
    }
    const RootIndex root = selection.root;
    const std::array<int, ToneCount> steps = stepsOf(selection);
    const std::array<int, ToneCount> shifts =
        octaveShifts(root, selection.inversion, steps[ThirdTone]);
    ChordKeys keys;
    keys.rootKey = root + shifts[RootTone];
    keys.thirdKey = root + steps[ThirdTone] + shifts[ThirdTone];
    keys.fifthKey = root + Fifth + shifts[FifthTone];
    keys.hasSeventh = selection.seventh;
    if (selection.seventh) {
        keys.seventhKey = root + steps[SeventhTone] + shifts[SeventhTone];
    }
    return keys;
}

std::optional<ChordResult> buildChord(const ChordSelection& selection, const KeyTable& table,
                                      ChordSpelling spelling) {
    const std::optional<ChordKeys> keys = chordKeys(selection);
    if (!keys) {
        return std::nullopt;
    }
    const RootIndex root = selection.root;
    const std::array<int, ToneCount> steps = stepsOf(selection);

    std::optional<ChordResult> built{std::in_place};
    ChordResult& result = *built;
    static_cast<ChordKeys&>(result) = *keys;

    result.notesText = "\r";
    result.nameText = InversionLabels[static_cast<std::size_t>(selection.inversion)];
    if (spelling == ChordSpelling::Theory) {
        // Every buildable selection is a chord of the dictionary.
        const DictionaryChord chord = selectionChord(selection).value_or(DictionaryChord{});
        const SpelledChord spelled = spellChord(chord);
        for (const ChordTone& tone : spelled.tones()) {
            if (&tone != spelled.tones().data()) {
                result.notesText += ',';
            }
            result.notesText += noteName(tone.note, NoteLanguage::German);
        }
        result.nameText += noteName(chord.root, NoteLanguage::German, NoteCase::Capital);
        result.nameText += suffixOf(selection);
        return built;
    }
    // Names come from the lower octave's columns shifted by the step alone (row 1 repeats the
    // names), so the highest column read is 12 + 11 = 23.
    const std::size_t toneCount = selection.seventh ? 4 : 3;
    const auto inversion = static_cast<std::size_t>(selection.inversion);
    for (std::size_t i = 0; i < toneCount; ++i) {
        if (i > 0) {
            result.notesText += ',';
        }
        result.notesText += table.text(NoteNameRow, root + steps[(i + inversion) % toneCount]);
    }
    result.nameText += table.text(KeyNameRow, root);
    result.nameText += suffixOf(selection);
    return built;
}

} // namespace klanglupe
