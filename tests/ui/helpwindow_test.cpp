// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/helpwindow.h"

#include "tests/ui/featuretestsupport.h"
#include "keyboard/tonecolours.h"
#include "ui/options/commandline.h"
#include "ui/options/toolkeys.h"

#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <utility>
#include <vector>

namespace klanglupe {
namespace {

// Joins just the first two columns, so a third, English column never shows in the result. A cell
// without an item becomes "<empty>", which keeps it apart from an item whose text is blank.
std::vector<std::string> rowsOf(const QTableWidget& table) {
    std::vector<std::string> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QTableWidgetItem* first = table.item(row, 0);
        const QTableWidgetItem* second = table.item(row, 1);
        rows.push_back((first != nullptr ? first->text().toStdString() : "<empty>") + " | " +
                       (second != nullptr ? second->text().toStdString() : "<empty>"));
    }
    return rows;
}

// QTableWidget hands back null for a cell that was never given an item, so the check comes before
// the text is read. The text comes out as UTF-8, so the sizes compared below count bytes: "für"
// has 4.
std::string cell(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text().toStdString() : "<empty>";
}

// The row whose first cell is shown, or -1.
int rowOf(const QTableWidget& table, const std::string& shown) {
    // The whole cell must match, with case and spaces: "h" finds the row "h" and passes over "h /
    // b". If two rows start with the same text, the upper one wins.
    for (int row = 0; row < table.rowCount(); ++row) {
        if (cell(table, row, 0) == shown) {
            return row;
        }
    }
    // Callers check for -1 before they use the row, since some go on to dereference the item in
    // it.
    return -1;
}

TEST(HelpWindow, ListsTheToolsKeysInTheirGermanWords) {
    // The window is never shown here: its tables are filled by the time the constructor returns.
    const HelpWindow help;
    EXPECT_EQ(help.windowTitle().toStdString(), "Hilfe – KLANGLUPE");
    // The vectors are compared whole, so an added, missing or moved key fails the test as much as
    // a changed word.
    EXPECT_EQ(rowsOf(help.keyTable()),
              (std::vector<std::string>{
                  "F1 | Hilfe: dieses Fenster", "F5 | Akkord noch einmal hören", "F6 | Ton an/aus",
                  "F7 | Üben (eigenes Fenster)", "F8 | Einstellungen",
                  "F9 | Akkordlexikon (eigenes Fenster)", "F10 | Tonarten (eigenes Fenster)",
                  "F11 | Tonarten üben (eigenes Fenster)"}));
}

// The two texts are matched differently: shown must equal the first cell exactly, while english
// need only occur somewhere in the third.
struct TermRow {
    const char* shown;   // the first cell
    const char* english; // what the English cell says, in part
};

// Every word and sign of the windows, with what its English cell must say.
const TermRow ExplainedTerms[] = {
    {"c d e f g a h", "C D E F G A B"},
    {"h", "the English B"},
    {"b", "the English B flat"},
    {"…is (cis, dis, eis, fis, gis, ais, his)", "sharp"},
    {"…es, …s (ces, des, es, fes, ges, as)", "flat"},
    {"…isis, …eses (fisis, heses)", "double flat"},
    {"h / b", "B keys"},
    {"Ais/Bb", "B flat"},
    {"ais, d, g (Hauptfenster)", "sharp"},
    {"g, b, d (Akkordlexikon)", "music theory"},
    {"Dur", "major"},
    {"Moll", "minor"},
    {"Sept", "seventh chord"},
    {"7", "minor seventh"},
    {"maj7", "major seventh"},
    {"Grundakkord", "root position"},
    {"1.Umkehrung, 1. Umkehrung", "first inversion"},
    {"2.Umkehrung, 2. Umkehrung", "second inversion"},
    {"3.Umkehrung, 3. Umkehrung", "third inversion"},
    {"4. Umkehrung", "fourth inversion"},
    {"Es/G", "slash chord"},
    {"Grundton", "root"},
    {"Septieme", "seventh"},
    {"Septime", "seventh"},
    {"None", "ninth"},
    {"rot", "root"},
    {"blau", "third and fifth"},
    {"grün", "seventh"},
    {"orange", "ninth"},
    {"hellblaue Tasten", "C keys"},
    {"MIDI-Keyboard", "played"},
    {"Englische Namen", "English note and chord names"},
    {"I, II … VII (Stufe)", "degree"},
    {"T, S, D; t, s, d (Funktion)", "tonic, subdominant, dominant"},
    {"Sp, Dp, Tp; tP, sP, dP (Parallele)", "relative chord"},
    {"Dp/Tg, sP/tG", "books differ"},
    {"D\u03387, D\u03389", "shortened dominant seventh"},
    {"s6", "added sixth"},
    {"(D) zur Sp", "secondary dominant"},
    {"Terzlage, Quintlage, Oktavlage", "position"},
    {"Stimmführung (Kadenz)", "common tone stays in its voice"},
};

// The check runs one way, from the list to the table: each listed term needs its row, but a row
// that is in the table alone fails nothing here. A new term has to be added to ExplainedTerms to
// be covered.
TEST(HelpWindow, ExplainsEveryWordColourAndSignInGermanAndInEnglish) {
    const HelpWindow help;
    const QTableWidget& terms = help.termTable();
    ASSERT_EQ(terms.columnCount(), 3);
    for (const TermRow& term : ExplainedTerms) {
        const int row = rowOf(terms, term.shown);
        // An assertion and not an expectation, as the row is used as an index right below; the
        // first term not found therefore ends the whole test.
        ASSERT_GE(row, 0) << term.shown;
        EXPECT_NE(cell(terms, row, 2).find(term.english), std::string::npos)
            << term.shown << ": " << cell(terms, row, 2);
        EXPECT_GT(cell(terms, row, 1).size(), 3U) << term.shown << " has no German words";
    }
}

// A cell in the wrong language shows by its small words.
TEST(HelpWindow, EachColumnHoldsOneLanguage) {
    const HelpWindow help;
    // The spaces around a word keep it from matching inside a longer one: " of " is not found in
    // "often". "The " has no space in front and a capital, for the start of a sentence. The
    // comparison minds case throughout.
    const std::vector<std::string> english{" the ", " of ", " and ", " with ", "The "};
    const std::vector<std::string> german{" der ", " die ", " das ", " und ", " mit ", " ist "};
    for (const QTableWidget* table :
         {&help.keyTable(), &help.termTable(), &help.kindTable(), &help.staffTable(),
          &help.practiceTable(), &help.optionTable()}) {
        for (int row = 0; row < table->rowCount(); ++row) {
            // Padding lets a word at either end of the cell match too: "die Taste" becomes " die
            // Taste ", which holds " die ". All six tables must keep German in column 1 and
            // English in column 2 for this loop to compare the right cells.
            const std::string inGerman = " " + cell(*table, row, 1) + " ";
            const std::string inEnglish = " " + cell(*table, row, 2) + " ";
            for (const std::string& word : english) {
                EXPECT_EQ(inGerman.find(word), std::string::npos) << inGerman;
            }
            for (const std::string& word : german) {
                EXPECT_EQ(inEnglish.find(word), std::string::npos) << inEnglish;
            }
        }
    }
}

// The colours' rows name the tones by the roles' one set of names.
TEST(HelpWindow, TheColoursRowsNameTheirTones) {
    const HelpWindow help;
    const QTableWidget& terms = help.termTable();
    // These texts are compared in full, where ExplainedTerms asks only for a part of the English
    // cell. A change to the wording of a tone therefore has to be made here as well.
    const std::vector<std::array<std::string, 3>> rows = {
        {"rot", "Markierung: Grundton", "mark: root"},
        {"blau", "Markierung: Terz und Quinte", "mark: third and fifth"},
        {"grün", "Markierung: Septime", "mark: seventh"},
        {"orange", "Markierung: Sekunde, Quarte, Sexte, None",
         "mark: second, fourth, sixth, ninth"},
    };
    for (const auto& [name, german, english] : rows) {
        const int row = rowOf(terms, name);
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(cell(terms, row, 1), german);
        EXPECT_EQ(cell(terms, row, 2), english);
    }
}

TEST(HelpWindow, TheColoursRowsShowTheirMarks) {
    const HelpWindow help;
    const QTableWidget& terms = help.termTable();
    for (const ToneColour& colour : ToneColours) {
        const int row = rowOf(terms, colour.name);
        ASSERT_GE(row, 0) << colour.name;
        // The item can't be null here: rowOf found the row by the text of this very cell, and a
        // missing item would have read "<empty>".
        const QImage icon = terms.item(row, 0)->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(icon.isNull()) << colour.name;
        // The middle is taken from the image's own size, not from the 16 asked for, because a
        // pixmap can have more pixels on a screen with a higher pixel ratio. At 16 by 16 it is
        // pixel 8, 8.
        const QColor centre = icon.pixelColor(icon.width() / 2, icon.height() / 2);
        // The match is exact, so the mark must cover the centre with its plain colour; a blended
        // edge or a hole there would fail.
        EXPECT_EQ((Rgb{centre.red(), centre.green(), centre.blue()}), colour.colour) << colour.name;
    }
}

TEST(HelpWindow, ListsEveryKindOfTheDictionary) {
    const HelpWindow help;
    const QTableWidget& kinds = help.kindTable();
    // Equal counts are needed before the loop, which uses the table's row number as the index into
    // ChordKinds.
    ASSERT_EQ(kinds.rowCount(), ChordKindCount);
    for (int row = 0; row < kinds.rowCount(); ++row) {
        // Row n of the table must show kind n, so the page keeps the order of ChordKinds.
        const ChordKind& kind = ChordKinds[static_cast<std::size_t>(row)];
        EXPECT_EQ(cell(kinds, row, 1), kind.germanName);
        EXPECT_EQ(cell(kinds, row, 2), kind.englishName);
        // A kind without a symbol has a worded first cell instead, so there is no symbol to
        // compare it with; the one in row 0 is checked after the loop.
        if (!kind.symbol.empty()) {
            EXPECT_EQ(cell(kinds, row, 0), kind.symbol);
        }
    }
    EXPECT_EQ(cell(kinds, 0, 0), "(keins)") << "Dur has no sign";
}

// The staff's page: what each sign of the dictionary's staff says, in both languages.
TEST(HelpWindow, ExplainsHowToReadTheStaff) {
    const HelpWindow help;
    const QTableWidget& staff = help.staffTable();
    ASSERT_EQ(staff.columnCount(), 3);
    const std::pair<const char*, const char*> signs[] = {
        {"Violinschlüssel (oben)", "G clef"},
        {"Bassschlüssel (unten)", "F clef"},
        {"Akkolade", "brace"},
        {"Hilfslinien", "ledger lines"},
        {"c'", "middle C"},
        {"Notenkopf daneben", "second"},
        {"♯ ♭ ♮, Doppelkreuz, Doppel-b", "double flat"},
        {"Vorzeichen", "key signature"},
        {"es', g', b'", "screen reader"}};
    // The signs may stand in any order on the page, as each is looked up by its first cell.
    for (const auto& [shown, english] : signs) {
        const int row = rowOf(staff, shown);
        ASSERT_GE(row, 0) << shown;
        EXPECT_NE(cell(staff, row, 2).find(english), std::string::npos) << cell(staff, row, 2);
        EXPECT_GT(cell(staff, row, 1).size(), 20U) << shown << " has no German words";
    }
}

// Every page has its English column, filled on every row.
TEST(HelpWindow, EveryPageHasAnEnglishColumn) {
    const HelpWindow help;
    for (int page = 0; page < help.pages().count(); ++page) {
        // The cast gives null for a page that is not a table, so a page of another sort added to
        // the window stops the test here.
        const auto* table = qobject_cast<const QTableWidget*>(help.pages().widget(page));
        ASSERT_NE(table, nullptr);
        // Adds the page's name to each failure in this turn of the loop, since the messages below
        // name only a row or nothing.
        SCOPED_TRACE(table->accessibleName().toStdString());
        int english = -1;
        for (int column = 0; column < table->columnCount(); ++column) {
            // The column is found by its heading and not by number, so a page may place it
            // elsewhere and still pass this test.
            if (table->horizontalHeaderItem(column)->text() == QStringLiteral("English")) {
                english = column;
            }
        }
        ASSERT_GE(english, 0) << "no English column";
        for (int row = 0; row < table->rowCount(); ++row) {
            EXPECT_GT(cell(*table, row, english).size(), 3U) << cell(*table, row, 0);
        }
    }
}

// The practice windows' page: the chords' ways of asking, its marks and buttons, the repetition and
// when a played answer is judged, in both languages.
TEST(HelpWindow, ExplainsThePracticeWindow) {
    const HelpWindow help;
    const QTableWidget& practice = help.practiceTable();
    const std::pair<const char*, const char*> rows[] = {
        {"Sehen", "grey"},
        {"Hören", "plays the chord"},
        {"Beides", "both"},
        {"Spielen", "MIDI keyboard"},
        {"graue Markierungen", "give away"},
        {"Ringe", "your answer"},
        {"Aufgeben", "missed"},
        {"Vor dem Akkord", "reference note"},
        {"Akkord: gebrochen, zusammen", "inversion away"},
        {"Wiederholung (Karten)", "spaced repetition"},
        {"Haltepedal, still halten", "sustain pedal"},
        // The key practice's rows follow on the same page.
        {"Tonarten üben (F11)", "interleaved"},
        {"Kadenz spielen", "common tones held"},
    };
    // Only the listed rows are looked up, by exact first cell; the English text is searched for a
    // telling phrase, so the rest of the sentence can be reworded freely.
    for (const auto& [shown, english] : rows) {
        const int row = rowOf(practice, shown);
        ASSERT_GE(row, 0) << shown;
        EXPECT_NE(cell(practice, row, 2).find(english), std::string::npos)
            << cell(practice, row, 2);
        EXPECT_GT(cell(practice, row, 1).size(), 10U) << shown << " has no German words";
    }
}

TEST(HelpWindow, ExplainsEveryOptionOfTheCommandLineInBothLanguages) {
    const HelpWindow help;
    const QTableWidget& options = help.optionTable();
    const std::vector<OptionUsage> usages = optionUsages();
    // One row for each option, in the order of optionUsages(); the loop relies on both when it
    // indexes usages by row.
    ASSERT_EQ(options.rowCount(), static_cast<int>(usages.size()));
    for (int row = 0; row < options.rowCount(); ++row) {
        const OptionUsage& usage = usages[static_cast<std::size_t>(row)];
        EXPECT_EQ(cell(options, row, 0), usage.names);
        EXPECT_FALSE(cell(options, row, 1).empty()) << usage.names << " has no German text";
        // The English cell must equal the command line's own description word for word, so the two
        // can't drift apart.
        EXPECT_EQ(cell(options, row, 2), usage.description);
    }
}

TEST(HelpWindow, EveryControlHasAnAccessibleName) {
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    // On a fresh window just the key page's table and the close button are expected; the tables on
    // the other tabs don't belong in the list until their page is open.
    EXPECT_EQ(test::accessibleControls(help),
              (std::vector<std::string>{"table Tasten", "button Schließen"}));
    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&help);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Hilfe – KLANGLUPE");
}

TEST(HelpWindow, TheKeyboardReachesEveryPageAndTheCellsAreNotEdited) {
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    EXPECT_EQ(test::focusName(), "Tasten");
    const std::vector<std::string> before = rowsOf(help.keyTable());
    // Down only moves the current cell, F2 is Qt's usual key for editing a cell, and a letter
    // would start an edit in a table that opens on any key. The rows are compared afterwards to
    // show that no text changed.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_F2, Qt::Key_X}) {
        test::typeKey(key);
    }
    EXPECT_EQ(rowsOf(help.keyTable()), before);
    EXPECT_EQ(test::focusName(), "Tasten");
    // Tab has to leave the table at once; a QTableWidget by default uses it to step from cell to
    // cell, which would hold a keyboard user inside.
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "Schließen");
    // The letters are the mnemonics of the tabs, pressed with Alt. The key table comes last
    // because its page is open at the start: this way each press has to change the page.
    const std::pair<Qt::Key, QTableWidget*> pages[] = {
        {Qt::Key_B, &help.termTable()},   {Qt::Key_A, &help.kindTable()},
        {Qt::Key_N, &help.staffTable()},  {Qt::Key_7, &help.practiceTable()},
        {Qt::Key_E, &help.optionTable()}, {Qt::Key_T, &help.keyTable()}};
    for (const auto& [key, table] : pages) {
        test::typeKey(key, Qt::AltModifier);
        EXPECT_EQ(help.pages().currentWidget(), table) << table->accessibleName().toStdString();
        EXPECT_TRUE(table->isVisible());
    }
}

// PrintTo is a friend so that googletest finds it through the argument's type and names the row in
// a failure instead of dumping its bytes.
struct CloseRow {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    friend void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }
};

class HelpWindowCloseTest : public ::testing::TestWithParam<CloseRow> {};

TEST_P(HelpWindowCloseTest, ClosesByKey) {
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    // Alt+S has to belong to the close button alone. If a tab used S too, Qt would treat the
    // shortcut as ambiguous and not click the button.
    test::typeKey(GetParam().key, GetParam().modifiers);
    // A button's mnemonic clicks it once its pressed look has been shown.
    EXPECT_TRUE(QTest::qWaitFor([&help] { return !help.isVisible(); }));
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(HelpWindow, HelpWindowCloseTest,
                         ::testing::Values(CloseRow{"Escape", Qt::Key_Escape, Qt::NoModifier},
                                           CloseRow{"CloseMnemonic", Qt::Key_S, Qt::AltModifier}),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe
