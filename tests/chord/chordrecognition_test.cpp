// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordrecognition.h"

#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// MIDI numbers of the notes of the octave from middle c.
constexpr int c4 = 60, cis4 = 61, d4 = 62, dis4 = 63, e4 = 64, f4 = 65, fis4 = 66, g4 = 67,
              gis4 = 68, a4 = 69, ais4 = 70, h4 = 71, c5 = 72;

// The values in expected are the root from 1 (c) to 12 (h), then the flags minor, seventh and
// majorSeventh, then the inversion. An expected value of std::nullopt means that the notes must
// not be named at all, which differs from a chord whose fields are zero.
struct NamedNotes {
    const char* name;
    std::vector<int> notes;
    std::optional<ChordSelection> expected;
};

void PrintTo(const NamedNotes& row, std::ostream* os) {
    *os << row.name;
}

// Chords as a pianist plays them, with the answer the window should show.
const NamedNotes PlayedChords[] = {
    {"CRootPosition", {c4, e4, g4}, ChordSelection{1, false, false, false, 0}},
    {"CFirstInversion", {e4, g4, c5}, ChordSelection{1, false, false, false, 1}},
    {"CSecondInversion", {g4 - 12, c4, e4}, ChordSelection{1, false, false, false, 2}},
    {"NotesInAnyOrder", {g4, c4, e4}, ChordSelection{1, false, false, false, 0}},
    {"FisMinorSecondInversion", {cis4, fis4, a4}, ChordSelection{7, true, false, false, 2}},
    {"G7ThirdInversion", {f4, g4, h4, d4 + 12}, ChordSelection{8, false, true, false, 3}},
    {"HMaj7RootPosition", {h4 - 12, dis4, fis4, ais4}, ChordSelection{12, false, true, true, 0}},
    {"AMinorMaj7FirstInversion", {c4, e4, gis4, a4}, ChordSelection{10, true, true, true, 1}},
    {"DisM7RootPosition", {dis4, fis4, ais4, cis4 + 12}, ChordSelection{4, true, true, false, 0}},
    {"DoubledRootAndThird",
     {c4 - 12, c4, e4, g4, c5, e4 + 12},
     ChordSelection{1, false, false, false, 0}},
    {"WideSpreadThirdInBass", {e4 - 24, g4, c5 + 12}, ChordSelection{1, false, false, false, 1}},
    {"RepeatedNote", {c4, c4, e4, g4}, ChordSelection{1, false, false, false, 0}},
    {"LowestNotes", {0, 4, 7}, ChordSelection{1, false, false, false, 0}},
    {"HighestNotes", {120, 124, 127}, ChordSelection{1, false, false, false, 0}},
    // a, c, e, g: the tool knows no sixth chords, so these pitch classes are A minor seventh.
    {"CSixthIsAMinorSeventh", {c4, e4, g4, a4}, ChordSelection{10, true, true, false, 1}},
    {"Nothing", {}, std::nullopt},
    {"OneNote", {c4}, std::nullopt},
    {"OneNoteInOctaves", {c4 - 12, c4, c5}, std::nullopt},
    {"Fifth", {c4, g4}, std::nullopt},
    {"MajorThirdDoubled", {c4, e4, c5}, std::nullopt},
    {"Cluster", {c4, cis4, d4}, std::nullopt},
    {"ChromaticCluster", {c4, cis4, d4, dis4, e4}, std::nullopt},
    {"Diminished", {c4, dis4, fis4}, std::nullopt},
    {"Augmented", {c4, e4, gis4}, std::nullopt},
    {"Suspended4", {c4, f4, g4}, std::nullopt},
    {"Suspended2", {c4, d4, g4}, std::nullopt},
    {"DiminishedSeventh", {c4, dis4, fis4, a4}, std::nullopt},
    {"HalfDiminished", {c4, dis4, fis4, ais4}, std::nullopt},
    {"TriadWithAddedNinth", {c4, d4, e4, g4}, std::nullopt},
    {"SeventhWithNinth", {c4, e4, g4, ais4, d4 + 12}, std::nullopt},
    {"BothSevenths", {c4, e4, g4, ais4, h4}, std::nullopt},
    {"NoteAboveRange", {c4, e4, g4, 128}, std::nullopt},
    {"NoteBelowRange", {-12, c4, e4, g4}, std::nullopt},
};

class PlayedChord : public ::testing::TestWithParam<NamedNotes> {};

// The optionals are compared directly, so a row with std::nullopt fails as soon as any chord is
// returned, and a named row fails on a wrong inversion as well as on a wrong root.
TEST_P(PlayedChord, IsNamedAsInTheWindow) {
    EXPECT_EQ(recognizeChord(GetParam().notes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Chords, PlayedChord, ::testing::ValuesIn(PlayedChords), RowName());

// The chord kinds as intervals above the root, in role order (root, third, fifth, seventh).
struct KindRow {
    const char* name;
    bool minor;
    bool seventh;
    // This flag refines seventh: in the table it is set only where seventh is set too, and it
    // selects step 11 instead of 10.
    bool majorSeventh;
    // The position in this list is also the inversion number: with inversion 1 the tone at index
    // 1, the third, is the bass. The order of the steps therefore matters, and the size gives the
    // number of inversions.
    std::vector<int> steps;
};

// Every kind needs its own combination of the three flags, as classesOfChord takes the first row
// that matches. Six kinds on twelve roots give the 72 chords counted further down.
const KindRow KindRows[] = {
    {"Major", false, false, false, {0, 4, 7}},      {"Minor", true, false, false, {0, 3, 7}},
    {"Seventh", false, true, false, {0, 4, 7, 10}}, {"Maj7", false, true, true, {0, 4, 7, 11}},
    {"M7", true, true, false, {0, 3, 7, 10}},       {"MMaj7", true, true, true, {0, 3, 7, 11}},
};

// The tones of a chord stacked upward from the bass role, in close position from the
// c numbered baseC.
std::vector<int> stacked(const KindRow& kind, int root, int inversion, int baseC) {
    std::vector<int> notes;
    const auto count = static_cast<int>(kind.steps.size());
    // Starting below every valid note number leaves the first tone where it is, so the bass role
    // really becomes the lowest note.
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        // The index wraps around after the last role. For C major with inversion 1 and baseC 60
        // the tones come as 64, 67 and 60, and the loop below lifts the last one to 72 so that it
        // lies above the others.
        int note =
            baseC + (root - 1) + kind.steps[static_cast<std::size_t>((inversion + i) % count)];
        while (note <= previous) {
            note += 12;
        }
        notes.push_back(note);
        previous = note;
    }
    return notes;
}

// Two triads with three inversions and four seventh chords with four make 22 shapes. On twelve
// roots, from three octaves and in three layouts, that gives 2376 checks.
TEST(ChordRecognition, EveryChordInEveryInversionOctaveAndDoubling) {
    for (const KindRow& kind : KindRows) {
        const auto inversions = static_cast<int>(kind.steps.size());
        for (int root = 1; root <= 12; ++root) {
            for (int inversion = 0; inversion < inversions; ++inversion) {
                const ChordSelection expected{root, kind.minor, kind.seventh, kind.majorSeventh,
                                              inversion};
                // The highest start is near the limit. With baseC 60, root 12 and the seventh in
                // the bass, the top tone lies at 60 + 11 + 19 = 90, and the spread layout adds 36,
                // giving 126. A start more than one semitone higher would leave the MIDI range.
                for (const int baseC : {12, 36, 60}) {
                    const std::vector<int> close = stacked(kind, root, inversion, baseC);
                    std::vector<int> doubled = close;
                    // The added notes lie an octave above existing ones, so neither the bass nor
                    // the set of pitch classes changes.
                    doubled.push_back(close.front() + 12);
                    doubled.push_back(close.back() + 12);
                    std::vector<int> spread = {close[0]};
                    for (std::size_t i = 1; i < close.size(); ++i) {
                        // Each tone is raised by as many octaves as its index, and the bass stays
                        // in place: 60, 64, 67 becomes 60, 76, 91.
                        spread.push_back(close[i] + 12 * static_cast<int>(i));
                    }
                    // Reversing puts the bass last, so the inversion can only come out right if
                    // the lowest note is found by its number and not by its place in the list.
                    std::reverse(spread.begin(), spread.end());
                    // The first element spells out std::pair because the type of the whole list is
                    // deduced from it. The other two are bare braces that are converted to that
                    // type.
                    for (const auto& [shape, notes] :
                         {std::pair{"close", close}, {"doubled", doubled}, {"spread", spread}}) {
                        EXPECT_EQ(recognizeChord(notes), expected)
                            << kind.name << " on root " << root << " inversion " << inversion
                            << " from " << baseC << ", " << shape;
                    }
                }
            }
        }
    }
}

// The sorted pitch classes of a named chord, from the kind table.
std::vector<int> classesOfChord(const ChordSelection& chord) {
    for (const KindRow& kind : KindRows) {
        if (kind.minor == chord.minor && kind.seventh == chord.seventh &&
            kind.majorSeventh == chord.majorSeventh) {
            std::vector<int> classes;
            for (const int step : kind.steps) {
                // Roots count from 1 and pitch classes from 0, hence the subtraction. A minor
                // seventh has root 10, so its steps 0, 3, 7, 10 give 9, 0, 4, 7.
                classes.push_back((chord.root - 1 + step) % 12);
            }
            // The order has to be ascending, because the callers compare these vectors element by
            // element with lists built from 0 to 11.
            std::sort(classes.begin(), classes.end());
            return classes;
        }
    }
    // A combination of flags that no kind has, such as majorSeventh without seventh, ends here.
    // The empty result cannot equal the pitch classes of a known chord, so the comparison in the
    // test below fails.
    return {};
}

// Of all 4096 sets of pitch classes, exactly the 72 chords are named, each as itself.
TEST(ChordRecognition, OnlyTheKnownPitchClassSetsAreChords) {
    std::set<std::vector<int>> known;
    for (const KindRow& kind : KindRows) {
        for (int root = 1; root <= 12; ++root) {
            // Inversion 0 stands for all of them, since turning a chord over does not change its
            // pitch classes.
            known.insert(classesOfChord({root, kind.minor, kind.seventh, kind.majorSeventh, 0}));
        }
    }
    // If two chords shared a set, the set would hold fewer than 72 entries, and the notes alone
    // could not tell which chord was meant.
    ASSERT_EQ(known.size(), 72U) << "two chords share their pitch classes";
    int named = 0;
    for (unsigned set = 0; set < 4096U; ++set) {
        std::vector<int> classes;
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
            // Bit n of the counter stands for pitch class n, so the value 145 (1 + 16 + 128) is c,
            // e, g. The value 0 is the empty set and must give no chord.
            if ((set >> pitchClass & 1U) != 0U) {
                classes.push_back(pitchClass);
            }
        }
        std::vector<int> notes;
        for (const int pitchClass : classes) {
            notes.push_back(c4 + pitchClass);
        }
        const bool isKnown = known.contains(classes);
        const std::optional<ChordSelection> chord = recognizeChord(notes);
        EXPECT_EQ(chord.has_value(), isKnown) << "pitch class set " << set;
        named += chord.has_value() ? 1 : 0;
        // Both conditions are needed: the optional must hold a value before it is read, and a set
        // wrongly named has already been reported above. The inversion is not compared here, only
        // root and kind through their pitch classes.
        if (chord && isKnown) {
            EXPECT_EQ(classesOfChord(*chord), classes) << "pitch class set " << set;
        }
    }
    EXPECT_EQ(named, 72);
}

// A built chord, played on the keys it marks, is named as the selection that built it, and
// building the name again marks the same bass and pitch classes.
TEST(ChordRecognition, RoundTripThroughTheBuilder) {
    // Key 1 becomes MIDI number 48, a c, so that key numbers and pitch classes agree.
    const auto midiOf = [](KeyIndex key) { return 47 + key; };
    const auto notesOf = [&](const ChordResult& result) {
        std::vector<int> notes = {midiOf(result.rootKey), midiOf(result.thirdKey),
                                  midiOf(result.fifthKey)};
        // The seventh key is read only when the result says there is one, so a triad gives three
        // notes.
        if (result.hasSeventh) {
            notes.push_back(midiOf(result.seventhKey));
        }
        return notes;
    };
    const auto classesOf = [](const std::vector<int>& notes) {
        std::set<int> classes;
        for (const int note : notes) {
            classes.insert(note % 12);
        }
        return classes;
    };
    for (const ChordSelection& selection : everyChordSelection()) {
        const std::optional<ChordResult> built = buildChord(selection, table());
        // Both this and the check of the recognized chord have to stop the test, because the
        // optionals are dereferenced right after them.
        ASSERT_TRUE(built.has_value());
        const std::vector<int> played = notesOf(*built);
        const std::optional<ChordSelection> named = recognizeChord(played);
        ASSERT_TRUE(named.has_value()) << ::testing::PrintToString(selection);
        // The inversion is part of the selection, so the builder has to place the right tone
        // lowest and the recognizer has to read it back from there.
        EXPECT_EQ(*named, selection);
        const std::optional<ChordResult> rebuilt = buildChord(*named, table());
        ASSERT_TRUE(rebuilt.has_value());
        const std::vector<int> shown = notesOf(*rebuilt);
        // The bass is compared by pitch class, not by key, so an octave shift would be accepted
        // here, but another tone in the bass would not.
        EXPECT_EQ(*std::min_element(shown.begin(), shown.end()) % 12,
                  *std::min_element(played.begin(), played.end()) % 12)
            << ::testing::PrintToString(selection);
        EXPECT_EQ(classesOf(shown), classesOf(played)) << ::testing::PrintToString(selection);
    }
}

} // namespace
} // namespace klanglupe
