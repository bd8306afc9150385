// Writes every chord of the dictionary as a MusicXML file into the folder given, as the tool writes
// it, and a few sets of held MIDI notes that form no chord or fill both staves; prints one line
// per file for the outside readers' checks: the file's name, then each pitch as written (step,
// alter, octave, staff) with the MIDI note it sounds as.
//   Eb7_Bb-2.musicxml B-1/4/1=70 D-1/5/1=73 E-1/5/1=75 G0/5/1=79

#include "chord/chordnames.h"
#include "chord/dictionarychord.h"
#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr char Steps[] = "CDEFGAB";

// A file name from the English symbol, which has only letters, digits, '#', '/' and signs.
std::string fileNameOf(const klanglupe::DictionaryChord& chord) {
    std::string name;
    for (const char c : klanglupe::chordSymbol(chord, klanglupe::NoteLanguage::English)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? std::string(1, c) : c == '#' ? "s" : "_";
    }
    return name + "-" + std::to_string(chord.inversion) + ".musicxml";
}

// Held notes that test what no chord of the dictionary shows: a natural beside its flat on one
// line, a cluster across middle c, both staves, a staff left empty.
const std::vector<std::vector<int>> HeldNotes{
    {63, 64}, {59, 60, 61}, {36, 48, 60, 64, 67, 72}, {36, 43}, {41, 56, 63, 70, 86}};

std::string fileNameOf(const std::vector<int>& notes) {
    std::string name = "notes";
    for (const int note : notes) {
        name += "-" + std::to_string(note);
    }
    return name + ".musicxml";
}

// Writes the file and its line; false when the file could not be written.
bool write(const std::string& folder, const std::string& name,
           const std::vector<klanglupe::StaffPitch>& pitches, const std::string& title) {
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file << klanglupe::musicXmlOfChord(pitches, title);
    if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
        return false;
    }
    std::string line = name;
    for (const klanglupe::StaffPitch& pitch : pitches) {
        line += " ";
        line += Steps[pitch.note.letter];
        line += std::to_string(pitch.note.accidental) + "/" + std::to_string(pitch.octave) + "/" +
                (pitch.staff == klanglupe::Staff::Treble ? "1" : "2") + "=" +
                std::to_string(klanglupe::midiNote(pitch));
    }
    std::printf("%s\n", line.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const klanglupe::DictionaryChord& chord : klanglupe::everyDictionaryChord()) {
        // A title with the signs XML escapes, so that the readers see it escaped right.
        if (!write(folder, fileNameOf(chord), klanglupe::closePositionPitches(chord),
                   klanglupe::chordSymbol(chord, klanglupe::NoteLanguage::German) + " <&>")) {
            return 1;
        }
    }
    for (const std::vector<int>& notes : HeldNotes) {
        if (!write(folder, fileNameOf(notes), klanglupe::spelledMidiNotes(notes), {})) {
            return 1;
        }
    }
    return 0;
}
