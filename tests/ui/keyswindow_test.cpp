// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Tonarten" on the real widgets: a key picked on the circle of fifths by clicks and
// by the arrow keys, its chords shown on the keyboard and heard through a recording player, its
// cadences stepped through and played, and the keyboard's marks read back from its pixels.

#include "ui/keys/keyswindow.h"

#include "keyboard/tonecolours.h"
#include "tests/support/rgbprint.h"
#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/keys/circleoffifths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::RecordingPlayer;

const Key CDur{{0, 0}, Mode::Major};
const Key EsDur{{2, -1}, Mode::Major};
const Key GDur{{4, 0}, Mode::Major};
const Key CMoll{{0, 0}, Mode::Minor};
const Key EMoll{{2, 0}, Mode::Minor};
const Key AMoll{{5, 0}, Mode::Minor};

constexpr Rgb Red = MarkRed;
constexpr Rgb Blue = MarkBlue;
constexpr Rgb Green = SeventhGreen;

class KeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeysServices services;
        services.player = [this]() -> sound::ChordPlayer* { return soundOn ? &player : nullptr; };
        window = std::make_unique<KeysWindow>(std::move(services));
        ASSERT_TRUE(test::showActive(*window));
    }

    void clickKey(const Key& key) const {
        QPushButton* button = window->circle().button(key);
        ASSERT_NE(button, nullptr);
        test::click(*button);
    }

    [[nodiscard]] std::string shown() const { return window->shownLabel().text().toStdString(); }

    // The marks as the keyboard's pixels show them: the colour at each marked key's circle.
    [[nodiscard]] std::vector<Rgb> paintedMarks() const {
        DictionaryKeyboard& keyboard = window->keyboard();
        const QImage image = keyboard.grab().toImage();
        const double ratio = image.devicePixelRatio();
        std::vector<Rgb> colours;
        for (const DictionaryKeyMark& mark : keyboard.marks()) {
            const QPoint at = (keyboard.markCentre(mark.height) * ratio).toPoint();
            const QRgb pixel = image.pixel(at);
            colours.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
        return colours;
    }

    bool soundOn = true;
    RecordingPlayer player;
    std::unique_ptr<KeysWindow> window;
};

TEST_F(KeysWindowTest, OpensOnCMajorSilentWithItsChords) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Tonarten – KLANGLUPE");
    EXPECT_EQ(window->keyTitle().text().toStdString(), "C-Dur");
    EXPECT_EQ(window->scaleLabel().text().toStdString(), "Tonleiter: c, d, e, f, g, a, h");
    EXPECT_EQ(window->signatureLabel().text().toStdString(), "Vorzeichen: keine");
    EXPECT_TRUE(window->circle().button(CDur)->isChecked());
    EXPECT_TRUE(window->circle().button(CDur)->hasFocus());
    EXPECT_FALSE(window->formButton(ScaleForm::Harmonic).isEnabled());
    EXPECT_EQ(window->chordButton(2).text().toStdString(), "III  Dp/Tg\nEm");
    EXPECT_EQ(window->chordButton(6).text().toStdString(), "VII  D\u03387\nHdim");
    EXPECT_EQ(shown(), "I T C: c, e, g");
    EXPECT_EQ(window->shownMidiNotes(), (std::vector<int>{48, 52, 55}));
    EXPECT_TRUE(player.played.empty()) << "opening the window plays nothing";
}

TEST_F(KeysWindowTest, AKeyClickedOnTheCircleShowsItsScaleSignatureAndChords) {
    clickKey(EsDur);
    EXPECT_EQ(window->key(), EsDur);
    EXPECT_EQ(window->keyTitle().text().toStdString(), "Es-Dur");
    EXPECT_EQ(window->scaleLabel().text().toStdString(), "Tonleiter: es, f, g, as, b, c, d");
    EXPECT_EQ(window->signatureLabel().text().toStdString(), "Vorzeichen: b, es, as (3 \u266D)");
    EXPECT_EQ(window->chordButton(1).text().toStdString(), "II  Sp\nFm");
    EXPECT_EQ(window->chordButton(1).accessibleName().toStdString(), "II, Sp, Fm");
    EXPECT_TRUE(player.played.empty()) << "choosing a key plays nothing";

    test::click(window->chordButton(1));
    EXPECT_EQ(shown(), "II Sp Fm: f, as, c");
    ASSERT_EQ(player.played.size(), 1U);
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{53, 56, 60}));
    EXPECT_EQ(player.played.back().style, sound::PlayStyle::ArpeggioThenChord);
    EXPECT_EQ(paintedMarks(), (std::vector<Rgb>{Red, Blue, Blue}));
}

TEST_F(KeysWindowTest, AMinorKeyShowsEachFormAndItsSeventhChords) {
    clickKey(CMoll);
    EXPECT_EQ(window->keyTitle().text().toStdString(), "c-Moll");
    EXPECT_EQ(window->chordButton(4).text().toStdString(), "V  d\nGm");
    test::click(window->formButton(ScaleForm::Harmonic));
    EXPECT_EQ(window->scaleLabel().text().toStdString(),
              "Tonleiter (harmonisch): c, d, es, f, g, as, h");
    EXPECT_EQ(window->chordButton(4).text().toStdString(), "V  D\nG");
    test::click(window->seventhsBox());
    EXPECT_EQ(window->chordButton(4).text().toStdString(), "V7  D7\nG7");
    EXPECT_EQ(window->chordButton(2).text().toStdString(), "III7  \u2013\nEsmaj7#5");
    test::click(window->chordButton(4));
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(paintedMarks(), (std::vector<Rgb>{Red, Blue, Blue, Green}));
    test::click(window->formButton(ScaleForm::Melodic));
    EXPECT_EQ(window->scaleLabel().text().toStdString(),
              "Tonleiter (melodisch): c, d, es, f, g, a, h");
    // A major key has one form; the choice goes back to it.
    clickKey(GDur);
    EXPECT_EQ(window->form(), ScaleForm::Natural);
    EXPECT_FALSE(window->formButton(ScaleForm::Melodic).isEnabled());
}

TEST_F(KeysWindowTest, TheArrowKeysGoRoundTheCircleAndBetweenItsRings) {
    window->circle().button(CDur)->setFocus();
    test::typeKey(Qt::Key_Right);
    EXPECT_EQ(window->key(), GDur);
    test::typeKey(Qt::Key_Down);
    EXPECT_EQ(window->key(), EMoll);
    test::typeKey(Qt::Key_Left);
    EXPECT_EQ(window->key(), AMoll);
    EXPECT_TRUE(window->circle().button(AMoll)->hasFocus());
    // Past seven flats the circle goes on among the sharps: Ces-Dur sounds as H-Dur, a fifth below
    // it lies E-Dur.
    const Key CesDur{{0, -1}, Mode::Major};
    window->circle().button(CesDur)->setFocus();
    test::typeKey(Qt::Key_Left);
    EXPECT_EQ(window->key(), (Key{{2, 0}, Mode::Major}));
    EXPECT_TRUE(player.played.empty());
}

TEST_F(KeysWindowTest, ACadenceStepShowsBassAndRightHandAndPlaysThemTogether) {
    clickKey(EsDur);
    ASSERT_EQ(window->cadence().size(), 4U);
    EXPECT_EQ(window->cadenceStepButton(2).text().toStdString(), "D B");
    test::click(window->cadenceStepButton(2));
    EXPECT_EQ(shown(), "D B: B | f b d'");
    ASSERT_EQ(player.played.size(), 1U);
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{46, 53, 58, 62}));
    EXPECT_EQ(player.played.back().style, sound::PlayStyle::ChordOnly);
    // The bass and the right hand's root red, its fifth and third blue.
    EXPECT_EQ(paintedMarks(), (std::vector<Rgb>{Red, Blue, Red, Blue}));

    window->lageBox().setCurrentIndex(0); // Terzlage
    test::click(window->cadenceStepButton(0));
    EXPECT_EQ(shown(), "T Es: Es | b es' g'");
    window->cadenceBox().setCurrentIndex(1); // T–S–D7–T
    EXPECT_EQ(window->cadenceStepButton(2).text().toStdString(), "D7 B7");
    EXPECT_TRUE(window->cadenceBox().currentText().startsWith(QStringLiteral("T\u2013S\u2013D7")));
}

TEST_F(KeysWindowTest, TheCadencePlaysChordByChordAtTheTempoAndStops) {
    clickKey(CMoll);
    window->tempoBox().setValue(window->tempoBox().maximum());
    test::click(window->cadenceButton());
    EXPECT_TRUE(window->cadencePlaying());
    EXPECT_EQ(window->cadenceButton().accessibleName().toStdString(), "Anhalten");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->cadencePlaying(); }, 10000));
    std::vector<std::vector<int>> expected;
    for (const CadenceChord& chord : window->cadence()) {
        std::vector<int> notes{midiNote(chord.bass)};
        for (const StaffPitch& pitch : chord.rightHand) {
            notes.push_back(midiNote(pitch));
        }
        expected.push_back(notes);
    }
    std::vector<std::vector<int>> played;
    for (const RecordingPlayer::Played& chord : player.played) {
        played.push_back(chord.notes);
        EXPECT_EQ(chord.style, sound::PlayStyle::ChordOnly);
    }
    EXPECT_EQ(played, expected);
    EXPECT_EQ(shown(), "t Cm: C | es g c'");
    EXPECT_EQ(window->cadenceButton().accessibleName().toStdString(), "Kadenz spielen");

    // Stopped halfway, it plays no further.
    window->tempoBox().setValue(window->tempoBox().minimum());
    player.played.clear();
    test::click(window->cadenceButton());
    test::click(window->cadenceButton());
    EXPECT_FALSE(window->cadencePlaying());
    EXPECT_EQ(player.played.size(), 1U);
}

TEST_F(KeysWindowTest, WithSoundOffNothingPlaysAndTheReplayButtonIsGreyed) {
    soundOn = false;
    window->hide();
    ASSERT_TRUE(test::showActive(*window));
    test::click(window->chordButton(4));
    EXPECT_EQ(shown(), "V D G: g, h, d");
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(window->playButton().isEnabled());
    soundOn = true;
    window->hide();
    ASSERT_TRUE(test::showActive(*window));
    test::click(window->playButton());
    ASSERT_EQ(player.played.size(), 1U);
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{55, 59, 62}));
}

// Every button on the circle has its key's name for a screen reader, and none overlaps another.
TEST_F(KeysWindowTest, TheCirclesButtonsAreNamedAndApart) {
    std::vector<QRect> places;
    for (const Key& key : everyKey()) {
        QPushButton* button = window->circle().button(key);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->accessibleName().startsWith(
            QString::fromStdString(keyName(key, NoteLanguage::German))));
        EXPECT_TRUE(window->circle().rect().contains(button->geometry()))
            << keyName(key, NoteLanguage::German);
        for (const QRect& other : places) {
            EXPECT_FALSE(other.intersects(button->geometry()))
                << keyName(key, NoteLanguage::German);
        }
        places.push_back(button->geometry());
    }
    EXPECT_EQ(window->circle().button(EsDur)->accessibleName().toStdString(), "Es-Dur, 3 Be");
    EXPECT_EQ(window->circle().button(EsDur)->text().toStdString(), "Es  3\u266D");
}

} // namespace
} // namespace klanglupe
