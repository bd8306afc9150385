// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/helmholtzname.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace klanglupe {

namespace {

constexpr int SmallOctave = 3; // c to h, written without a mark
constexpr int GreatOctave = 2; // C to H

// "₁" ... "₉" in UTF-8: the subscript digits follow one another from U+2080.
std::string subscript(int number) {
    std::string digits;
    for (const char digit : std::to_string(number)) {
        digits += "\xE2\x82";
        digits += static_cast<char>(0x80 + (digit - '0'));
    }
    return digits;
}

} // namespace

std::string helmholtzName(const StaffPitch& pitch, NoteLanguage language) {
    if (pitch.octave >= SmallOctave) {
        // English names are written capitalised in either case; the small octaves' are not.
        std::string name = noteName(pitch.note, language, NoteCase::Lower);
        name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
        return name + std::string(static_cast<std::size_t>(pitch.octave - SmallOctave), '\'');
    }
    const std::string name = noteName(pitch.note, language, NoteCase::Capital);
    return pitch.octave == GreatOctave ? name : name + subscript(GreatOctave - pitch.octave);
}

std::string helmholtzNames(std::span<const StaffPitch> pitches, NoteLanguage language) {
    std::vector<StaffPitch> sorted(pitches.begin(), pitches.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const StaffPitch& a, const StaffPitch& b) {
        return midiNote(a) != midiNote(b) ? midiNote(a) < midiNote(b)
                                          : diatonicStep(a) < diatonicStep(b);
    });
    std::string names;
    for (const StaffPitch& pitch : sorted) {
        names += (names.empty() ? "" : ", ") + helmholtzName(pitch, language);
    }
    return names;
}

} // namespace klanglupe
