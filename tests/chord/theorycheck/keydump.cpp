// SPDX-License-Identifier: GPL-3.0-or-later
// Prints every key the tool knows as JSON, in English names, for the comparison with an outside
// music-theory library (comparekeys.js): its tonic, mode and signature, and for each of its
// forms the scale, the triads and the seventh chords on every degree (symbol and notes), and the
// dominants it borrows.

#include "harmony/key.h"
#include "harmony/keychords.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace klanglupe;
// Builds the JSON as plain strings from the inside out: notes into lists, lists into chords,
// chords into scale forms, and these into one object per key. Main prints each object as soon as
// it is complete and places the commas between them. The names, chords and signatures come from
// the harmony code, so the helpers only arrange them.
constexpr NoteLanguage English = NoteLanguage::English;

// Adds the quotes but escapes nothing, so it suits only text without quotes, backslashes or
// control characters, such as note names and chord symbols.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string listOf(std::span<const SpelledNote> notes) {
    std::string list = "[";
    for (const SpelledNote note : notes) {
        // The list begins as a lone bracket, so a size above 1 means that an element is already in
        // it and a comma is due. An empty input gives [].
        list += (list.size() > 1 ? "," : "") + quoted(noteName(note, English));
    }
    return list + "]";
}

std::string chordOf(const KeyChord& chord) {
    return "{\"symbol\":" + quoted(keyChordSymbol(chord, English)) +
           ",\"notes\":" + listOf(chord.notes()) + "}";
}

// The flag chooses between triads and seventh chords; both come out in the order in which
// keyChords returns them.
std::string chordsOf(const Key& key, ScaleForm form, bool sevenths) {
    std::string list = "[";
    for (const KeyChord& chord : keyChords(key, form, sevenths)) {
        list += (list.size() > 1 ? "," : "") + chordOf(chord);
    }
    return list + "]";
}

std::string formOf(const Key& key, ScaleForm form) {
    return "{\"scale\":" + listOf(scaleOf(key, form)) +
           ",\"triads\":" + chordsOf(key, form, false) +
           ",\"sevenths\":" + chordsOf(key, form, true) + "}";
}

std::string borrowedOf(const Key& key, bool sevenths) {
    std::string list = "[";
    for (const BorrowedChord& borrowed : borrowedChords(key, sevenths)) {
        // The explicit string is needed because the next operand is a literal, and two character
        // pointers cannot be added.
        list += std::string(list.size() > 1 ? "," : "") +
                "{\"target\":" + std::to_string(borrowed.target) +
                ",\"chord\":" + chordOf(borrowed.chord) + "}";
    }
    return list + "]";
}

} // namespace

int main() {
    std::printf("[\n");
    bool first = true;
    for (const Key& key : everyKey()) {
        const KeySignature signature = signatureOf(key);
        const bool major = key.mode == Mode::Major;
        std::string forms = "{\"natural\":" + formOf(key, ScaleForm::Natural);
        // Major keys get the natural form alone, so a reader of the output must not expect the
        // harmonic and melodic entries there.
        if (!major) {
            forms += ",\"harmonic\":" + formOf(key, ScaleForm::Harmonic) +
                     ",\"melodic\":" + formOf(key, ScaleForm::Melodic);
        }
        forms += "}";
        const std::string line = "{\"name\":" + quoted(keyName(key, English)) +
                                 ",\"tonic\":" + quoted(noteName(key.tonic, English)) +
                                 ",\"mode\":" + quoted(major ? "major" : "minor") +
                                 ",\"fifths\":" + std::to_string(signature.fifths) +
                                 ",\"signature\":" + listOf(signature.accidentals) +
                                 ",\"forms\":" + forms + ",\"borrowed\":" + borrowedOf(key, false) +
                                 ",\"borrowedSevenths\":" + borrowedOf(key, true) + "}";
        // The separator is printed before each key except the first, which avoids a trailing comma
        // that JSON forbids. With no keys at all, the brackets would still form a valid empty
        // array.
        std::printf("%s%s", first ? "" : ",\n", line.c_str());
        first = false;
    }
    std::printf("\n]\n");
    return 0;
}
