#include "notation/musicxmlwriter.h"

#include <algorithm>
#include <array>

namespace klanglupe {

namespace {

constexpr std::array<char, LetterCount> Steps{'C', 'D', 'E', 'F', 'G', 'A', 'B'};

// The sign of an accidental from -3 (triple flat) to 3 (triple sharp): the dictionary spells a
// few chords so (Cesdim7's heseses, Hisaug's fisisis).
constexpr int MostAccidentals = 3;
constexpr std::array<std::string_view, 2 * MostAccidentals + 1> AccidentalSigns{
    "triple-flat", "flat-flat", "flat", "natural", "sharp", "double-sharp", "triple-sharp"};

// One whole note lasts four divisions of a quarter.
constexpr std::string_view WholeDuration = "4";

std::string escaped(std::string_view text) {
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&apos;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Whether a natural is needed: another note of the chord on the same line or space is altered.
bool needsNatural(const StaffPitch& pitch, std::span<const StaffPitch> chord) {
    return pitch.note.accidental == 0 &&
           std::any_of(chord.begin(), chord.end(), [&pitch](const StaffPitch& other) {
               return other.note.accidental != 0 && diatonicStep(other) == diatonicStep(pitch);
           });
}

std::string accidentalOf(const StaffPitch& pitch, std::span<const StaffPitch> chord) {
    const int accidental = pitch.note.accidental;
    if (accidental < -MostAccidentals || accidental > MostAccidentals ||
        (accidental == 0 && !needsNatural(pitch, chord))) {
        return {};
    }
    return "        <accidental>" +
           std::string(AccidentalSigns[static_cast<std::size_t>(accidental + MostAccidentals)]) +
           "</accidental>\n";
}

std::string noteOf(const StaffPitch& pitch, std::span<const StaffPitch> chord, bool inChord,
                   int staffNumber) {
    const int letter = ((pitch.note.letter % LetterCount) + LetterCount) % LetterCount;
    std::string note = "      <note>\n";
    if (inChord) {
        note += "        <chord/>\n";
    }
    note += "        <pitch>\n          <step>";
    note += Steps[static_cast<std::size_t>(letter)];
    note += "</step>\n";
    if (pitch.note.accidental != 0) {
        note += "          <alter>" + std::to_string(pitch.note.accidental) + "</alter>\n";
    }
    note += "          <octave>" + std::to_string(pitch.octave) + "</octave>\n        </pitch>\n";
    note += "        <duration>";
    note += WholeDuration;
    note += "</duration>\n        <voice>" + std::to_string(staffNumber) +
            "</voice>\n        <type>whole</type>\n";
    note += accidentalOf(pitch, chord);
    note += "        <staff>" + std::to_string(staffNumber) + "</staff>\n      </note>\n";
    return note;
}

std::string wholeRest(int staffNumber) {
    const std::string number = std::to_string(staffNumber);
    std::string rest = "      <note>\n        <rest measure=\"yes\"/>\n        <duration>";
    rest += WholeDuration;
    rest += "</duration>\n        <voice>" + number + "</voice>\n        <type>whole</type>\n";
    rest += "        <staff>" + number + "</staff>\n      </note>\n";
    return rest;
}

// The notes of one staff, from the lowest up, or its rest.
std::string staffOf(Staff staff, int staffNumber, std::span<const StaffPitch> chord) {
    std::string notes;
    bool first = true;
    for (const StaffPitch& pitch : chord) {
        if (pitch.staff == staff) {
            notes += noteOf(pitch, chord, !first, staffNumber);
            first = false;
        }
    }
    return first ? wholeRest(staffNumber) : notes;
}

constexpr std::string_view Head =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
    "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
    "<score-partwise version=\"4.0\">\n";

constexpr std::string_view PartAndAttributes =
    "  <part-list>\n    <score-part id=\"P1\">\n      <part-name print-object=\"no\">Klavier"
    "</part-name>\n    </score-part>\n  </part-list>\n"
    "  <part id=\"P1\">\n    <measure number=\"1\">\n      <attributes>\n"
    "        <divisions>1</divisions>\n        <key>\n          <fifths>0</fifths>\n"
    "        </key>\n        <time print-object=\"no\">\n          <beats>4</beats>\n"
    "          <beat-type>4</beat-type>\n        </time>\n        <staves>2</staves>\n"
    "        <clef number=\"1\">\n          <sign>G</sign>\n          <line>2</line>\n"
    "        </clef>\n        <clef number=\"2\">\n          <sign>F</sign>\n"
    "          <line>4</line>\n        </clef>\n      </attributes>\n";

constexpr std::string_view Backup =
    "      <backup>\n        <duration>4</duration>\n      </backup>\n";

constexpr std::string_view Tail = "      <barline location=\"right\">\n"
                                  "        <bar-style>light-heavy</bar-style>\n"
                                  "      </barline>\n    </measure>\n  </part>\n"
                                  "</score-partwise>\n";

} // namespace

std::string musicXmlOfChord(std::span<const StaffPitch> pitches, std::string_view title) {
    std::string xml(Head);
    if (!title.empty()) {
        xml += "  <work>\n    <work-title>" + escaped(title) + "</work-title>\n  </work>\n";
    }
    xml += PartAndAttributes;
    xml += staffOf(Staff::Treble, 1, pitches);
    xml += Backup;
    xml += staffOf(Staff::Bass, 2, pitches);
    xml += Tail;
    return xml;
}

} // namespace klanglupe
