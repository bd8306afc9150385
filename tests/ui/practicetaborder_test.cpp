// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/practicetestsupport.h"
#include "tests/ui/readingorder.h"
#include "ui/practicewindow/practicestatisticspage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::tabOrderMismatch;

struct WayOfAsking {
    const char* name;
    PracticeMode mode;
    bool playFromNotes;
};

std::ostream& operator<<(std::ostream& out, const WayOfAsking& way) {
    return out << way.name;
}

// The main window's answer controls read as that window's panel: the note buttons together,
// then the column beside them top to bottom.
test::VisualGroups answerGroups(const PracticeAnswer& answer) {
    std::vector<const QWidget*> notes;
    for (RootIndex root = 1; root <= 12; ++root) {
        notes.push_back(&answer.noteButton(root));
    }
    std::vector<const QWidget*> column{&answer.minorBox(), &answer.seventhBox(),
                                       &answer.minorSeventhOption(), &answer.majorSeventhOption()};
    for (int inversion = 0; inversion <= 3; ++inversion) {
        column.push_back(&answer.inversionButton(inversion));
    }
    std::vector<const QWidget*> panel = notes;
    panel.insert(panel.end(), column.begin(), column.end());
    return {notes, column, panel};
}

class PracticeTabOrderTest : public test::PracticeWindowTest,
                             public ::testing::WithParamInterface<WayOfAsking> {
protected:
    void openWith(const WayOfAsking& way) {
        PracticeChoice choice;
        choice.roots = RootSet::WhiteKeys;
        choice.roundLength = 5;
        choice.mode = way.mode;
        choice.playFromNotes = way.playFromNotes;
        open(3, choice, true);
    }

    [[nodiscard]] PracticeQuestionPage& page() const { return window->questionPage(); }

    [[nodiscard]] std::string questionMismatch() const {
        return tabOrderMismatch(*window, answerGroups(page().answer()));
    }

    // An answer ready to be judged: named where the question is named, else a key played.
    void giveAnswer() {
        if (page().answering() == PracticeQuestionPage::Answering::ByKeys ||
            GetParam().mode == PracticeMode::Read) {
            PracticeKeyboard& keyboard = page().keyboard();
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              keyboard.mapTo(window.get(), keyboard.markCentre(1)));
        } else {
            test::clickAnswer(page().answer(), question());
        }
        ASSERT_TRUE(page().checkButton().isEnabled());
    }

    [[nodiscard]] bool settled() const { return !page().verdictLabel().text().isEmpty(); }
};

// Tab and Shift+Tab go through every page's shown, enabled controls in reading order, in each
// way of asking, before and after an answer and its verdict.
TEST_P(PracticeTabOrderTest, TabFollowsTheReadingOrder) {
    openWith(GetParam());
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the choice page";
    start();
    EXPECT_EQ(questionMismatch(), "") << "an open question";
    giveAnswer();
    EXPECT_EQ(questionMismatch(), "") << "an answer ready";
    click(page().checkButton());
    ASSERT_TRUE(settled());
    EXPECT_EQ(questionMismatch(), "") << "the verdict";
    while (window->page() == PracticeWindow::Page::Question) {
        if (page().giveUpButton().isEnabled()) {
            click(page().giveUpButton());
        }
        click(page().nextButton());
    }
    ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the end page";
    click(window->endPage().statisticsButton());
    ASSERT_EQ(window->page(), PracticeWindow::Page::Statistics);
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the statistics page";
}

// Return judges a ready answer from wherever the focus is among the answer's controls, once
// judged goes on to the next question, and after the last presses the score's focused button.
TEST_P(PracticeTabOrderTest, ReturnChecksThenGoesOn) {
    openWith(GetParam());
    start();
    const std::vector<const QWidget*> answerStops = [this] {
        giveAnswer();
        std::vector<const QWidget*> stops;
        for (const QWidget* stop : test::readingOrder(*window, answerGroups(page().answer()))) {
            if (stop != &page().giveUpButton() && stop != &page().hearAgainButton() &&
                stop != &page().arpeggioButton()) {
                stops.push_back(stop);
            }
        }
        return stops;
    }();
    ASSERT_FALSE(answerStops.empty());
    int number = 1;
    for (const QWidget* stop : answerStops) {
        SCOPED_TRACE("Return on " + test::describe(stop));
        if (number > 1) {
            giveAnswer();
        }
        const_cast<QWidget*>(stop)->setFocus(Qt::TabFocusReason);
        test::typeKey(Qt::Key_Return);
        ASSERT_TRUE(settled()) << "Return did not check";
        EXPECT_NE(page().verdictLabel().text().toStdString(), "Aufgegeben");
        test::typeKey(Qt::Key_Return);
        if (++number > 5) {
            ASSERT_EQ(window->page(), PracticeWindow::Page::End);
            const std::string focused = test::focusName();
            test::typeKey(Qt::Key_Return);
            EXPECT_EQ(window->page(), PracticeWindow::Page::Question)
                << "Return did not press " << focused;
            break;
        }
        ASSERT_EQ(page().counterLabel().text().toStdString(),
                  "Frage " + std::to_string(number) + " von 5")
            << "Return did not go on";
    }
}

// On a focused "Aufgeben", Return gives up, as Space does: the focused button is pressed.
TEST_P(PracticeTabOrderTest, ReturnOnAFocusedButtonPressesIt) {
    openWith(GetParam());
    start();
    giveAnswer();
    page().giveUpButton().setFocus(Qt::TabFocusReason);
    test::typeKey(Qt::Key_Return);
    EXPECT_EQ(page().verdictLabel().text().toStdString(), "Aufgegeben");
}

using PracticeChoiceKeys = test::PracticeWindowTest;

// On the choice page Return starts the round, "Start" being the page's default button; with the
// choice refused it starts nothing.
TEST_F(PracticeChoiceKeys, ReturnStarts) {
    open(3, test::roundOf(5));
    PracticeChoicePanel& panel = window->choicePanel();
    click(panel.majorBox());
    click(panel.minorBox()); // neither Dur nor Moll
    ASSERT_FALSE(panel.startButton().isEnabled());
    test::typeKey(Qt::Key_Return);
    EXPECT_EQ(window->page(), PracticeWindow::Page::Choice);
    click(panel.minorBox());
    click(panel.lengthOption(1));
    test::typeKey(Qt::Key_Return);
    EXPECT_EQ(window->page(), PracticeWindow::Page::Question);
    EXPECT_EQ(window->session().roundChoice().roundLength, 10);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, PracticeTabOrderTest,
                         ::testing::Values(WayOfAsking{"See", PracticeMode::See, false},
                                           WayOfAsking{"Hear", PracticeMode::Hear, false},
                                           WayOfAsking{"Both", PracticeMode::Both, false},
                                           WayOfAsking{"Play", PracticeMode::Play, false},
                                           WayOfAsking{"PlayFromNotes", PracticeMode::Play, true},
                                           WayOfAsking{"Read", PracticeMode::Read, false}),
                         [](const ::testing::TestParamInfo<WayOfAsking>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace klanglupe
