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

const SummaryCase Summaries[] = {
    {"Default", PracticeChoice{},
     "alle Töne; Dur, Moll; Dreiklänge; Umkehrungen 0, 1, 2; 10 Fragen; sehen"},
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
     "weiße Tasten; Moll; 7, maj7; Umkehrungen 1, 3; 5 Fragen; hören"},
    {"NothingChosenBoth", changed([](PracticeChoice& c) {
         c.major = false;
         c.minor = false;
         c.triads = false;
         c.inversions = {false, false, false, false};
         c.roundLength = 20;
         c.mode = PracticeMode::Both;
     }),
     "alle Töne; keine; keine; Umkehrungen keine; 20 Fragen; sehen und hören"},
};

class ChoiceSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ChoiceSummary, NamesWhatWasChosen) {
    EXPECT_EQ(choiceSummary(GetParam().choice), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceSummary, ::testing::ValuesIn(Summaries), RowName{});

} // namespace
} // namespace klanglupe
