// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/musicxmlwriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace klanglupe {

namespace {

// Builds a MusicXML document as one string, from fixed text blocks and the notes of each measure.
// musicXmlOfScore writes the head, the title and the part list, then calls measureOf for each
// measure, which fills the treble staff, steps back in time and fills the bass staff. The key's
// fifths are clamped once and passed down, so that the printed signature and the choice of
// accidentals agree. The pieces are appended in the order in which MusicXML expects its elements,
// so moving one can make the document invalid.
constexpr std::array<char, LetterCount> Steps{'C', 'D', 'E', 'F', 'G', 'A', 'B'};

// The sign of an accidental from -3 (triple flat) to 3 (triple sharp): the dictionary spells a
// few chords so (Cesdim7's heseses, Hisaug's fisisis).
constexpr int MostAccidentals = 3;
// Indexed by alter + MostAccidentals: a flat, -1, is entry 2.
constexpr std::array<std::string_view, 2 * MostAccidentals + 1> AccidentalSigns{
    "triple-flat", "flat-flat", "flat", "natural", "sharp", "double-sharp", "triple-sharp"};

// One whole note lasts four divisions of a quarter.
constexpr std::string_view WholeDuration = "4";

// Works character by character, so the & of an entity just added is not escaped again. The five
// characters are ASCII, so the bytes of multi-byte UTF-8 characters pass through unchanged.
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

std::string accidentalOf(const StaffPitch& pitch, std::span<const StaffPitch> chord, int fifths) {
    const std::optional<int> sign = accidentalSign(pitch, chord, fifths);
    if (!sign) {
        return {};
    }
    // accidentalSign returns only -3 to 3, which keeps the index within 0 to 6.
    return "        <accidental>" +
           std::string(AccidentalSigns[static_cast<std::size_t>(*sign + MostAccidentals)]) +
           "</accidental>\n";
}

std::string noteOf(const StaffPitch& pitch, std::span<const StaffPitch> chord, int fifths,
                   bool inChord, int staffNumber) {
    // The second remainder brings negative letters into range too: -1 gives -1 + 7 = 6, the step
    // B.
    const int letter = ((pitch.note.letter % LetterCount) + LetterCount) % LetterCount;
    std::string note = "      <note>\n";
    // The chord element makes a note start together with the one before it, so a staff's first
    // note must not have it.
    if (inChord) {
        note += "        <chord/>\n";
    }
    note += "        <pitch>\n          <step>";
    note += Steps[static_cast<std::size_t>(letter)];
    note += "</step>\n";
    // The alter gives the sounding pitch and does not depend on the signature: with one sharp, an
    // f sharp has alter 1 although no sign is printed.
    if (pitch.note.accidental != 0) {
        note += "          <alter>" + std::to_string(pitch.note.accidental) + "</alter>\n";
    }
    note += "          <octave>" + std::to_string(pitch.octave) + "</octave>\n        </pitch>\n";
    note += "        <duration>";
    note += WholeDuration;
    note += "</duration>\n        <voice>" + std::to_string(staffNumber) +
            "</voice>\n        <type>whole</type>\n";
    note += accidentalOf(pitch, chord, fifths);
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
std::string staffOf(Staff staff, int staffNumber, std::span<const StaffPitch> chord, int fifths) {
    // The chord's order is kept, not sorted here. The whole chord goes on to noteOf, because the
    // choice of a sign compares a pitch with the others.
    std::string notes;
    bool first = true;
    for (const StaffPitch& pitch : chord) {
        if (pitch.staff == staff) {
            notes += noteOf(pitch, chord, fifths, !first, staffNumber);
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

constexpr std::string_view PartList =
    "  <part-list>\n    <score-part id=\"P1\">\n      <part-name print-object=\"no\">Klavier"
    "</part-name>\n    </score-part>\n  </part-list>\n  <part id=\"P1\">\n";

// Ends after the divisions because the key must stand between them and the time. One division to a
// quarter makes a whole note last 4.
constexpr std::string_view AttributesStart = "      <attributes>\n"
                                             "        <divisions>1</divisions>\n";

constexpr std::string_view TimeAndClefs =
    "        <time print-object=\"no\">\n          <beats>4</beats>\n"
    "          <beat-type>4</beat-type>\n        </time>\n        <staves>2</staves>\n"
    "        <clef number=\"1\">\n          <sign>G</sign>\n          <line>2</line>\n"
    "        </clef>\n        <clef number=\"2\">\n          <sign>F</sign>\n"
    "          <line>4</line>\n        </clef>\n      </attributes>\n";

// Returns to the start of the measure, so the bass staff sounds with the treble. The duration must
// equal WholeDuration, or the staves drift apart.
constexpr std::string_view Backup =
    "      <backup>\n        <duration>4</duration>\n      </backup>\n";

constexpr std::string_view FinalBarline = "      <barline location=\"right\">\n"
                                          "        <bar-style>light-heavy</bar-style>\n"
                                          "      </barline>\n";

constexpr std::string_view Tail = "  </part>\n</score-partwise>\n";

constexpr int MostSignatureFifths = 7;

// The letters of the sharps in the order a signature writes them, f c g d a e h; the flats come
// in the reverse order, h e a d g c f.
constexpr std::array<int, MostSignatureFifths> SharpLetters{3, 0, 4, 1, 5, 2, 6};

int clampedFifths(int fifths) {
    return std::clamp(fifths, -MostSignatureFifths, MostSignatureFifths);
}

// A score without a key signature still writes fifths 0, without a mode: readers expect a key.
std::string keyOf(const std::optional<ScoreKey>& key) {
    std::string text = "        <key>\n          <fifths>" +
                       std::to_string(key ? clampedFifths(key->fifths) : 0) + "</fifths>\n";
    if (key) {
        text += key->minor ? "          <mode>minor</mode>\n" : "          <mode>major</mode>\n";
    }
    return text + "        </key>\n";
}

std::string measureOf(std::span<const StaffPitch> chord, int number, int fifths, bool first,
                      bool last, const std::optional<ScoreKey>& key) {
    std::string xml = "    <measure number=\"" + std::to_string(number) + "\">\n";
    if (first) {
        xml += AttributesStart;
        xml += keyOf(key);
        xml += TimeAndClefs;
    }
    xml += staffOf(Staff::Treble, 1, chord, fifths);
    xml += Backup;
    xml += staffOf(Staff::Bass, 2, chord, fifths);
    if (last) {
        xml += FinalBarline;
    }
    return xml + "    </measure>\n";
}

} // namespace

// Flats read SharpLetters from its end: fifths -3 visits places 6, 5 and 4, the letters 6, 2 and 5
// (h, e, a), and gives each -1. The letter must already be within 0 to 6, as it is compared
// unreduced.
int signatureAccidental(int letter, int fifths) {
    const int count = std::abs(clampedFifths(fifths));
    for (int i = 0; i < count; ++i) {
        const std::size_t place =
            static_cast<std::size_t>(fifths > 0 ? i : MostSignatureFifths - 1 - i);
        if (SharpLetters[place] == letter) {
            return fifths > 0 ? 1 : -1;
        }
    }
    return 0;
}

std::optional<int> accidentalSign(const StaffPitch& pitch, std::span<const StaffPitch> chord,
                                  int fifths) {
    const int accidental = pitch.note.accidental;
    if (accidental < -MostAccidentals || accidental > MostAccidentals) {
        return std::nullopt;
    }
    // The pitch itself may be in the chord: its own alter is equal, so neither it nor an exact
    // duplicate counts as a conflict.
    const bool sharedLine =
        std::any_of(chord.begin(), chord.end(), [&pitch](const StaffPitch& other) {
            return diatonicStep(other) == diatonicStep(pitch) &&
                   other.note.accidental != pitch.note.accidental;
        });
    const int letter = ((pitch.note.letter % LetterCount) + LetterCount) % LetterCount;
    // The result is the pitch's own alter, not its difference from the signature: an f with alter
    // 0 under one sharp differs from 1 and returns 0, the natural.
    if (sharedLine || accidental != signatureAccidental(letter, fifths)) {
        return accidental;
    }
    return std::nullopt;
}

std::string musicXmlOfScore(const Score& score) {
    const int fifths = score.key ? clampedFifths(score.key->fifths) : 0;
    std::string xml(Head);
    if (!score.title.empty()) {
        xml += "  <work>\n    <work-title>" + escaped(score.title) + "</work-title>\n  </work>\n";
    }
    xml += PartList;
    // At least one pass, so the part is never without a measure. With no measures, i = 0 is not
    // below the size, and the empty span gives a rest on each staff.
    const std::size_t count = std::max<std::size_t>(score.measures.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const StaffPitch> chord =
            i < score.measures.size() ? std::span<const StaffPitch>(score.measures[i])
                                      : std::span<const StaffPitch>();
        // A lone measure is both first and last, so it gets the attributes and the final bar line.
        xml += measureOf(chord, static_cast<int>(i) + 1, fifths, i == 0, i + 1 == count, score.key);
    }
    xml += Tail;
    return xml;
}

// Copies the pitches into a one-measure score; with none, that measure holds only rests.
std::string musicXmlOfChord(std::span<const StaffPitch> pitches, std::string_view title) {
    return musicXmlOfScore({std::string(title),
                            std::nullopt,
                            {std::vector<StaffPitch>(pitches.begin(), pitches.end())}});
}

} // namespace klanglupe
