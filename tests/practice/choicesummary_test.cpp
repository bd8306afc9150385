// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/choicesummary.h"

#include "tests/chord/testsupport.h"
#include "tests/practice/practicesupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace klanglupe {
namespace {

// Checks the German one-line summary that choiceSummary makes of a PracticeChoice, one table row
// for each choice and its full expected text. The parts stand in a fixed order, separated by
// semicolons: roots, Dur or Moll, kinds, inversions, round length and mode. Many rows start from
// the default choice and change a few fields, so what a row leaves alone still counts, such as
// Dur, Moll and the triads. The later rows check that chosen things which the round cannot ask are
// left out.
struct SummaryCase {
    const char* name;
    PracticeChoice choice;
    const char* summary;
};

void PrintTo(const SummaryCase& row, std::ostream* os) {
    *os << row.name;
}

const SummaryCase Summaries[] = {
    {"Default", PracticeChoice{},
     "Alle Töne; Dur, Moll; Dreiklänge; Grundakkord, 1.Umkehrung, 2.Umkehrung; 10 Fragen; Sehen"},
    {"WhiteMollSeventhsHear", changed([](PracticeChoice& c) {
         c.roots = RootSet::WhiteKeys;
         c.major = false;
         c.triads = false;
         c.sevenths = true;
         c.majorSevenths = true;
         c.inversions = {false, true, false, true};
         c.roundLength = 5;
         c.mode = PracticeMode::Hear;
     }),
     "Nur weiße Tasten; Moll; 7, maj7; 1.Umkehrung, 3.Umkehrung; 5 Fragen; Hören"},
    {"NothingChosenBoth", changed([](PracticeChoice& c) {
         // Quality, kinds and inversions are all empty here, and each of these groups reads
         // "Keine" instead of vanishing, so the parts keep their places.
         c.major = false;
         c.minor = false;
         c.triads = false;
         c.inversions = {false, false, false, false};
         c.roundLength = 20;
         c.mode = PracticeMode::Both;
     }),
     "Alle Töne; Keine; Keine; Keine; 20 Fragen; Sehen und Hören"},
    {"DefaultPlayed", changed([](PracticeChoice& c) { c.mode = PracticeMode::Play; }),
     "Alle Töne; Dur, Moll; Dreiklänge; Grundakkord, 1.Umkehrung, 2.Umkehrung; 10 Fragen; Spielen"},
    {"PlayedFromNotes", changed([](PracticeChoice& c) {
         c.mode = PracticeMode::Play;
         // The notes change the last part alone, from "Spielen" to "Spielen nach Noten".
         c.playFromNotes = true;
     }),
     "Alle Töne; Dur, Moll; Dreiklänge; Grundakkord, 1.Umkehrung, 2.Umkehrung; 10 Fragen; "
     "Spielen nach Noten"},
    // Read from the staff, answered on the main window's controls: no further kind is asked.
    {"ReadFromTheStaff", changed([](PracticeChoice& c) {
         c.furtherKinds[2] = true; // sus2
         c.inversions = {true, false, false, false, false};
         c.mode = PracticeMode::Read;
     }),
     "Alle Töne; Dur, Moll; Dreiklänge; Grundakkord; 10 Fragen; Noten lesen"},
    // Only what a round asks is named: triads have no third inversion, ...
    {"TriadsBesideTheThirdInversion", changed([](PracticeChoice& c) {
         c.inversions = {true, false, false, true};
     }),
     "Alle Töne; Dur, Moll; Dreiklänge; Grundakkord; 10 Fragen; Sehen"},
    {"TheThirdInversionAloneAsksNoTriads", changed([](PracticeChoice& c) {
         // The triads are still chosen from the default but have no inversion left, so
         // "Dreiklänge" drops out and the sevenths stand alone.
         c.sevenths = true;
         c.inversions = {false, false, false, true};
     }),
     "Alle Töne; Dur, Moll; 7; 3.Umkehrung; 10 Fragen; Sehen"},
    {"MollSeventhsOfBothKinds", changed([](PracticeChoice& c) {
         c.major = false;
         c.triads = false;
         c.sevenths = true;
         c.majorSevenths = true;
         c.inversions = {true, false, false, false};
     }),
     "Alle Töne; Moll; 7, maj7; Grundakkord; 10 Fragen; Sehen"},
    // ... the further kinds bring their own quality, and a triad of them has no fourth inversion.
    {"FurtherKindsAloneHaveNoDurOrMoll", changed([](PracticeChoice& c) {
         // Dur and Moll are still set from the default. With no main kind chosen they ask nothing,
         // so their part is missing altogether instead of reading "Keine".
         c.triads = false;
         c.furtherKinds[2] = true; // sus2
         // Index 4 is the fourth inversion, which takes a chord of five tones; sus2 has three, so
         // of the three inversions set here two are named.
         c.inversions = {true, true, false, false, true};
         c.mode = PracticeMode::Play;
     }),
     "Alle Töne; sus2; Grundakkord, 1.Umkehrung; 10 Fragen; Spielen"},
    {"AFurtherKindWithoutItsInversionsIsNotAsked", changed([](PracticeChoice& c) {
         c.furtherKinds[2] = true;  // sus2: three tones
         c.furtherKinds[12] = true; // maj9: five tones
         // With the fourth inversion alone, neither the default triads nor sus2 has a card. Maj9
         // is left, and "Dur, Moll" goes with the triads.
         c.inversions = {false, false, false, false, true};
         c.mode = PracticeMode::Play;
     }),
     "Alle Töne; maj9; 4.Umkehrung; 10 Fragen; Spielen"},
};

class ChoiceSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ChoiceSummary, NamesWhatWasChosen) {
    EXPECT_EQ(choiceSummary(GetParam().choice), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceSummary, ::testing::ValuesIn(Summaries), RowName{});

} // namespace
} // namespace klanglupe
