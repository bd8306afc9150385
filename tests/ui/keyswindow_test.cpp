// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Tonarten" on the real widgets: a key picked on the circle of fifths by clicks and
// by the arrow keys, its chords shown on the keyboard and the grand staff and heard through a
// recording player, its cadences stepped through and played, its English names, chords played on
// a MIDI keyboard named in the key, and the keyboard's marks read back from its pixels.

#include "ui/keys/keyswindow.h"

#include "keyboard/tonecolours.h"
#include "tests/support/rgbprint.h"
#include "tests/support/rowname.h"
#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/keys/circleoffifths.h"
#include "ui/staff/staffview.h"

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
#include <string_view>
#include <vector>

namespace klanglupe {
namespace {

using test::RecordingPlayer;

// The inner pair is the letter counted from c = 0 and its alteration in semitones: Es is {2, -1},
// the third letter lowered once, and G is {4, 0}. The same pair serves a major and a minor key, so
// CDur and CMoll differ in the mode alone.
const Key CDur{{0, 0}, Mode::Major};
const Key EsDur{{2, -1}, Mode::Major};
const Key GDur{{4, 0}, Mode::Major};
const Key CMoll{{0, 0}, Mode::Minor};
const Key EMoll{{2, 0}, Mode::Minor};
const Key AMoll{{5, 0}, Mode::Minor};
const Key DDur{{1, 0}, Mode::Major};

// The colours follow the tone's role in the chord and not its place on the keyboard: the root is
// red, third and fifth are blue, the seventh green. A doubled root is therefore red twice.
constexpr Rgb Red = MarkRed;
constexpr Rgb Blue = MarkBlue;
constexpr Rgb Green = SeventhGreen;

// Gives every test its own window, shown and active, on a player that records chords instead of
// sounding them. The tests drive it through clicks and keys and then compare three results of the
// same action: the texts, the notes recorded and the colours painted.
class KeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeysServices services;
        // The lambda reads soundOn whenever the window asks for a player, so a test can switch the
        // sound after the window is made. Null stands for sound switched off.
        services.player = [this]() -> sound::ChordPlayer* { return soundOn ? &player : nullptr; };
        window = std::make_unique<KeysWindow>(std::move(services));
        // The tests on focus and arrow keys need an active window. A fatal failure here keeps the
        // test's body from running.
        ASSERT_TRUE(test::showActive(*window));
    }

    // Chooses a key as a user would, by its button on the circle. ASSERT_NE leaves just this
    // helper when the key has no button; the calling test then goes on with the key chosen before.
    void clickKey(const Key& key) const {
        QPushButton* button = window->circle().button(key);
        ASSERT_NE(button, nullptr);
        test::click(*button);
    }

    // The label's text reads as degree, function, chord name and notes, such as "II Sp Fm: f, as,
    // c"; for a cadence step the bass stands before a bar, as in "D B: B | f b d'".
    [[nodiscard]] std::string shown() const { return window->shownLabel().text().toStdString(); }

    // The marks as the keyboard's pixels show them: the colour at each marked key's circle.
    [[nodiscard]] std::vector<Rgb> paintedMarks() const {
        DictionaryKeyboard& keyboard = window->keyboard();
        // Reading the rendered picture checks what is really drawn, where marks() alone would tell
        // just what the keyboard was asked to draw.
        const QImage image = keyboard.grab().toImage();
        const double ratio = image.devicePixelRatio();
        std::vector<Rgb> colours;
        for (const DictionaryKeyMark& mark : keyboard.marks()) {
            // markCentre counts in logical pixels, the grabbed image in device pixels. On a screen
            // with ratio 2 a centre at (30, 40) is read at (60, 80); without the factor the wrong
            // spot would be sampled.
            const QPoint at = (keyboard.markCentre(mark.height) * ratio).toPoint();
            const QRgb pixel = image.pixel(at);
            // Alpha is dropped here, so the result compares directly with the Rgb constants. The
            // colours come in the order of marks(), which the expected lists must follow.
            colours.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
        return colours;
    }

    bool soundOn = true;
    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window can get a pointer to this player through its services.
    RecordingPlayer player;
    std::unique_ptr<KeysWindow> window;
};

// The state before any input: the tonic chord is already shown and marked as the chosen one, yet
// the player has recorded nothing.
TEST_F(KeysWindowTest, OpensOnCMajorSilentWithItsChords) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Tonarten – KLANGLUPE");
    EXPECT_EQ(window->keyTitle().text().toStdString(), "C-Dur");
    EXPECT_EQ(window->scaleLabel().text().toStdString(), "Tonleiter: c, d, e, f, g, a, h");
    EXPECT_EQ(window->signatureLabel().text().toStdString(), "Vorzeichen: keine");
    EXPECT_TRUE(window->circle().button(CDur)->isChecked());
    EXPECT_TRUE(window->circle().button(CDur)->hasFocus());
    // A major key has one form of its scale, so the buttons for the minor forms are disabled.
    EXPECT_FALSE(window->formButton(ScaleForm::Harmonic).isEnabled());
    // Chord buttons count from 0, so index 2 is degree III. The button's two lines are degree with
    // function, then the chord's name.
    EXPECT_EQ(window->chordButton(2).text().toStdString(), "III  Dp/Tg\nEm");
    // U+0338 is a combining stroke laid over the D before it, the sign of the dominant without its
    // root; it must follow the letter directly.
    EXPECT_EQ(window->chordButton(6).text().toStdString(), "VII  D\u03387\nHdim");
    EXPECT_EQ(shown(), "I T C: c, e, g");
    // In the tool's octave names small c is MIDI note 48 and c' is 60, so c, e, g gives 48, 52,
    // 55.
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
    // A screen reader gets the button's parts joined by commas in place of the double space and
    // the line break.
    EXPECT_EQ(window->chordButton(1).accessibleName().toStdString(), "II, Sp, Fm");
    EXPECT_TRUE(player.played.empty()) << "choosing a key plays nothing";

    test::click(window->chordButton(1));
    EXPECT_EQ(shown(), "II Sp Fm: f, as, c");
    ASSERT_EQ(player.played.size(), 1U);
    // The label writes plain c, but the chord is stacked upwards from its root: f 53, as 56, and
    // then the c above them, 60.
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{53, 56, 60}));
    EXPECT_EQ(player.played.back().style, sound::PlayStyle::ArpeggioThenChord);
    EXPECT_EQ(paintedMarks(), (std::vector<Rgb>{Red, Blue, Blue}));
}

TEST_F(KeysWindowTest, AMinorKeyShowsEachFormAndItsSeventhChords) {
    clickKey(CMoll);
    EXPECT_EQ(window->keyTitle().text().toStdString(), "c-Moll");
    // Natural minor has b as its seventh tone, so the chord on g is g, b, d: a minor chord with
    // the small function letter d. The harmonic form raises b to h, which turns it into G major
    // and the letter into D.
    EXPECT_EQ(window->chordButton(4).text().toStdString(), "V  d\nGm");
    test::click(window->formButton(ScaleForm::Harmonic));
    EXPECT_EQ(window->scaleLabel().text().toStdString(),
              "Tonleiter (harmonisch): c, d, es, f, g, as, h");
    EXPECT_EQ(window->chordButton(4).text().toStdString(), "V  D\nG");
    test::click(window->seventhsBox());
    EXPECT_EQ(window->chordButton(4).text().toStdString(), "V7  D7\nG7");
    // In the harmonic form the chord on es is es, g, h, d; its raised fifth h gives the name
    // Esmaj7#5. A dash fills the place of the function where the chord has none.
    EXPECT_EQ(window->chordButton(2).text().toStdString(), "III7  \u2013\nEsmaj7#5");
    test::click(window->chordButton(4));
    // G7 is g 55, h 59, d' 62, f' 65; the f' is the seventh and so the one green mark.
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(paintedMarks(), (std::vector<Rgb>{Red, Blue, Blue, Green}));
    test::click(window->formButton(ScaleForm::Melodic));
    EXPECT_EQ(window->scaleLabel().text().toStdString(),
              "Tonleiter (melodisch): c, d, es, f, g, a, h");
    // A major key has one form; the choice goes back to it.
    clickKey(GDur);
    // The window was on the melodic form until the click on G-Dur. Keeping it would leave a major
    // key with a form whose button is disabled.
    EXPECT_EQ(window->form(), ScaleForm::Natural);
    EXPECT_FALSE(window->formButton(ScaleForm::Melodic).isEnabled());
}

TEST_F(KeysWindowTest, TheArrowKeysGoRoundTheCircleAndBetweenItsRings) {
    // The arrows act on the focused button, so the starting point is set by focus. Right goes a
    // fifth up (C to G), Down to the relative minor on the inner ring (G to e), Left a fifth down
    // (e to a).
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
    // Focus without a click is enough to start from here. The true fifth below Ces would be Fes,
    // which has no place on the circle; its sounding equal E, {2, 0}, is expected instead.
    window->circle().button(CesDur)->setFocus();
    test::typeKey(Qt::Key_Left);
    EXPECT_EQ(window->key(), (Key{{2, 0}, Mode::Major}));
    EXPECT_TRUE(player.played.empty());
}

TEST_F(KeysWindowTest, ACadenceStepShowsBassAndRightHandAndPlaysThemTogether) {
    clickKey(EsDur);
    // The cadence opens as T, S, D, T, and its steps count from 0 like the chord buttons: index 2
    // is the dominant, in Es-Dur the chord B.
    ASSERT_EQ(window->cadence().size(), 4U);
    EXPECT_EQ(window->cadenceStepButton(2).text().toStdString(), "D B");
    test::click(window->cadenceStepButton(2));
    EXPECT_EQ(shown(), "D B: B | f b d'");
    ASSERT_EQ(player.played.size(), 1U);
    // Bass first, then the right hand upwards: B 46, f 53, b 58, d' 62. German B is the note a
    // semitone below H.
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{46, 53, 58, 62}));
    // A cadence step sounds as one chord, whereas a chord button plays its notes one by one first.
    EXPECT_EQ(player.played.back().style, sound::PlayStyle::ChordOnly);
    // The bass and the right hand's root red, its fifth and third blue.
    EXPECT_EQ(paintedMarks(), (std::vector<Rgb>{Red, Blue, Red, Blue}));

    // The box changes which chord tone lies on top. The tonic reads g b es' with the octave on top
    // and b es' g' with the third on top; the bass Es stays.
    window->lageBox().setCurrentIndex(0); // Terzlage
    test::click(window->cadenceStepButton(0));
    EXPECT_EQ(shown(), "T Es: Es | b es' g'");
    window->cadenceBox().setCurrentIndex(1); // T–S–D7–T
    EXPECT_EQ(window->cadenceStepButton(2).text().toStdString(), "D7 B7");
    // Just the start is compared, because the entry goes on with the degrees in brackets.
    EXPECT_TRUE(window->cadenceBox().currentText().startsWith(QStringLiteral("T\u2013S\u2013D7")));
}

TEST_F(KeysWindowTest, TheCadencePlaysChordByChordAtTheTempoAndStops) {
    clickKey(CMoll);
    // The fastest tempo keeps the wait short; the order of the chords and not their timing is
    // tested here.
    window->tempoBox().setValue(window->tempoBox().maximum());
    test::click(window->cadenceButton());
    EXPECT_TRUE(window->cadencePlaying());
    EXPECT_EQ(window->cadenceButton().accessibleName().toStdString(), "Anhalten");
    // qWaitFor runs the event loop, which the playing needs to move on, and returns as soon as the
    // cadence has ended. The 10 seconds are an upper limit for a cadence that never ends.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->cadencePlaying(); }, 10000));
    std::vector<std::vector<int>> expected;
    // The expected notes are built from the window's own cadence, bass before right hand, so this
    // compares what is played with what is laid out. The layout itself is checked by other tests
    // through fixed note numbers.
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
    // The last chord stays shown after the end, and the button turns from stopping back to
    // playing.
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
    // The window was first shown with sound on. Hiding it and showing it again lets it take up the
    // changed setting, on which the replay button's state depends.
    window->hide();
    ASSERT_TRUE(test::showActive(*window));
    test::click(window->chordButton(4));
    // Without sound the choice still takes effect in the display; just the playing is left out.
    EXPECT_EQ(shown(), "V D G: g, h, d");
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(window->playButton().isEnabled());
    soundOn = true;
    window->hide();
    ASSERT_TRUE(test::showActive(*window));
    // Replays the chord chosen while the sound was off: g, h, d as 55, 59, 62. The choice has
    // outlasted hiding and showing the window.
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
        // The key's name is only the beginning, since the number of signs follows it, as in
        // "Es-Dur, 3 Be".
        EXPECT_TRUE(button->accessibleName().startsWith(
            QString::fromStdString(keyName(key, NoteLanguage::German))));
        EXPECT_TRUE(window->circle().rect().contains(button->geometry()))
            << keyName(key, NoteLanguage::German);
        // Each button is compared with those placed before it, so every pair is tested once and no
        // button against itself.
        for (const QRect& other : places) {
            EXPECT_FALSE(other.intersects(button->geometry()))
                << keyName(key, NoteLanguage::German);
        }
        places.push_back(button->geometry());
    }
    EXPECT_EQ(window->circle().button(EsDur)->accessibleName().toStdString(), "Es-Dur, 3 Be");
    EXPECT_EQ(window->circle().button(EsDur)->text().toStdString(), "Es  3\u266D");
}

// How often the staff's picture has the colour.
int pixelsOf(QWidget& widget, const QColor& colour) {
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// The staff's signs: the key signature's (of no note) and the chord's, by glyph.
struct StaffSigns {
    int signature = 0;
    std::vector<MusicGlyph> chord;
};

// Separates the two kinds of sign by the note they belong to: a negative note index marks a sign
// of the key signature. Signs from accidentals() belong to the chord and are kept by glyph,
// because it matters whether one is a sharp, a flat or a natural.
StaffSigns signsOf(const StaffLayout& layout) {
    StaffSigns signs;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const bool sign = glyph.glyph == MusicGlyph::AccidentalSharp ||
                          glyph.glyph == MusicGlyph::AccidentalFlat ||
                          glyph.glyph == MusicGlyph::AccidentalNatural;
        if (sign && glyph.note < 0) {
            ++signs.signature;
        }
    }
    for (const PlacedGlyph& glyph : layout.accidentals()) {
        signs.chord.push_back(glyph.glyph);
    }
    return signs;
}

struct StaffRow {
    std::string name;
    Key key;
    ScaleForm form;
    // Counted from 0, as chordButton takes it: 4 is the dominant.
    int degree;
    std::string staffName;
    // Twice the key's own number of signs: Es-Dur with three flats gives 6, D-Dur with two sharps
    // 4, a-Moll 0.
    int signatureSigns; // on both staves
    std::vector<MusicGlyph> chordSigns;
};

class KeysWindowStaff : public KeysWindowTest, public ::testing::WithParamInterface<StaffRow> {};

TEST_P(KeysWindowStaff, ShowsTheChordInTheKeysSignatureAndNamesItsNotes) {
    const StaffRow& row = GetParam();
    clickKey(row.key);
    // Natural is the form a freshly opened window is in, so it needs no click. The other buttons
    // are enabled in minor keys alone, which is why the key must be chosen first.
    if (row.form != ScaleForm::Natural) {
        test::click(window->formButton(row.form));
    }
    test::click(window->chordButton(row.degree));
    StaffView& staff = window->staff();
    EXPECT_EQ(staff.accessibleName().toStdString(), row.staffName);
    const StaffSigns signs = signsOf(staff.layout());
    EXPECT_EQ(signs.signature, row.signatureSigns);
    EXPECT_EQ(signs.chord, row.chordSigns);
    // -1 means no measure. A single chord has no step to stand out, and the pixel count confirms
    // that nothing is painted so.
    EXPECT_EQ(staff.highlightedMeasure(), -1);
    EXPECT_EQ(pixelsOf(staff, staff.palette().highlight().color()), 0) << "nothing highlighted";
}

// A chord gets a sign just where it departs from the signature. The cis in D-Dur's dominant is
// already in the signature and gets none; the fis that melodic a-Moll raises from f gets a sharp.
INSTANTIATE_TEST_SUITE_P(Rows, KeysWindowStaff,
                         ::testing::Values(StaffRow{"EsDurSp",
                                                    EsDur,
                                                    ScaleForm::Natural,
                                                    1,
                                                    "Notensystem: Es-Dur, II Sp Fm: f as c'",
                                                    6,
                                                    {}},
                                           // Harmonic minor raises the seventh: the h of the
                                           // dominant cancels the signature's b.
                                           StaffRow{"CMollHarmonicDominant",
                                                    CMoll,
                                                    ScaleForm::Harmonic,
                                                    4,
                                                    "Notensystem: c-Moll, V D G: g h d'",
                                                    6,
                                                    {MusicGlyph::AccidentalNatural}},
                                           StaffRow{"DDurDominantNeedsNoSign",
                                                    DDur,
                                                    ScaleForm::Natural,
                                                    4,
                                                    "Notensystem: D-Dur, V D A: a cis' e'",
                                                    4,
                                                    {}},
                                           StaffRow{"AMollMelodicSubdominant",
                                                    AMoll,
                                                    ScaleForm::Melodic,
                                                    3,
                                                    "Notensystem: a-Moll, IV S D: d fis a",
                                                    0,
                                                    {MusicGlyph::AccidentalSharp}}),
                         test::RowName{});

TEST_F(KeysWindowTest, ACadenceStepShowsEveryMeasureOnTheStaffWithItsChordHighlighted) {
    clickKey(EsDur);
    test::click(window->cadenceStepButton(2));
    StaffView& staff = window->staff();
    // A cadence is laid out whole, one measure for each chord, whichever step is chosen; the step
    // decides the highlight.
    ASSERT_EQ(staff.measures().size(), 4U);
    // The index counts from 0, the spoken name from 1: measure 2 is "Schritt 3 von 4".
    EXPECT_EQ(staff.highlightedMeasure(), 2);
    EXPECT_EQ(staff.accessibleName().toStdString(),
              "Notensystem: Es-Dur, Schritt 3 von 4, D B: B | f b d'");
    EXPECT_EQ(staff.accessibleDescription().toStdString(),
              "T Es: Es | g b es'; S As: As | as c' es'; D B: B | f b d'; T Es: Es | g b es'");
    // Bass on the F clef's staff, the right hand on the G clef's.
    for (const std::vector<StaffPitch>& measure : staff.measures()) {
        // One bass note and three of the right hand, in this order, so index 0 is the bass and
        // index 3 the top note.
        ASSERT_EQ(measure.size(), 4U);
        EXPECT_EQ(measure[0].staff, Staff::Bass);
        EXPECT_EQ(measure[3].staff, Staff::Treble);
    }
    // Taken from the staff's own palette, so the test holds under any theme whose highlight colour
    // appears nowhere else in the picture.
    const QColor highlight = staff.palette().highlight().color();
    const int highlighted = pixelsOf(staff, highlight);
    EXPECT_GT(highlighted, 0) << "the step's chord in the highlight colour";

    // The next step moves the highlight; a chord button shows its chord alone again.
    test::click(window->cadenceStepButton(3));
    EXPECT_EQ(staff.highlightedMeasure(), 3);
    EXPECT_GT(pixelsOf(staff, highlight), 0);
    test::click(window->chordButton(0));
    // measures() is filled for a cadence alone; empty means the staff has gone back to a single
    // chord.
    EXPECT_TRUE(staff.measures().empty());
    EXPECT_EQ(pixelsOf(staff, highlight), 0);
    EXPECT_EQ(staff.accessibleName().toStdString(), "Notensystem: Es-Dur, I T Es: es g b");
}

TEST_F(KeysWindowTest, TheEnglishSwitchNamesKeysStufenAndControlsTheEnglishWay) {
    std::vector<NoteLanguage> chosen;
    KeysServices services;
    services.player = [this]() -> sound::ChordPlayer* { return &player; };
    services.languageChosen = [&chosen](NoteLanguage language) { chosen.push_back(language); };
    // Replaces the window made by SetUp, because the services are handed over at construction and
    // this test needs one with languageChosen set.
    window = std::make_unique<KeysWindow>(std::move(services));
    ASSERT_TRUE(test::showActive(*window));
    clickKey(EsDur);
    test::click(window->englishBox());
    // One click reports the new language once. The texts below must all have changed without the
    // key being chosen again.
    EXPECT_EQ(chosen, (std::vector<NoteLanguage>{NoteLanguage::English}));
    EXPECT_EQ(window->keyTitle().text().toStdString(), "Eb major");
    EXPECT_EQ(window->scaleLabel().text().toStdString(), "Scale: Eb, F, G, Ab, Bb, C, D");
    EXPECT_EQ(window->signatureLabel().text().toStdString(),
              "Key signature: Bb, Eb, Ab (3 \u266D)");
    EXPECT_EQ(window->chordButton(1).text().toStdString(), "ii  Sp\nFm");
    // English degrees carry the chord's quality: small letters for minor, with a degree sign for
    // diminished. The function signs stay as they are.
    EXPECT_EQ(window->chordButton(6).accessibleName().toStdString(), "vii°, D\u03387, Ddim");
    EXPECT_EQ(window->circle().button(EsDur)->accessibleName().toStdString(), "Eb major, 3 flats");
    EXPECT_EQ(window->circle().button(EsDur)->text().toStdString(), "Eb  3\u266D");
    EXPECT_EQ(window->cadenceStepButton(2).accessibleName().toStdString(), "Step 3: D Bb");
    EXPECT_EQ(window->cadenceButton().accessibleName().toStdString(), "Play cadence");
    // The entries of the boxes are renamed too, while the selected position stays the same.
    EXPECT_EQ(window->lageBox().currentText().toStdString(), "octave on top");
    EXPECT_EQ(window->staff().accessibleName().toStdString(),
              "Notensystem: Eb major, I T Eb: eb g bb");
    test::click(window->cadenceStepButton(0));
    // English Bb is the German B, so the same tonic now reads g bb eb'.
    EXPECT_EQ(shown(), "T Eb: Eb | g bb eb'");

    // A minor key's cadence by its English Stufen, the case by the chord's quality.
    clickKey(CMoll);
    // The third chord is a capital V within small degrees, since a minor key's cadence uses the
    // major dominant.
    EXPECT_EQ(window->cadenceBox().itemText(0).toStdString(),
              "t\u2013s\u2013D\u2013t  (i\u2013iv\u2013V\u2013i)");

    // Set from outside (the settings window), it tells nobody back.
    window->setLanguage(NoteLanguage::German);
    EXPECT_EQ(window->keyTitle().text().toStdString(), "c-Moll");
    EXPECT_FALSE(window->englishBox().isChecked());
    EXPECT_EQ(window->cadenceButton().accessibleName().toStdString(), "Kadenz spielen");
    // Still the one report from the click: setLanguage unticks the box without calling
    // languageChosen, so a change coming from the settings is not sent back to them.
    EXPECT_EQ(chosen.size(), 1U);

    // A window made with English names starts with them.
    KeysServices english;
    english.language = NoteLanguage::English;
    // Never shown and given no player: the names and the ticked box are in place once the
    // constructor has run.
    const KeysWindow second(std::move(english));
    EXPECT_EQ(second.keyTitle().text().toStdString(), "C major");
    EXPECT_TRUE(second.englishBox().isChecked());
}

struct PlayedRow {
    std::string name;
    Key key;
    std::vector<int> notes;
    // The value showPlayedNotes returns: whether the held notes were recognised as a chord.
    bool named;
    std::string shown;
    // One colour for each held note, in the order of notes, doubled tones included.
    std::vector<Rgb> marks;
};

class KeysWindowPlayed : public KeysWindowTest, public ::testing::WithParamInterface<PlayedRow> {};

TEST_P(KeysWindowPlayed, ShowsTheHeldKeysNamedInTheKeyWithoutPlayingThem) {
    const PlayedRow& row = GetParam();
    clickKey(row.key);
    // Called directly with MIDI note numbers, in place of a connected keyboard. It changes the
    // label, the marks and the staff together, so the checks below all follow from this one call.
    EXPECT_EQ(window->showPlayedNotes(row.notes), row.named);
    EXPECT_EQ(shown(), row.shown);
    EXPECT_EQ(window->keyboard().accessibleDescription().toStdString(), row.shown);
    EXPECT_EQ(paintedMarks(), row.marks);
    EXPECT_TRUE(player.played.empty()) << "the keyboard sounds itself";
    // The staff writes the keys as the chord spells them, in the key's signature.
    const std::string_view played = "Gespielt: ";
    std::string staffName = row.shown;
    // The staff's name has the same words without commas: "Gespielt: DD D: d, fis, a" becomes
    // "Gespielt: DD D: d fis a". Deriving it saves a further column in the rows.
    std::erase(staffName, ',');
    EXPECT_EQ(window->staff().accessibleName().toStdString(),
              "Notensystem: " + keyName(row.key, NoteLanguage::German) + ", " + staffName);
    EXPECT_TRUE(row.shown.starts_with(played));
}

// The ninth's colour also marks held notes that form no chord, as they have no root, third or
// fifth to be coloured by.
constexpr Rgb Orange = colourOfRole(ToneRole::Ninth);

// The naming tries the chosen key first: 43, 59, 65, 67 are G, h, f', g', the root, third, seventh
// and root of G7, so it is C-Dur's V7 with the missing fifth d remarked on. D-Dur in C-Dur is
// named as the dominant's dominant, and c-Moll there by its plain name with a note that it is
// foreign to the key.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeysWindowPlayed,
    ::testing::Values(
        PlayedRow{"OwnChordWithBassAndDoubling",
                  EsDur,
                  {41, 65, 68, 72},
                  true,
                  "Gespielt: II Sp Fm: F, f', as', c''",
                  {Red, Red, Blue, Blue}},
        PlayedRow{"DominantSeventhWithoutFifth",
                  CDur,
                  {43, 59, 65, 67},
                  true,
                  "Gespielt: V7 D7 G7 (ohne Quinte): G, h, f', g'",
                  {Red, Blue, Green, Red}},
        PlayedRow{"Doppeldominante",
                  CDur,
                  {50, 54, 57},
                  true,
                  "Gespielt: DD D: d, fis, a",
                  {Red, Blue, Blue}},
        PlayedRow{"ForeignChordByItsName",
                  CDur,
                  {48, 51, 55},
                  true,
                  "Gespielt: Cm (nicht leitereigen in C-Dur): c, es, g",
                  {Red, Blue, Blue}},
        PlayedRow{
            "NoChord", CDur, {60, 61}, false, "Gespielt: kein Akkord: c', cis'", {Orange, Orange}}),
    test::RowName{});

} // namespace
} // namespace klanglupe
