// SPDX-License-Identifier: GPL-3.0-or-later
// The chord dictionary on the real widgets: chosen by clicks, by keys and by a typed name,
// played on a MIDI keyboard, heard through a recording player, and its keyboard read back from
// its pixels.

#include "ui/dictionary/dictionarywindow.h"

#include "chord/chordnames.h"
#include "tests/support/rgbprint.h"
#include "tests/support/rowname.h"
#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dialogs/marklegend.h"
#include "ui/staff/staffview.h"
#include "keyboard/tonecolours.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::RecordingPlayer;

// Drives a real, shown dictionary window through its own widgets and compares the title, note
// names, key marks, staff and recorded playback that result. The fixture builds a fresh window for
// each test, wires its sound to a recorder that can be switched off, and wraps clicks and
// keystrokes in short helpers. Most paths run from a chosen, typed or played chord to the labels
// and the recorder's last entry; a typed chord sounds only after a pause or on Return, so those
// tests wait. The keyboard widget is also tested alone, by its marks and its painted pixels, and
// the layout is measured at two font sizes.
constexpr SpelledNote Es{2, -1};
// A spelled note is the letter's place counted from c, then its accidental: es is {2, -1}, the
// third letter lowered once, and h is {6, 0}.
constexpr SpelledNote C{0, 0};
constexpr SpelledNote H{6, 0};

// Searches the kind table from the front, so the first match wins. The index found serves both as
// a chord's kind and as the row clicked in the kind list.
ChordKindIndex kindWithSymbol(std::string_view symbol) {
    for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
        if (ChordKinds[static_cast<std::size_t>(kind)].symbol == symbol) {
            return kind;
        }
    }
    // Records the failure without ending the test, since a fatal assertion cannot stand in a
    // function that returns a value. The caller goes on with kind 0, so later failures in the same
    // test may only be consequences.
    ADD_FAILURE() << "no kind " << symbol;
    return 0;
}

// The point is rounded to the nearest pixel and counted in the image's own pixels. With an image
// of a higher device pixel ratio the caller has to scale the point first.
Rgb pixelAt(const QImage& image, QPointF point) {
    const QRgb pixel = image.pixel(point.toPoint());
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// Each test gets its own window, shown and active, so that key events reach its widgets. A failed
// assertion in the set-up keeps the test's body from running.
class DictionaryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DictionaryServices services;
        // The flag is read each time the window asks for its player, so a test can turn the sound
        // off after the window exists. A null player stands for no sound.
        services.player = [this]() -> sound::ChordPlayer* { return soundOn ? &player : nullptr; };
        window = std::make_unique<DictionaryWindow>(std::move(services));
        ASSERT_TRUE(test::showActive(*window));
    }

    // A root without a button gives null here. The assertion then leaves only this helper, not the
    // test that called it.
    void clickRoot(SpelledNote root) const {
        QPushButton* button = window->rootButton(root);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void clickKind(ChordKindIndex kind) const {
        QListWidget& list = window->kindList();
        const QRect row = list.visualItemRect(list.item(kind));
        // The row must be scrolled into view before its rectangle is taken for the click: the
        // rectangle is in viewport coordinates, which move with the scrolling, and a click outside
        // the viewport would miss the row.
        list.scrollToItem(list.item(kind));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualItemRect(list.item(kind)).center());
        (void)row;
    }

    // A radio button answers only within its click area, which can be smaller than the widget when
    // the layout stretches it, so the point is worked out from the button and not left at the
    // widget's centre.
    void clickInversion(int inversion) const {
        QRadioButton& button = window->inversionButton(inversion);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, test::pointToClick(button));
    }

    // Replaces the field's text key by key, as a user would, so the window sees each stage on the
    // way: "Es7" passes through the empty field, "E" and "Es" before it is complete.
    void type(const QString& text) const {
        window->nameEdit().setFocus();
        window->nameEdit().selectAll();
        QTest::keyClick(&window->nameEdit(), Qt::Key_Backspace);
        QTest::keyClicks(&window->nameEdit(), text);
    }

    [[nodiscard]] std::string title() const { return window->titleLabel().text().toStdString(); }
    [[nodiscard]] std::string notes() const { return window->notesLabel().text().toStdString(); }

    // The player callback reads this flag and the recorder below through the fixture. Members are
    // destroyed in reverse order, so with the window declared last it goes first and cannot call
    // into a recorder already gone.
    bool soundOn = true;
    RecordingPlayer player;
    std::unique_ptr<DictionaryWindow> window;
};

TEST_F(DictionaryWindowTest, OpensOnCMajorWithTheNameFieldEmptyAndSilent) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Akkordlexikon – KLANGLUPE");
    EXPECT_EQ(title(), chordTitle(DictionaryChord{}, NoteLanguage::German));
    EXPECT_EQ(notes(), "c, e, g");
    EXPECT_TRUE(window->rootButton(C)->isChecked());
    EXPECT_TRUE(window->nameError().text().isEmpty());
    // Sound is on here, so an empty record means the window kept silent by itself and not for want
    // of a player.
    EXPECT_TRUE(player.played.empty()) << "opening the window plays nothing";
}

TEST_F(DictionaryWindowTest, ChosenByClicksShowsNameNotesKeysAndPlaysIt) {
    clickRoot(Es);
    clickKind(kindWithSymbol(""));
    clickInversion(1);
    EXPECT_EQ(title(), "Es-Dur, 1. Umkehrung (Es/G)");
    EXPECT_EQ(notes(), "g, b, es");
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Es/G");
    // Heights count from MIDI note 48: the notes 55, 58 and 63 give 7, 10 and 15. The colour
    // follows the tone's role and not its place, so in this inversion the root's red lies on the
    // highest key.
    const std::vector<DictionaryKeyMark> expected{
        {7, {0, 100, 255}}, {10, {0, 100, 255}}, {15, {255, 0, 0}}};
    EXPECT_EQ(window->keyboard().marks(), expected);
    ASSERT_FALSE(player.played.empty());
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{55, 58, 63}));
    EXPECT_EQ(player.played.back().style, sound::PlayStyle::ArpeggioThenChord);
}

// Five tones allow the inversions 0 to 4, three tones only 0 to 2. Changing from the ninth chord
// to minor therefore pulls inversion 4 down to 2, and the buttons beyond it are disabled.
TEST_F(DictionaryWindowTest, AKindWithFewerTonesTakesItsLastInversion) {
    clickKind(kindWithSymbol("9"));
    clickInversion(4);
    EXPECT_EQ(window->chord().inversion, 4);
    clickKind(kindWithSymbol("m"));
    EXPECT_EQ(window->chord().inversion, 2);
    EXPECT_TRUE(window->inversionButton(2).isChecked());
    EXPECT_FALSE(window->inversionButton(3).isEnabled());
    EXPECT_FALSE(window->inversionButton(4).isEnabled());
}

TEST_F(DictionaryWindowTest, WithSoundOffNothingPlaysAndTheReplayButtonIsGreyed) {
    soundOn = false;
    // Flipping the flag notifies nobody, so the window is shown a second time before its play
    // button is judged.
    window->hide();
    ASSERT_TRUE(test::showActive(*window));
    clickRoot(Es);
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(window->playButton().isEnabled());
}

// F5, a key of the tool's, is tested with the tool's keys.
TEST_F(DictionaryWindowTest, TheButtonPlaysTheShownChordAgain) {
    clickRoot(H);
    // Choosing the root has already played the chord once, so the button's effect is measured as
    // one entry more than this count.
    const std::size_t before = player.played.size();
    QTest::mouseClick(&window->playButton(), Qt::LeftButton);
    ASSERT_EQ(player.played.size(), before + 1);
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{59, 63, 66}));
}

// One row of the typed-name test. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct TypedRow {
    std::string name;
    QString typed;
    // Left empty in a row that has notes, the title is not compared.
    std::string title; // for an error: what stays shown, the last name understood on the way
    std::string notes; // empty: an error
    // GoogleTest finds this by overload when it reports a parameter; without it the row would be
    // printed as raw bytes.
    friend void PrintTo(const TypedRow& row, std::ostream* os) { *os << row.name; }
};

// The spellings matter as much as the pitches: the diminished seventh on b is expected as b, des,
// fes, ases, each tone a third above the last, and not with the simpler names e and g.
const TypedRow TypedRows[] = {
    {"FMinor", "Fm", "f-Moll, Grundakkord (Fm)", "f, as, c"},
    {"FlatSeventh", "Es7", "", "es, g, b, des"},
    {"HalfDiminishedOnFis", "Fism7b5", "", "fis, a, c, e"},
    {"WordsForMinor", "Fis-moll", "", "fis, a, cis"},
    {"DiminishedSeventhSign", "B°7", "", "b, des, fes, ases"},
    {"SlashChord", "C/E", "C-Dur, 1. Umkehrung (C/E)", "e, g, c"},
    {"Sus4OnH", "Hsus4", "", "h, e, fis"},
    {"EnglishRootWithAHint", "F#m", "fis-Moll, Grundakkord (Fism)", "fis, a, cis"},
    {"UnknownRoot", "Xm", "", ""},
    {"UnknownKind", "Cxyz", "", ""},
    {"BassNotInChord", "C/Fis", "", ""},
};

// The window fixture is already a test class, so only the parameter interface is added; deriving
// from TestWithParam as well would bring in a second test base.
class DictionaryTypedNameTest : public DictionaryWindowTest,
                                public ::testing::WithParamInterface<TypedRow> {};

// Rows with notes must show the chord, rows without must show an error and clear the title and the
// marks. Starting from H major makes leftovers visible: no row expects h, dis, fis.
TEST_P(DictionaryTypedNameTest, ShowsTheChordOrSaysWhatIsWrong) {
    const TypedRow& row = GetParam();
    clickRoot(H); // something else shown before
    type(row.typed);
    if (row.notes.empty()) {
        EXPECT_FALSE(window->nameError().text().isEmpty()) << "an error says what is wrong";
        EXPECT_EQ(title(), "") << "no chord is shown for a name not understood";
        EXPECT_TRUE(window->keyboard().marks().empty());
        return;
    }
    // An English sharp in German mode is understood and also earns a question, so notes and hint
    // appear together. The expected hint names Fism literally, so another row with a sharp sign
    // would need its own text here.
    if (row.typed.contains(QLatin1Char('#'))) {
        EXPECT_EQ(window->nameError().text(), row.typed + QStringLiteral(": meinst du Fism?"));
    } else {
        EXPECT_TRUE(window->nameError().text().isEmpty())
            << window->nameError().text().toStdString();
    }
    EXPECT_EQ(notes(), row.notes);
    if (!row.title.empty()) {
        EXPECT_EQ(title(), row.title);
    }
    // Clicking a chord writes its short symbol into the field, but typing must not: "Fis-moll"
    // would otherwise turn into "Fism" under the user's hands.
    EXPECT_EQ(window->nameEdit().text(), row.typed) << "what is typed stays as typed";
}

INSTANTIATE_TEST_SUITE_P(Dictionary, DictionaryTypedNameTest, ::testing::ValuesIn(TypedRows),
                         test::RowName{});

// One edit at a time takes the field from "C/F" through "C/" to "C/G", and the error has to go as
// soon as the bass belongs to the chord.
TEST_F(DictionaryWindowTest, TheErrorFollowsTheTypingLetterByLetter) {
    type(QStringLiteral("C/F"));
    EXPECT_FALSE(window->nameError().text().isEmpty()) << "F is no tone of C";
    QTest::keyClick(&window->nameEdit(), Qt::Key_Backspace);
    QTest::keyClick(&window->nameEdit(), Qt::Key_G);
    EXPECT_TRUE(window->nameError().text().isEmpty());
    EXPECT_EQ(title(), "C-Dur, 2. Umkehrung (C/G)");
    // The three keys remove the bass, the slash and the root, which leaves the field empty.
    QTest::keyClick(&window->nameEdit(), Qt::Key_Backspace);
    QTest::keyClick(&window->nameEdit(), Qt::Key_Backspace);
    QTest::keyClick(&window->nameEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(window->nameError().text().isEmpty()) << "an empty name is no error";
}

TEST_F(DictionaryWindowTest, ATypedChordSoundsOnceWhenTheTypingRests) {
    type(QStringLiteral("Fis-moll"));
    // Holds only while the eight keystrokes take less time than the window's pause before it
    // plays.
    EXPECT_TRUE(player.played.empty()) << "no half-typed chord is played";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !player.played.empty(); }, 3000));
    // A little more time after the first chord, so that a second, unwanted playing would be
    // counted too.
    QTest::qWait(100);
    ASSERT_EQ(player.played.size(), 1U);
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{54, 57, 61}));
    type(QStringLiteral("Es7"));
    QTest::keyClick(&window->nameEdit(), Qt::Key_Return);
    ASSERT_EQ(player.played.size(), 2U) << "Return plays it at once";
    EXPECT_EQ(player.played.back().notes, (std::vector<int>{51, 55, 58, 61}));
    // This wait has to outlast the typing pause. If that pause is made longer than 900 ms, the
    // check that follows can no longer notice a repeated playing.
    QTest::qWait(900);
    EXPECT_EQ(player.played.size(), 2U) << "and not again when the typing rests";
}

TEST_F(DictionaryWindowTest, ANameNotUnderstoodPlaysNothingAgain) {
    type(QStringLiteral("Xm"));
    // The window opened on C major, so this call would sound that chord if it were still held
    // behind the name that was not understood.
    window->playAgain();
    QTest::qWait(900);
    EXPECT_TRUE(player.played.empty());
}

TEST_F(DictionaryWindowTest, ARootWithoutAButtonStillLetsTabReachTheGrid) {
    type(QStringLiteral("Heses"));
    EXPECT_EQ(notes(), "heses, des, fes");
    // None of the root buttons stands for heses, yet one of them has to keep accepting focus by
    // Tab, or the whole group would be skipped; here that is H's.
    EXPECT_EQ(window->rootButton(H)->focusPolicy(), Qt::StrongFocus);
}

TEST_F(DictionaryWindowTest, PlayedKeysAreMarkedAsHeld) {
    // A C7 spread over four octaves: drawn where it is played, one below the keyboard moved up.
    const std::vector<int> spread{36, 64, 79, 82};
    ASSERT_TRUE(window->showPlayedNotes(spread));
    std::vector<int> heights;
    for (const DictionaryKeyMark& mark : window->keyboard().marks()) {
        heights.push_back(mark.height);
    }
    // Counted from MIDI note 48, the notes 64, 79 and 82 give 16, 31 and 34. Note 36 gives -12 and
    // is raised by an octave to 0.
    EXPECT_EQ(heights, (std::vector<int>{0, 16, 31, 34}));
    EXPECT_EQ(title(), "C-Dur mit kleiner Septime, Grundakkord (C7)");
}

TEST_F(DictionaryWindowTest, ChordsAsHandsPlayThemAreNamed) {
    const std::vector<int> shell{48, 64, 70};
    ASSERT_TRUE(window->showPlayedNotes(shell));
    EXPECT_EQ(title(), "C7 (ohne Quinte)");
    EXPECT_EQ(notes(), "c, e, b");
    // From the bass up these are g, f, a, c. The g can be read as the ninth of F, which gives the
    // first name, or as a foreign bass under plain F, which gives the other.
    const std::vector<int> fOverG{43, 65, 69, 72};
    ASSERT_TRUE(window->showPlayedNotes(fOverG));
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Fadd9/G");
    EXPECT_EQ(window->otherNamesLabel().text().toStdString(), "Dieselben Töne heißen auch: F/G");
}

TEST_F(DictionaryWindowTest, HeadingsAndLegendFollowTheEnglishNames) {
    window->setLanguage(NoteLanguage::English);
    const QList<QGroupBox*> boxes = window->findChildren<QGroupBox*>();
    QStringList titles;
    for (const QGroupBox* box : boxes) {
        titles << box->title();
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Root"))) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Chord kind")));
    QStringList legend;
    // The legend's labels are found by their object name, so a label without it would be missing
    // from this list. The joined text also fixes their order.
    for (const QLabel* label : window->findChildren<QLabel*>(QStringLiteral("legendLabel"))) {
        legend << label->text();
    }
    EXPECT_EQ(legend.join(", ").toStdString(),
              "Root, Third and fifth, Seventh, Second, fourth, sixth, ninth");
    window->setLanguage(NoteLanguage::German);
    // Going back to German checks that the labels follow each change of language and not only the
    // first.
    EXPECT_EQ(window->findChildren<QLabel*>(QStringLiteral("legendLabel")).front()->text(),
              QStringLiteral("Grundton"));
}

// Every title of every chord, German and English, fits the title's two lines whole.
TEST_F(DictionaryWindowTest, EveryTitleFitsWhole) {
    const QLabel& label = window->titleLabel();
    // Measures with the label's own font and inner width, and with far more height than needed, so
    // the wrapped text reports the height it would really take.
    const QFontMetrics metrics(label.font());
    int cut = 0;
    std::string example;
    for (const DictionaryChord& chord : everyDictionaryChord()) {
        for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
            const QString title = QString::fromStdString(chordTitle(chord, language));
            const QRect needed = metrics.boundingRect(
                QRect(0, 0, label.contentsRect().width(), 10000), Qt::TextWordWrap, title);
            // The width is checked as well because wrapping breaks only between words: a single
            // word wider than the label would stick out without adding a line.
            if (needed.height() > label.contentsRect().height() ||
                needed.width() > label.contentsRect().width()) {
                // Misfits are counted and one example kept, so a layout that is too narrow gives
                // one message and not one for each title.
                ++cut;
                example = title.toStdString();
            }
        }
    }
    EXPECT_EQ(cut, 0) << "for example " << example;
}

// The same four pitches can be C6 or Am7, and the bass decides: with c lowest C6 comes first, with
// a lowest Am7 does. The remaining readings move to the line of other names.
TEST_F(DictionaryWindowTest, PlayedNotesShowTheLikeliestChordAndTheOtherNames) {
    const std::vector<int> c6{60, 64, 67, 69};
    ASSERT_TRUE(window->showPlayedNotes(c6));
    EXPECT_TRUE(player.played.empty()) << "the keyboard sounds itself: no echo";
    EXPECT_EQ(window->nameEdit().text().toStdString(), "C6");
    EXPECT_EQ(window->otherNamesLabel().text().toStdString(), "Dieselben Töne heißen auch: Am7/C");
    // Spread and doubled, over a: the bass names it.
    const std::vector<int> am7{45, 64, 67, 72, 76};
    ASSERT_TRUE(window->showPlayedNotes(am7));
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Am7");
    EXPECT_EQ(window->otherNamesLabel().text().toStdString(),
              "Dieselben Töne heißen auch: C6/A, C/A");
    // No chord: the answer stays.
    const std::vector<int> cluster{60, 61, 62};
    EXPECT_FALSE(window->showPlayedNotes(cluster));
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Am7");
    // Note 200 lies above MIDI's highest, 127. Reduced to its pitch class it would be gis (200 =
    // 16 * 12 + 8) and complete an augmented triad on c, so the refusal shows that the range
    // itself is checked.
    const std::vector<int> outside{60, 64, 200};
    EXPECT_FALSE(window->showPlayedNotes(outside));
}

TEST_F(DictionaryWindowTest, APlayedDiminishedSeventhNamesItsOtherRoots) {
    // Neighbouring tones lie three semitones apart, so each of the four can be the root. The
    // lowest is taken, hence inversion 0, and the other three names are separated by two commas.
    const std::vector<int> dim7{60, 63, 66, 69};
    ASSERT_TRUE(window->showPlayedNotes(dim7));
    EXPECT_EQ(window->chord().inversion, 0);
    const std::string others = window->otherNamesLabel().text().toStdString();
    EXPECT_EQ(std::count(others.begin(), others.end(), ','), 2) << others; // three more names
}

TEST_F(DictionaryWindowTest, EnglishNamesAreShownAndTypedAndGoBack) {
    clickRoot(Es);
    clickInversion(1);
    QTest::mouseClick(&window->englishBox(), Qt::LeftButton, Qt::NoModifier,
                      test::pointToClick(window->englishBox()));
    EXPECT_EQ(window->language(), NoteLanguage::English);
    EXPECT_EQ(window->rootButton(Es)->text().toStdString(), "Eb");
    EXPECT_EQ(window->rootButton(H)->text().toStdString(), "B");
    EXPECT_EQ(title(), chordTitle({Es, 0, 1}, NoteLanguage::English));
    EXPECT_EQ(notes(), "G, Bb, Eb");
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Eb/G");
    type(QStringLiteral("Bbm7b5"));
    EXPECT_TRUE(window->nameError().text().isEmpty()) << window->nameError().text().toStdString();
    // The letters differ between the languages: English B is German h, and English Bb is German b.
    // The spelled root is independent of both, so it is the value to compare.
    EXPECT_EQ(window->chord().root, (SpelledNote{6, -1})) << "the English Bb is the German b";
    EXPECT_EQ(notes(), "Bb, Db, Fb, Ab");
    window->englishBox().click();
    EXPECT_EQ(window->language(), NoteLanguage::German);
    EXPECT_EQ(window->rootButton(H)->text().toStdString(), "H");
    EXPECT_EQ(notes(), "b, des, fes, as");
    // A change of language rewrites the field in the new names, even though this name was typed
    // and stays untouched while the language is the same.
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Bm7b5");
}

// Tab reaches each part once; the arrows move inside it and choose.
TEST_F(DictionaryWindowTest, WorksFromTheKeyboardAlone) {
    window->kindList().setFocus();
    EXPECT_EQ(test::focusName(), "Akkordart");
    test::typeKey(Qt::Key_Down);
    // The kind chosen here stays in force for the rest of the test, which is why des is later
    // spelled as a minor chord: des, fes, as.
    EXPECT_EQ(window->chord().kind, 1) << "down the list: Moll";
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "C") << "the pressed root";
    test::typeKey(Qt::Key_Right);
    EXPECT_EQ(test::focusName(), "D");
    // Left and right change the letter, down changes the accidental: below D comes Dis and below
    // that Des. Each move also chooses the root, without a press of Space or Return.
    test::typeKey(Qt::Key_Down);
    EXPECT_EQ(test::focusName(), "Dis");
    test::typeKey(Qt::Key_Down);
    EXPECT_EQ(test::focusName(), "Des");
    EXPECT_EQ(window->chord().root, (SpelledNote{1, -1}));
    EXPECT_EQ(notes(), "des, fes, as");
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "Grundakkord");
    test::typeKey(Qt::Key_Right);
    EXPECT_EQ(window->chord().inversion, 1);
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "Akkordname");
    test::typeKey(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(test::focusName(), "Akkordname");
    test::typeKey(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }));
}

TEST_F(DictionaryWindowTest, EveryControlHasAnAccessibleName) {
    for (const std::string& control : test::accessibleControls(*window)) {
        EXPECT_EQ(control.find("<no name>"), std::string::npos) << control;
    }
    EXPECT_FALSE(window->keyboard().accessibleDescription().isEmpty());
    clickRoot(Es);
    // The description names each marked tone with its role in the chord, from the lowest key up.
    EXPECT_EQ(window->keyboard().accessibleDescription().toStdString(),
              "es (Grundton), g (Terz), b (Quinte)");
}

// Every chord of the dictionary in every inversion lies on the keyboard, each key's circle in
// its colour where the keyboard draws it, and every colour is in the legend.
TEST_F(DictionaryWindowTest, EveryChordInEveryInversionFitsTheKeyboardAndTheLegend) {
    // The colours are stored as arrays because a std::set needs an order, which std::array brings
    // with it.
    std::set<std::array<int, 3>> legend;
    for (const ToneColour& entry : ToneColours) {
        legend.insert({entry.colour.red, entry.colour.green, entry.colour.blue});
    }
    // Keeps the loop from recording a playing for each of the many chords.
    soundOn = false;
    int shown = 0;
    for (const SpelledNote root : DictionaryRoots) {
        for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
            for (int inversion = 0; inversion < ChordKinds[std::size_t(kind)].toneCount();
                 ++inversion) {
                const DictionaryChord chord{root, kind, inversion};
                ASSERT_TRUE(window->showChord(chord));
                const SpelledChord spelled = spellChord(chord);
                // The keyboard silently drops marks beyond its ends, so a chord that does not fit
                // shows up as fewer marks than it has tones.
                ASSERT_EQ(window->keyboard().marks().size(), std::size_t(spelled.count))
                    << chordSymbol(chord, NoteLanguage::German) << " lies off the keyboard";
                for (const DictionaryKeyMark& mark : window->keyboard().marks()) {
                    EXPECT_TRUE(
                        legend.count({mark.colour.red, mark.colour.green, mark.colour.blue}) == 1);
                }
                ++shown;
            }
        }
    }
    // Guards against loops that have become empty or short and would pass without testing much.
    // The bound is 1197; chords of four and five tones add inversions beyond three, so the count
    // must exceed it.
    EXPECT_GT(shown, 21 * 19 * 3);
    // The widest: a ninth chord on H with its ninth in the bass, drawn in its colours.
    const DictionaryChord widest{H, kindWithSymbol("9"), 0};
    ASSERT_TRUE(window->showChord(widest));
    const QImage image = window->keyboard().grab().toImage();
    for (const DictionaryKeyMark& mark : window->keyboard().marks()) {
        EXPECT_EQ(pixelAt(image, window->keyboard().markCentre(mark.height)), mark.colour)
            << "key " << mark.height;
    }
}

TEST(DictionaryKeyboard, StaysSharpAtTwiceTheDevicePixels) {
    DictionaryKeyboard keyboard;
    keyboard.resize(keyboard.sizeHint());
    keyboard.setMarks({{0, {255, 0, 0}}, {25, {0, 255, 0}}, {1, {0, 100, 255}}});
    // The image has twice the widget's size in pixels, and the ratio set on it makes the widget
    // paint in its usual coordinates on the finer grid. The magenta ground would show wherever
    // nothing is painted.
    QImage image(keyboard.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::magenta);
    keyboard.render(&image);
    for (const DictionaryKeyMark& mark : keyboard.marks()) {
        // Mark centres are in widget coordinates, so they are doubled to reach the image's pixels.
        const QPointF centre = keyboard.markCentre(mark.height) * 2;
        EXPECT_EQ(pixelAt(image, centre), mark.colour) << mark.height;
    }
    // Each line between two white keys is one device pixel of dark grey between two keys'
    // plain fills: no picture scaled up, no line smeared over two pixels.
    const int y = image.height() - 6;
    // Accepts both fills of the white keys, plain white and the light blue of the c keys (204,
    // 255, 255), since they differ only in red. Line grey and magenta both fail it.
    const auto isFill = [](QRgb pixel) { return qGreen(pixel) == 255 && qBlue(pixel) == 255; };
    int lines = 0;
    for (int x = 2; x + 2 < image.width(); ++x) { // the outline's two ends left out
        if (qRed(image.pixel(x, y)) == 88) {
            // A line two pixels wide fails here, because each of its pixels has a grey neighbour
            // in place of a fill.
            EXPECT_TRUE(isFill(image.pixel(x - 1, y)) && isFill(image.pixel(x + 1, y))) << x;
            ++lines;
        }
    }
    // Lines are counted between keys only, one fewer than there are white keys.
    EXPECT_EQ(lines, DictionaryKeyboard::WhiteKeyCount - 1);
}

// A new chord repaints only where circles go or come: each old circle is gone from the screen.
TEST(DictionaryKeyboard, ANewChordLeavesNoCircleOfTheOldOne) {
    DictionaryKeyboard keyboard;
    keyboard.resize(keyboard.sizeHint());
    ASSERT_TRUE(test::showActive(keyboard));
    const std::vector<DictionaryKeyMark> cMajor{
        {0, {255, 0, 0}}, {4, {0, 100, 255}}, {7, {0, 100, 255}}};
    const std::vector<DictionaryKeyMark> dMajor{
        {2, {255, 0, 0}}, {6, {0, 100, 255}}, {9, {0, 100, 255}}};
    keyboard.setMarks(cMajor);
    // The first chord has to be painted before the second is set. Otherwise the two repaints could
    // merge, the old circles would never be drawn, and the test could not find one left behind.
    QCoreApplication::processEvents();
    keyboard.setMarks(dMajor);
    QCoreApplication::processEvents();
    // What the screen shows: the backing store as the paints left it.
    const QImage shown =
        keyboard.window()->windowHandle()->screen()->grabWindow(keyboard.winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    for (const DictionaryKeyMark& old : cMajor) {
        // The two chords share no key, so each old one must be back to its bare fill. Key 0 is a c
        // with the light blue tint; keys 4 and 7 are white.
        const Rgb fill = old.height % 12 == 0 ? Rgb{204, 255, 255} : Rgb{255, 255, 255};
        EXPECT_EQ(pixelAt(shown, keyboard.markCentre(old.height)), fill) << "key " << old.height;
    }
    for (const DictionaryKeyMark& mark : dMajor) {
        EXPECT_EQ(pixelAt(shown, keyboard.markCentre(mark.height)), mark.colour)
            << "key " << mark.height;
    }
}

TEST(DictionaryKeyboard, LeavesOutMarksOffTheKeyboard) {
    DictionaryKeyboard keyboard;
    // One mark just below the first key, one on it and one just past the last: marks outside are
    // dropped, not moved to the nearest key.
    keyboard.setMarks({{-1, {}}, {0, {}}, {DictionaryKeyboard::KeyCount, {}}});
    EXPECT_EQ(keyboard.marks().size(), 1U);
}

// A name far longer than any of the dictionary, typed and pasted: the field takes a bounded
// part of it, the error line wraps within the window, and the window keeps its size.
TEST_F(DictionaryWindowTest, ANameOfAPageNeitherWidensTheWindowNorIsTakenWhole) {
    qsizetype longest = 0;
    for (const SpelledNote root : DictionaryRoots) {
        for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
            for (int inversion = 0; inversion < ChordKinds[std::size_t(kind)].toneCount();
                 ++inversion) {
                for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
                    longest = std::max(longest, QString::fromStdString(
                                                    chordSymbol({root, kind, inversion}, language))
                                                    .size());
                }
            }
        }
    }
    // The limit has to stay at or below the 300 characters typed further down, since the field is
    // expected to be filled exactly to it.
    const int limit = window->nameEdit().maxLength();
    EXPECT_GE(limit, 2 * longest) << "every name of the dictionary fits, with room";
    const QSize before = window->size();
    const auto staysInside = [&](const char* how) {
        // Lets pending layout work finish first; a window about to grow would otherwise still
        // report its old size.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->nameEdit().text().size(), limit) << how;
        EXPECT_FALSE(window->nameError().text().isEmpty()) << how;
        EXPECT_EQ(window->size(), before) << how;
        EXPECT_LE(window->minimumSizeHint().width(), 1024) << how;
        EXPECT_LE(window->frameGeometry().width(), 1024) << how;
        const QRect error(window->nameError().mapTo(window.get(), QPoint(0, 0)),
                          window->nameError().size());
        EXPECT_TRUE(window->rect().contains(error)) << how;
    };
    type(QString(300, QLatin1Char('x')));
    staysInside("300 typed");
    QGuiApplication::clipboard()->setText(QString(100 * 1024, QLatin1Char('y')));
    // The field is full at this point, so without a selection to replace, the paste would find no
    // room and the y's would never arrive.
    window->nameEdit().selectAll();
    QTest::keyClick(&window->nameEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(window->nameEdit().text().startsWith(QLatin1Char('y'))) << "pasted";
    staysInside("100 KB pasted");
}

TEST_F(DictionaryWindowTest, FitsA1024By768ScreenAndGrowsTheKeyboard) {
    const QSize frame = window->frameGeometry().size();
    EXPECT_LE(frame.width(), 1024);
    EXPECT_LE(frame.height(), 768 - 40) << "room for a panel";
    EXPECT_LE(window->minimumSizeHint().width(), 1024);
    const int before = window->keyboard().width();
    window->resize(window->width() + 200, window->height());
    QCoreApplication::processEvents();
    EXPECT_GT(window->keyboard().width(), before);
}

// The staff beside the keyboard writes what the window shows: the chosen chord in close
// position from c', the keys held on a MIDI keyboard as they are held.
TEST_F(DictionaryWindowTest, TheStaffWritesTheChosenChordAndTheKeysHeld) {
    soundOn = false;
    const auto staffName = [this] { return window->staff().accessibleName().toStdString(); };
    // The staff starts at c', an octave above the c at which the chord is played.
    EXPECT_EQ(staffName(), "Notensystem: c', e', g'");
    clickRoot(Es);
    EXPECT_EQ(staffName(), "Notensystem: es', g', b'");
    clickInversion(1);
    EXPECT_EQ(staffName(), "Notensystem: g', b', es''");
    type(QStringLiteral("Ges"));
    EXPECT_EQ(staffName(), "Notensystem: ges', b', des''") << "ges needs b, not ais";
    // Es-Dur spread over both hands: in its octaves, spelled by the chord.
    const std::vector<int> spread{39, 55, 58, 63, 67};
    // In octaves these are Es (39), g (55), b (58), es' (63) and g' (67), kept as held and not
    // drawn together into close position.
    ASSERT_TRUE(window->showPlayedNotes(spread));
    EXPECT_EQ(staffName(), "Notensystem: Es, g, b, es', g'");
    // Keys that form no chord: the keys' everyday names, the answer left standing.
    const std::vector<int> cluster{62, 60, 61, 61};
    EXPECT_FALSE(window->showPlayedNotes(cluster));
    // The keys arrive as 62, 60, 61, 61; the staff lists them from low to high and each only once.
    EXPECT_EQ(staffName(), "Notensystem: c', cis', d'");
    EXPECT_EQ(window->nameEdit().text().toStdString(), "Es");
    // Another language shows the chosen chord anew, in its names.
    window->setLanguage(NoteLanguage::English);
    EXPECT_EQ(staffName(), "Notensystem: eb', g', bb'");
}

// The parameter is the factor applied to the desktop's font size.
class DictionaryFitTest : public ::testing::TestWithParam<double> {};

// The staff stands beside the keyboard with at least the least room it asks for: at the desktop's
// font in a window that fits a screen of 1024 x 768 with a panel, at one and a half times that
// font at least as large, where the other rows' width leaves room to spare.
TEST_P(DictionaryFitTest, TheStaffHasItsRoomBesideTheKeyboardAndTakesNoneOfTheScreen) {
    DictionaryWindow window{DictionaryServices{}};
    QFont font = window.font();
    // The size comes from the font info because a font set in pixels reports no point size of its
    // own (-1), which could not be scaled.
    font.setPointSizeF(QFontInfo(font).pointSizeF() * GetParam());
    window.setFont(font);
    ASSERT_TRUE(test::showActive(window));
    StaffView& staff = window.staff();
    // What the window's scroll area holds: all of it in view at the desktop's font.
    const auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QWidget& content = *area->widget();
    if (GetParam() == 1.0) {
        EXPECT_LE(window.frameGeometry().width(), 1024);
        EXPECT_LE(window.frameGeometry().height(), 768 - 40) << "room for a panel";
    } else {
        // The content's least size is taken with the staff and again without it. Equal sizes show
        // that other rows set the minimum; events are processed after each change so the layout is
        // worked out anew.
        const QSize withStaff = content.minimumSizeHint();
        staff.hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(content.minimumSizeHint(), withStaff) << "the staff widens nothing";
        staff.show();
        QCoreApplication::processEvents();
        // A staff view made on the spot, outside the window and its enlarged font, gives the
        // measure to compare with.
        EXPECT_GE(staff.drawnStaffSpace(), StaffView().drawnStaffSpace());
    }
    EXPECT_GE(staff.width(), staff.minimumSizeHint().width());
    EXPECT_GE(staff.height(), staff.minimumSizeHint().height());
    // Both rectangles are mapped into the content widget, so that they can be compared even where
    // the widgets have different parents.
    const QRect staffArea(staff.mapTo(&content, QPoint()), staff.size());
    const QRect keyboardArea(window.keyboard().mapTo(&content, QPoint()), window.keyboard().size());
    EXPECT_TRUE(content.rect().contains(staffArea));
    if (GetParam() == 1.0) {
        EXPECT_TRUE(area->viewport()->rect().contains(content.rect())) << "nothing to scroll";
    }
    EXPECT_FALSE(staffArea.intersects(keyboardArea));
    EXPECT_EQ(staffArea.top(), keyboardArea.top()) << "beside the keyboard";
}

INSTANTIATE_TEST_SUITE_P(Fonts, DictionaryFitTest, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& row) {
                             // Test names cannot contain a decimal point, so the factors are named
                             // in words; both are exact in binary, which makes the comparison
                             // reliable. A third factor would need a name of its own, as
                             // duplicates are refused.
                             return row.param == 1.0 ? std::string("DesktopFont")
                                                     : std::string("HalfAgainAsLarge");
                         });

} // namespace
} // namespace klanglupe
