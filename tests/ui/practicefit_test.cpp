// SPDX-License-Identifier: GPL-3.0-or-later
// Windows that fit: the practice board scales with its window and stays sharp, nothing moves
// when sound comes or goes, and every text of every window of the tool shows whole, at the
// desktop's font and at one and a half times its size.

#include "ui/practicewindow/practicewindow.h"

#include "sound/chordnotes.h"
#include "tests/support/rowname.h"
#include "tests/ui/practicetestsupport.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicequestionpage.h"
#include "ui/practicewindow/practicestatisticspage.h"
#include "ui/practicewindow/scaledboard.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;

// Every shown control of window whose text does not fit its room, with the share it needs.
std::vector<std::string> cutTexts(QWidget& window) {
    std::vector<std::string> cut;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->width() <= 0) {
            continue;
        }
        const qreal needs = textNeedsOfRoom(*widget);
        if (needs > 1.0) {
            QString text;
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                text = button->text();
            } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                text = label->text();
            } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
                text = group->title();
            }
            cut.push_back(text.replace('\n', ' ').toStdString() + " needs " +
                          std::to_string(static_cast<int>(std::lround(needs * 100))) + "% of " +
                          std::to_string(widget->width()) + "x" + std::to_string(widget->height()));
        }
    }
    return cut;
}

// The window at the desktop's font times scale, laid out again.
void scaleFont(QWidget& window, qreal scale) {
    QFont font = window.font();
    font.setPointSizeF(font.pointSizeF() * scale);
    window.setFont(font);
    window.adjustSize();
    window.resize(window.size().expandedTo(window.minimumSizeHint()));
    QApplication::processEvents();
}

class TextsWholeTest : public PracticeWindowTest, public ::testing::WithParamInterface<qreal> {
protected:
    // Each page of the practice window as the learner meets it, texts checked on each.
    void checkEveryPage() {
        PracticeChoice choice;
        choice.sevenths = true;
        choice.majorSevenths = true;
        choice.inversions = {true, true, true, true};
        choice.roundLength = 5;
        open(3, choice);
        scaleFont(*window, GetParam());
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "the choice page";
        start();
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "a question";
        ChordSelection wrong = question();
        wrong.root = wrong.root % 12 + 1;
        wrong.minor = !wrong.minor;
        test::clickAnswer(window->questionPage().answer(), wrong);
        click(window->questionPage().checkButton());
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "a wrong answer";
        for (int i = 0; i < 5; ++i) {
            if (window->questionPage().giveUpButton().isEnabled()) {
                click(window->questionPage().giveUpButton());
            }
            click(window->questionPage().nextButton());
        }
        window->endPage().missedList().setCurrentRow(0);
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "the end page";
        click(window->endPage().statisticsButton());
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "the statistics";

        window.reset();
        choice.mode = PracticeMode::Play;
        choice.furtherKinds[0] = true;
        choice.inversions[4] = true;
        open(3, choice);
        scaleFont(*window, GetParam());
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{})
            << "the choice page with the further kinds";
        start();
        EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "a chord to play";
    }
};

TEST_P(TextsWholeTest, InEveryWindowBeyondTheMainWindow) {
    checkEveryPage();
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    scaleFont(help, GetParam());
    EXPECT_EQ(cutTexts(help), std::vector<std::string>{}) << "the help window";
    SettingsDialog settingsWindow;
    ASSERT_TRUE(test::showActive(settingsWindow));
    scaleFont(settingsWindow, GetParam());
    EXPECT_EQ(cutTexts(settingsWindow), std::vector<std::string>{}) << "the settings window";
}

INSTANTIATE_TEST_SUITE_P(Practice, TextsWholeTest, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<qreal>& row) {
                             return row.param == 1.0 ? std::string("DesktopFont")
                                                     : std::string("OneAndAHalfTimes");
                         });

// The main window keeps its places and fonts as they are made; its texts are checked at them.
class MainWindowTexts : public test::StartedTool {};

TEST_F(MainWindowTexts, ShowWholeAtTheirPlaces) {
    ASSERT_TRUE(test::showActive(*tool->window->widget()));
    EXPECT_EQ(cutTexts(*tool->window->widget()), std::vector<std::string>{});
}

// The main window's fonts are its own, not the desktop's: with the application's font one and a
// half times as large its texts stay as they are, whole. (At one and a half times its own fonts
// the note buttons' and the inversion buttons' texts would not fit their fixed places.)
TEST_F(MainWindowTexts, KeepTheirOwnFontsWhenTheDesktopsGrow) {
    QWidget& window = *tool->window->widget();
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    ASSERT_TRUE(test::showActive(window));
    const std::vector<std::string> cut = cutTexts(window);
    QApplication::setFont(before);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// The board scales with the window: its controls at the main window's places times the scale,
// the marks on their keys, the picture sharp at whole factors.
struct ScaleRow {
    std::string name;
    QSize windowSize;
    qreal scale;
};

const std::vector<ScaleRow> scaleRows{
    {"OwnSize", {710, 500}, 1.0},
    {"HalfAgainAsLarge", {1065, 750}, 1.5},
    {"TwiceAsLarge", {1420, 1000}, 2.0},
    {"SmallScreen", {600, 440}, 0.845},
};

class BoardScaleTest : public PracticeWindowTest, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(BoardScaleTest, ControlsAndMarksKeepTheirPlaces) {
    open(12);
    window->setMinimumSize(0, 0);
    window->resize(GetParam().windowSize);
    start();
    QApplication::processEvents();
    ScaledBoard& board = window->questionPage().board();
    EXPECT_NEAR(board.scale(), GetParam().scale, 0.01);
    const qreal s = board.scale();
    const MainWindowControl c = mainWindowControl(gadget::CButton).value_or(MainWindowControl{});
    const QRect shown = window->questionPage().answer().noteButton(1).geometry();
    EXPECT_NEAR(shown.left() - board.scaled({}).left(), c.place.left * s, 1.0);
    EXPECT_NEAR(shown.width(), c.place.width * s, 1.5);
    EXPECT_NEAR(shown.height(), c.place.height * s, 1.5);
    EXPECT_EQ(cutTexts(*window), std::vector<std::string>{});

    const QImage grabbed =
        window->questionPage().keyboard().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const ChordResult chord = chordOf(question());
    for (const KeyIndex key : test::keysOf(chord)) {
        const QPoint centre = window->questionPage().keyboard().markCentre(key);
        EXPECT_EQ(test::pixelAt(grabbed, centre.x(), centre.y()), NeutralMark) << "key " << key;
    }
    if (std::abs(s - std::round(s)) < 0.001) {
        // Whole factors: every picture pixel a sharp block, away from the marks.
        const QImage bare = test::keyboardQImage().convertToFormat(QImage::Format_RGB32);
        const int factor = static_cast<int>(std::round(s));
        for (const int y : {5, 30, 100, 150}) {
            for (int x = 0; x < bare.width(); ++x) {
                ASSERT_EQ(grabbed.pixel(x * factor, y * factor), bare.pixel(x, y))
                    << "at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Practice, BoardScaleTest, ::testing::ValuesIn(scaleRows), test::RowName{});

// The window takes no more room than the board needs: the board's own size when it fits, and it
// may be made smaller, to fit an 800 x 600 screen with a panel and the window's frame.
TEST_F(PracticeWindowTest, TheWindowIsTheBoardsSizeAndMayBeMadeSmaller) {
    open(1);
    EXPECT_EQ(window->size(), QSize(710, 500));
    const QSize smallScreenRoom(800 - 16, 600 - 32 - 40);
    EXPECT_LE(window->minimumSizeHint().width(), smallScreenRoom.width());
    EXPECT_LE(window->minimumSizeHint().height(), smallScreenRoom.height());
    EXPECT_LT(window->questionPage().minimumSizeHint().height(), 500) << "the board may shrink";
}

// Switching sound on or off moves no control of the choice page.
TEST_F(PracticeWindowTest, NothingMovesWhenSoundComesOrGoes) {
    bool soundOn = false;
    PracticeServices services{&table, test::keyboardQImage(), settings.get(),
                              [&]() -> sound::ChordPlayer* { return soundOn ? &player : nullptr; }};
    window = std::make_unique<PracticeWindow>(std::move(services), 1);
    ASSERT_TRUE(test::showActive(*window));
    auto places = [this] {
        std::map<std::string, QRect> found;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(window.get())) {
                found[widget->accessibleName().toStdString() + "/" +
                      widget->metaObject()->className()] =
                    QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
            }
        }
        return found;
    };
    const auto silent = places();
    soundOn = true;
    window->hide();
    ASSERT_TRUE(test::showActive(*window));
    EXPECT_TRUE(window->choicePanel().modeOption(PracticeMode::Hear).isEnabled());
    auto sounding = places();
    for (const auto& [name, place] : silent) {
        if (sounding.count(name) != 0) {
            EXPECT_EQ(sounding[name], place) << name;
        }
    }
}

} // namespace
} // namespace klanglupe
