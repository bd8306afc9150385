// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window on a screen of 1024 x 768 at the scale this build names (1 or 1.5, set in
// smallscreen_test.cpp before the application is made): it fits the screen with a window
// manager's frame on every page, keeps its size when the choice changes, shows its lists whole,
// marks every tone in the colour the dictionary gives its role, says what the colours mean, and
// draws its keyboard picture crisp at a device pixel ratio that is not whole.

#include "keyboard/tonecolours.h"
#include "practice/furtherkinds.h"
#include "practice/practicechoice.h"
#include "practice/verdicttext.h"
#include "tests/support/colourruns.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/dialogs/marklegend.h"
#include "ui/practicewindow/practiceboard.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;

// A window manager's frame in device pixels (the test X server's: borders of 1, a caption of 20
// and a bottom edge of 5), in the window's logical pixels. A top-level window's position is its
// frame's.
QMargins frameOf(const QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](int device) {
        return static_cast<int>(std::ceil(device / ratio));
    };
    return {logical(1), logical(20), logical(1), logical(5)};
}

std::string describe(const QRect& rect) {
    return std::to_string(rect.width()) + " x " + std::to_string(rect.height()) + " at " +
           std::to_string(rect.x()) + ", " + std::to_string(rect.y());
}

class PracticeLookTest : public test::PracticeWindowTest {
protected:
    // The round, started where it is not yet, answered by giving every question up, to its end
    // page.
    void giveUpRound() {
        if (window->page() == PracticeWindow::Page::Choice) {
            start();
        }
        while (window->page() == PracticeWindow::Page::Question) {
            if (window->questionPage().giveUpButton().isEnabled()) {
                click(window->questionPage().giveUpButton());
            }
            click(window->questionPage().nextButton());
        }
        ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    }

    // The window with its frame stands inside the screen's free area.
    void expectFramedInsideTheScreen(const std::string& where) const {
        const QRect free = window->screen()->availableGeometry();
        const QMargins frame = frameOf(*window);
        const QRect framed(window->pos(), window->size().grownBy(frame));
        EXPECT_TRUE(free.contains(framed))
            << where << ": framed " << describe(framed) << " on " << describe(free);
    }

    static PracticeChoice playWithFurtherKinds() {
        PracticeChoice choice;
        choice.mode = PracticeMode::Play;
        choice.furtherKinds.fill(true);
        choice.inversions = {true, true, true, true, true};
        choice.sevenths = true;
        choice.majorSevenths = true;
        choice.roundLength = 5;
        return choice;
    }
};

// Opened again after a round, with "Spielen" and its further kinds kept: every page fits with
// its frame, no page makes the window larger, and the kept rounds show at least two lines.
TEST_F(PracticeLookTest, EveryPageFitsTheScreenWithItsFrameAndTheWindowKeepsItsSize) {
    open(3, playWithFurtherKinds());
    giveUpRound();
    window.reset();
    open(3, playWithFurtherKinds());
    QApplication::processEvents();
    const QSize opened = window->size();
    expectFramedInsideTheScreen("the choice page");
    const QListWidget& history = window->choiceHistoryList();
    ASSERT_GT(history.count(), 0);
    EXPECT_GE(history.viewport()->height(), 2 * history.fontMetrics().lineSpacing())
        << "the kept rounds squeezed to " << history.viewport()->height() << " px";

    giveUpRound();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), opened) << "the end page";
    click(window->endPage().statisticsButton());
    QApplication::processEvents();
    EXPECT_EQ(window->size(), opened) << "the statistics";
    expectFramedInsideTheScreen("the statistics");
}

// Picking "Spielen", which offers the further kinds, leaves the window as it is.
TEST_F(PracticeLookTest, PickingPlayDoesNotGrowTheWindow) {
    open(3);
    const QSize before = window->size();
    click(window->choicePanel().modeOption(PracticeMode::Play));
    QApplication::processEvents();
    ASSERT_TRUE(window->choicePanel().furtherKindsGroup().isVisible());
    EXPECT_EQ(window->size(), before);
    expectFramedInsideTheScreen("with Spielen picked");
}

// The missed questions' longest names (a major seventh chord in its third inversion, the further
// kinds) take at most three lines of the list beside the picture.
TEST_F(PracticeLookTest, MissedNamesTakeAtMostThreeLines) {
    open(5, playWithFurtherKinds());
    giveUpRound();
    const QListWidget& missed = window->endPage().missedList();
    ASSERT_GT(missed.count(), 0);
    const int lines = missed.fontMetrics().lineSpacing();
    for (int row = 0; row < missed.count(); ++row) {
        EXPECT_LE(missed.visualItemRect(missed.item(row)).height(), 3 * lines + 4)
            << missed.item(row)->text().toStdString();
    }
    // The widest names of every chord the choice allows.
    std::vector<ChordSelection> chords = allowedChords(playWithFurtherKinds());
    const QFontMetrics metrics = missed.fontMetrics();
    const auto width = [&metrics](const ChordSelection& chord) {
        return metrics.horizontalAdvance(QString::fromStdString(chordInWords(chord)));
    };
    std::sort(chords.begin(), chords.end(), [&](const ChordSelection& a, const ChordSelection& b) {
        return width(a) > width(b);
    });
    chords.resize(5);
    QStringList texts;
    for (const ChordSelection& chord : chords) {
        texts << QString::fromStdString(chordInWords(chord));
    }
    window->endPage().showMissed(chords, texts);
    QApplication::processEvents();
    for (int row = 0; row < missed.count(); ++row) {
        EXPECT_LE(missed.visualItemRect(missed.item(row)).height(), 3 * lines + 4)
            << missed.item(row)->text().toStdString();
    }
    // The window made as narrow as it goes: the picture gives way, not the list.
    window->resize(window->minimumSizeHint().width(), window->height());
    QApplication::processEvents();
    for (int row = 0; row < missed.count(); ++row) {
        EXPECT_LE(missed.visualItemRect(missed.item(row)).height(), 3 * lines + 4)
            << missed.item(row)->text().toStdString() << " in a window " << window->width()
            << " wide";
    }
}

// The ring round the highest key, h', shows whole: as wide as it is high, as the lowest key's.
TEST_F(PracticeLookTest, TheRingOnTheHighestKeyIsWhole) {
    open(3);
    start();
    PracticeKeyboard& keyboard = window->questionPage().keyboard();
    keyboard.clearMarks();
    keyboard.addRings({1, KeyTableLastColumn});
    QApplication::processEvents();
    const QImage shown = keyboard.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ring = qRgb(AnswerRing.red, AnswerRing.green, AnswerRing.blue);
    const qreal ratio = shown.devicePixelRatio();
    const int near = static_cast<int>(25 * keyboard.scale() * ratio);
    for (const KeyIndex key : {1, KeyTableLastColumn}) {
        const QPoint centre = (QPointF(keyboard.markCentre(key)) * ratio).toPoint();
        QRect drawn;
        for (int y = std::max(0, centre.y() - near);
             y < std::min(shown.height(), centre.y() + near); ++y) {
            for (int x = std::max(0, centre.x() - near);
                 x < std::min(shown.width(), centre.x() + near); ++x) {
                if (shown.pixel(x, y) == ring) {
                    drawn |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_GT(drawn.height(), 0) << "key " << key;
        EXPECT_EQ(drawn.width(), drawn.height()) << "key " << key << ": " << describe(drawn);
    }
}

// Every tone is marked in its role's colour, the one the dictionary and its legend give it.
TEST_F(PracticeLookTest, EveryRoleHasTheDictionarysColour) {
    open(3);
    PracticeKeyboard& keyboard = window->questionPage().keyboard();
    const std::vector<ToneRole> roles{ToneRole::Root,    ToneRole::Second, ToneRole::Third,
                                      ToneRole::Fourth,  ToneRole::Fifth,  ToneRole::Sixth,
                                      ToneRole::Seventh, ToneRole::Ninth};
    std::vector<PracticeTone> tones;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        tones.push_back({roles[i], static_cast<int>(i), "", static_cast<KeyIndex>(1 + 2 * i), 0});
    }
    keyboard.showMarks(tones, PracticeKeyboard::Colouring::Roles);
    ASSERT_EQ(keyboard.marks().size(), roles.size());
    for (std::size_t i = 0; i < roles.size(); ++i) {
        EXPECT_EQ(keyboard.marks()[i].colour, colourOfRole(roles[i]))
            << toneRoleName(roles[i], NoteLanguage::German);
    }
}

// The question page and the end page say what the colours mean: the dictionary's legend, every
// colour in its order, shown.
TEST_F(PracticeLookTest, QuestionAndEndPagesShowTheColoursLegend) {
    open(3, test::roundOf(5));
    start();
    const auto legendColours = [](const QWidget& page) {
        std::vector<Rgb> colours;
        for (const MarkSwatch* swatch : page.findChildren<MarkSwatch*>()) {
            if (swatch->isVisibleTo(page.window())) {
                colours.push_back(swatch->colour());
            }
        }
        return colours;
    };
    std::vector<Rgb> expected;
    for (const ToneColour& entry : ToneColours) {
        expected.push_back(entry.colour);
    }
    EXPECT_EQ(legendColours(window->questionPage()), expected) << "the question page";
    giveUpRound();
    EXPECT_EQ(legendColours(window->endPage()), expected) << "the end page";
}

// The shared legend named in English: each circle is read with its own words, as its label
// says them (the circles were once found among the labels too, and read with the next one's).
TEST(MarkLegend, EachCircleIsNamedAsItsLabelInTheLanguage) {
    const std::unique_ptr<QWidget> legend(makeMarkLegend());
    nameMarkLegend(*legend, NoteLanguage::English);
    const QList<MarkSwatch*> swatches = legend->findChildren<MarkSwatch*>();
    const QList<QLabel*> labels = legend->findChildren<QLabel*>();
    ASSERT_EQ(swatches.size(), static_cast<qsizetype>(ToneColours.size()));
    ASSERT_EQ(labels.size(), swatches.size());
    for (qsizetype i = 0; i < swatches.size(); ++i) {
        EXPECT_EQ(swatches[i]->accessibleName().toStdString(), labels[i]->text().toStdString());
        EXPECT_EQ(swatches[i]->colour(), ToneColours[static_cast<std::size_t>(i)].colour);
    }
    EXPECT_EQ(labels.back()->text().toStdString(), "Second, fourth, sixth, ninth");
}

// The board's picture, bare, at the window's scale: at a whole device factor each picture pixel
// a block; at any other every pixel one of the picture's own colours (nothing blended), the key
// lines of one width and the black keys of one width on the picture one width on the device.
TEST_F(PracticeLookTest, TheBoardsPictureIsCrisp) {
    open(3);
    start();
    PracticeKeyboard& keyboard = window->questionPage().keyboard();
    keyboard.clearMarks();
    QApplication::processEvents();
    const QImage shown = keyboard.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bare = test::keyboardQImage().convertToFormat(QImage::Format_RGB32);
    const qreal factor = keyboard.scale() * keyboard.devicePixelRatioF();
    const QRect picture(QPoint(0, 0), (QSizeF(bare.size()) * factor).toSize());
    ASSERT_TRUE(QRect(QPoint(0, 0), shown.size()).contains(picture));
    if (std::abs(factor - std::round(factor)) < 1e-6) {
        const int whole = static_cast<int>(std::round(factor));
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), bare.pixel(x / whole, y / whole)) << x << ", " << y;
            }
        }
        return;
    }
    std::set<QRgb> own;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            own.insert(bare.pixel(x, y));
        }
    }
    int foreign = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            foreign += own.count(shown.pixel(x, y)) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(foreign, 0) << "pixels blended of the picture's colours";
    const int acrossWhite = static_cast<int>((120 + 0.5) * factor);
    const int acrossBlack = static_cast<int>((70 + 0.5) * factor);
    const std::vector<int> lines =
        test::lengthsOf(test::runsAlong(shown, picture, acrossWhite, true), qRgb(88, 88, 88));
    EXPECT_EQ(lines.size(), 14U) << test::listed(lines);
    EXPECT_EQ(std::set<int>(lines.begin(), lines.end()).size(), 1U) << test::listed(lines);
    const std::vector<int> blackKeys =
        test::lengthsOf(test::runsAlong(shown, picture, acrossBlack, true), qRgb(0, 0, 0));
    const std::vector<int> ownBlackKeys =
        test::lengthsOf(test::runsAlong(bare, bare.rect(), 70, true), qRgb(0, 0, 0));
    ASSERT_EQ(blackKeys.size(), ownBlackKeys.size()) << test::listed(blackKeys);
    std::map<int, std::set<int>> widthsOf; // device widths of the black keys of each own width
    for (std::size_t i = 0; i < blackKeys.size(); ++i) {
        widthsOf[ownBlackKeys[i]].insert(blackKeys[i]);
    }
    for (const auto& [ownWidth, widths] : widthsOf) {
        EXPECT_EQ(widths.size(), 1U)
            << "black keys of " << ownWidth << " px: " << test::listed(blackKeys);
    }
    // The marks stand on the crisp picture's keys: each disc's centre in the mark's colour.
    keyboard.showMarks(practiceTones(question()), PracticeKeyboard::Colouring::Neutral);
    const QImage marked = keyboard.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const PracticeTone& tone : practiceTones(question())) {
        const QPoint centre = keyboard.markCentre(tone.key) * keyboard.devicePixelRatioF();
        EXPECT_EQ(test::pixelAt(marked, centre.x(), centre.y()), NeutralMark) << tone.name;
    }
}

} // namespace
} // namespace klanglupe
