// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every chord of the dictionary as a MusicXML file into the folder given, as the tool writes
// it, a few sets of held MIDI notes that form no chord or fill both staves, and every taught
// cadence in every key and Lage as --cadence --musicxml writes it; prints one line per file for
// the outside readers' checks: the file's name, the key signature when the score has one
// ("key=-3/minor"), then each measure's pitches as written (step, alter, octave, staff) with the
// MIDI note it sounds as and "!" where an accidental sign is written, the measures separated by
// "|".
//   Eb7_Bb-2.musicxml B-1/4/1=70! D-1/5/1=73! E-1/5/1=75! G0/5/1=79
//   c-Moll_t-s-D-t_oktav.musicxml key=-3/minor C0/2/2=36 E-1/3/1=51 G0/3/1=55 C0/4/1=60 | ...

#include "chord/chordnames.h"
#include "chord/dictionarychord.h"
#include "harmony/cadence.h"
#include "harmony/key.h"
#include "harmony/keylines.h"
#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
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

// The measures' pitches as the line gives them.
std::string measuresLine(const std::vector<std::vector<klanglupe::StaffPitch>>& measures,
                         int fifths) {
    std::string line;
    for (const std::vector<klanglupe::StaffPitch>& chord : measures) {
        line += line.empty() ? "" : " |";
        for (const klanglupe::StaffPitch& pitch : chord) {
            line += " ";
            line += Steps[pitch.note.letter];
            line += std::to_string(pitch.note.accidental) + "/" + std::to_string(pitch.octave) +
                    "/" + (pitch.staff == klanglupe::Staff::Treble ? "1" : "2") + "=" +
                    std::to_string(klanglupe::midiNote(pitch));
            line += klanglupe::accidentalSign(pitch, chord, fifths) ? "!" : "";
        }
    }
    return line;
}

// Writes the file and its line; false when the file could not be written.
bool write(const std::string& folder, const std::string& name, const std::string& xml,
           const std::string& line) {
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file << xml;
    if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
        return false;
    }
    std::printf("%s%s\n", name.c_str(), line.c_str());
    return true;
}

bool writeChord(const std::string& folder, const std::string& name,
                const std::vector<klanglupe::StaffPitch>& pitches, const std::string& title) {
    return write(folder, name, klanglupe::musicXmlOfChord(pitches, title),
                 measuresLine({pitches}, 0));
}

constexpr std::array<std::pair<klanglupe::Lage, std::string_view>, 3> Lagen{
    std::pair{klanglupe::Lage::Terz, "terz"}, std::pair{klanglupe::Lage::Quint, "quint"},
    std::pair{klanglupe::Lage::Oktav, "oktav"}};

// Every taught cadence and the key's own (T S D T, t s D t) in every key and Lage: the file as the
// command line writes it, the line from the voice leading's own chords.
bool writeCadences(const std::string& folder) {
    using namespace klanglupe;
    for (const Key& key : everyKey()) {
        std::vector<std::string_view> progressions(TaughtCadences.begin(), TaughtCadences.end());
        progressions.push_back(defaultSteps(key));
        const std::string keyText = keyName(key, NoteLanguage::German);
        const KeySignature signature = signatureOf(key);
        const std::string keyToken = " key=" + std::to_string(signature.fifths) +
                                     (key.mode == Mode::Minor ? "/minor" : "/major");
        for (const std::string_view steps : progressions) {
            const StepsParse parse = parseSteps(steps, key, NoteLanguage::German);
            for (const auto& [lage, lageText] : Lagen) {
                std::vector<std::vector<StaffPitch>> measures;
                for (const CadenceChord& chord : voiceCadence(parse.chords, lage)) {
                    measures.push_back({chord.bass});
                    measures.back().insert(measures.back().end(), chord.rightHand.begin(),
                                           chord.rightHand.end());
                }
                std::string name =
                    keyText + "_" + std::string(steps) + "_" + std::string(lageText) + ".musicxml";
                std::replace(name.begin(), name.end(), ' ', '-');
                const ChordLines score =
                    cadenceMusicXml(keyText, steps, lageText, NoteLanguage::German);
                if (!score.found || measures.empty()) {
                    std::fprintf(stderr, "no cadence %s\n", name.c_str());
                    return false;
                }
                if (!write(folder, name, score.text,
                           keyToken + measuresLine(measures, signature.fifths))) {
                    return false;
                }
            }
        }
    }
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
        if (!writeChord(folder, fileNameOf(chord), klanglupe::closePositionPitches(chord),
                        klanglupe::chordSymbol(chord, klanglupe::NoteLanguage::German) + " <&>")) {
            return 1;
        }
    }
    for (const std::vector<int>& notes : HeldNotes) {
        if (!writeChord(folder, fileNameOf(notes), klanglupe::spelledMidiNotes(notes), {})) {
            return 1;
        }
    }
    return writeCadences(folder) ? 0 : 1;
}
