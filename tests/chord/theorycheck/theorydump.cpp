// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the dictionary's answers for every chord as JSON, in English names, for the comparison
// with an outside music-theory library (compare.js): each chord's symbol, its notes from the
// lowest up, and the chords that recognition finds when its notes are held.

#include "chord/chordidentification.h"
#include "chord/chordnames.h"
#include "chord/dictionarychord.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using klanglupe::NoteLanguage;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string listOf(const std::vector<std::string>& items) {
    std::string list = "[";
    for (const std::string& item : items) {
        list += (list.size() > 1 ? "," : "") + quoted(item);
    }
    return list + "]";
}

} // namespace

int main() {
    constexpr NoteLanguage English = NoteLanguage::English;
    std::printf("[\n");
    bool first = true;
    for (const klanglupe::DictionaryChord& chord : klanglupe::everyDictionaryChord()) {
        const klanglupe::SpelledChord spelled = klanglupe::spellChord(chord);
        std::vector<std::string> notes;
        std::vector<int> held;
        for (const klanglupe::ChordTone& tone : spelled.tones()) {
            notes.push_back(klanglupe::noteName(tone.note, English));
            held.push_back(48 + tone.height);
        }
        std::vector<std::string> identified;
        for (const klanglupe::DictionaryChord& found : klanglupe::identifyChords(held)) {
            identified.push_back(klanglupe::chordSymbol(found, English));
        }
        const std::string line =
            "{\"symbol\":" + quoted(klanglupe::chordSymbol(chord, English)) +
            ",\"root\":" + quoted(klanglupe::noteName(chord.root, English)) +
            ",\"kind\":" + quoted(std::string(klanglupe::kindSymbol(chord.kind, English))) +
            ",\"inversion\":" + std::to_string(chord.inversion) + ",\"notes\":" + listOf(notes) +
            ",\"identified\":" + listOf(identified) + "}";
        std::printf("%s%s", first ? "" : ",\n", line.c_str());
        first = false;
    }
    std::printf("\n]\n");
    return 0;
}
