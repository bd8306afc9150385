/*
 * Compares choiceSummary with the German sentence expected for a few choices. The sentence has six
 * parts, separated by semicolons: roots, quality, kinds, inversions, number of questions and mode.
 */
#include "practice/choicesummary.h"

#include "tests/chord/testsupport.h"
#include "tests/practice/practicesupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace klanglupe {
namespace {

struct SummaryCase {
    const char* name;
    PracticeChoice choice;
    const char* summary;
};

void PrintTo(const SummaryCase& row, std::ostream* os) {
    *os << row.name;
}

// Within a part the chosen names are joined by commas, and a part with nothing chosen reads
// "Keine" instead of vanishing, so the order of the six parts holds: NothingChosenBoth has three
// of them in a row. The texts contain umlauts and are compared exactly, so spacing and punctuation
// count, also the missing blank in "1.Umkehrung".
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
};

class ChoiceSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ChoiceSummary, NamesWhatWasChosen) {
    EXPECT_EQ(choiceSummary(GetParam().choice), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceSummary, ::testing::ValuesIn(Summaries), RowName{});

} // namespace
} // namespace klanglupe
