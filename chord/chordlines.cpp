// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordlines.h"

#include "chord/handchords.h"
#include "chord/chordnameparser.h"
#include "chord/chordnames.h"
#include "chord/quotedecho.h"

#include <charconv>
#include <optional>
#include <vector>

namespace klanglupe {

namespace {

// Turns a typed chord name or a list of MIDI note numbers into lines of text ready to print. A
// name goes through parseChordName and comes back as symbol and notes; numbers go through
// parseMidiNoteNumbers and then identifyHandChords, which may give several lines. Failures travel
// the same way as answers, as text with found set to false, so a caller must look at found to tell
// them apart. Nothing is kept between calls.
std::string lineOf(const DictionaryChord& chord, NoteLanguage language) {
    return chordSymbol(chord, language) + ": " + noteList(spellChord(chord), language) + "\n";
}

// Blanks, commas and line ends: notes pasted from a file or a list, one a line, read as well.
constexpr std::string_view Separators = " \t\r\n,";

} // namespace

ChordLines chordLine(std::string_view name, NoteLanguage language) {
    const ParsedChordName parsed = parseChordName(name, language);
    if (const auto* error = std::get_if<ChordNameError>(&parsed)) {
        // describe gives its sentence without a line end, which ChordLines promises, so it is
        // added here.
        return {false, describe(*error, language) + "\n"};
    }
    return {true, lineOf(std::get<DictionaryChord>(parsed), language)};
}

MidiNoteNumbers parseMidiNoteNumbers(std::string_view midiNotes, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    std::vector<int> notes;
    while (!midiNotes.empty()) {
        // Skipping a whole run of separators lets "60,, 64" read as two numbers and ends the loop
        // cleanly on trailing blanks.
        const std::size_t start = midiNotes.find_first_not_of(Separators);
        if (start == std::string_view::npos) {
            break;
        }
        midiNotes.remove_prefix(start);
        // After the last number find_first_of gives npos, and substr then takes all that is left.
        const std::string_view number = midiNotes.substr(0, midiNotes.find_first_of(Separators));
        midiNotes.remove_prefix(number.size());
        int note = -1;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), note);
        // from_chars stops at the first character it can't use without calling that an error, so
        // the end is compared as well: "60x" reads 60 but stops before the x and is refused. A
        // number too large for an int sets the error code.
        if (error != std::errc() || end != number.data() + number.size() || note < 0 ||
            note > 127) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on joined
            // temporaries.
            std::string message = quotedEcho(number);
            message += english ? " is not a MIDI note number (0 to 127)\n"
                               : " ist keine MIDI-Notennummer (0 bis 127)\n";
            return {{}, message};
        }
        notes.push_back(note);
    }
    // Reached for empty text and for separators alone, such as " , ".
    if (notes.empty()) {
        return {{},
                english ? "no MIDI note numbers given\n" : "keine MIDI-Notennummern angegeben\n"};
    }
    return {notes, {}};
}

ChordLines identifiedChordLines(std::string_view midiNotes, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    const MidiNoteNumbers numbers = parseMidiNoteNumbers(midiNotes, language);
    if (!numbers.problem.empty()) {
        return {false, numbers.problem};
    }
    const std::vector<int>& notes = numbers.notes;
    const std::vector<HandChord> chords = identifyHandChords(notes);
    if (chords.empty()) {
        return {false, english ? "these notes form no chord of the dictionary\n"
                               : "diese Noten bilden keinen Akkord des Lexikons\n"};
    }
    ChordLines lines{true, {}};
    for (const HandChord& chord : chords) {
        lines.text +=
            handChordSymbol(chord, language) + ": " + handChordNotes(chord, language) + "\n";
    }
    return lines;
}

} // namespace klanglupe
