// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <string>
#include <string_view>
#include <vector>

// The dictionary's answers as lines of text, "Es7/G: g, b, des, es": the chord's name as the
// dictionary writes it, then its notes from the lowest up. For the command line, no I/O here.
namespace klanglupe {

struct ChordLines {
    bool found = false;
    std::string text; // the lines, each ending in a newline; when nothing was found, one line
                      // saying why
};

// The line of a typed chord name ("Fis-moll" gives "Fism: fis, a, cis").
[[nodiscard]] ChordLines chordLine(std::string_view name, NoteLanguage language);

// MIDI note numbers (0 to 127) separated by blanks, tabs, line ends or commas, in the order given;
// when one is not such a number or none is given, no notes and the line that says why.
struct MidiNoteNumbers {
    std::vector<int> notes;
    std::string problem; // empty when the numbers were read
};
[[nodiscard]] MidiNoteNumbers parseMidiNoteNumbers(std::string_view text, NoteLanguage language);

// One line for every chord the MIDI note numbers form, most likely first, as identifyHandChords
// names them (so also "C7 (ohne Quinte): c, e, b" and "F/G: g, f, a, c"). The numbers are
// separated by blanks, tabs, line ends or commas, in any order; the lowest is the bass.
[[nodiscard]] ChordLines identifiedChordLines(std::string_view midiNotes, NoteLanguage language);

} // namespace klanglupe
