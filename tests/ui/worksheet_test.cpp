// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet's dialog on the real widgets: the chords it collects from the dictionary, and
// the PDF it writes, read back by the outside programs users have (poppler's pdfinfo, pdftotext
// and pdftoppm); a folder or a disk that refuses the file gets a message and no file.

#include "ui/worksheet/worksheetdialog.h"

#include "chord/chordnames.h"
#include "notation/worksheet.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/refusingfolder.h"
#include "tests/support/rowname.h"
#include "tests/widgetsupport/savedialoganswer.h"
#include "ui/worksheet/worksheetpainting.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace klanglupe {
namespace {

// Runs an outside program and gives its standard output; empty when it failed.
QString outputOf(const QString& program, const QStringList& arguments) {
    // Waits at most 30 seconds. A program that cannot be started, runs too long or ends with a
    // code other than 0 gives an empty string. So does one that prints nothing, so callers that
    // need text must check for it.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// True only when all three programs are found, because the PDF test runs each of them.
bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

class Worksheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        // The source's two functions read the fixture's members at the time they are called. A
        // test therefore changes the chord on show by assigning to shown before it clicks.
        dialog = std::make_unique<WorksheetDialog>(
            WorksheetSource{[this] { return shown; }, [this] { return language; }});
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // "Als PDF speichern …" clicked, the file dialog answered with path; the message box's
    // text, empty when none came.
    std::string saveAs(const QString& path) {
        // The call returns only after the dialogs are closed, since a timer inside the helper
        // answers them while the click is still being handled.
        const test::SaveAnswer seen = test::answerSaveDialog(dialog->pdfButton(), path);
        // These are EXPECTs because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(seen.dialogSeen);
        EXPECT_TRUE(seen.offered.endsWith(QStringLiteral("/Arbeitsblatt.pdf")));
        return seen.message;
    }

    QTemporaryDir temporary;
    // A first inversion, so it differs from the root position of the same chord; the counts in the
    // tests rest on that. The chord and the language stand before the dialog, which reads them
    // through its source, and so outlive it.
    DictionaryChord shown = test::chordOf("Es", "7", 1);
    NoteLanguage language = NoteLanguage::German;
    std::unique_ptr<WorksheetDialog> dialog;
};

// Each step builds on the list the previous one left: 1 chord, then 20, then 24 as the sheet is
// full, then 22, then none.
TEST_F(Worksheet, CollectsTheShownChordTheSetsAndNoMoreThanASheetHolds) {
    QListWidget& list = dialog->chordList();
    ASSERT_EQ(list.count(), 1) << "the chord shown at the first open";
    EXPECT_EQ(list.item(0)->text().toStdString(), "1. " + chordTitle(shown, language));

    // The same chord in the same inversion is a duplicate: it is counted in the status text and
    // not added.
    click(dialog->addShownButton());
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(dialog->statusLabel().text(), QStringLiteral("1 Akkord stand schon auf dem Blatt."));

    // Es7 in root position is not the Es7/G already listed, so none of the 19 kinds is a duplicate
    // and the status stays empty.
    shown = test::chordOf("Es", "7", 0);
    click(dialog->addKindsButton()); // the 19 kinds on Es, Es7 in root position among them
    EXPECT_EQ(list.count(), 1 + ChordKindCount);
    EXPECT_EQ(dialog->statusLabel().text(), QString());
    // Index 0 is still Es7/G and the kinds follow from index 1, Es major first and Es minor
    // second.
    EXPECT_EQ(dialog->choice().chords[2], test::chordOf("Es", "m"));

    shown = test::chordOf("G", "7");
    // The 17 roots split into 1 duplicate, 4 that fill places 21 to 24, and 12 left over.
    // Duplicates do not use up room.
    click(dialog->addRootsButton()); // 7 on the 17 everyday roots: Es7 is there, 4 find room
    EXPECT_EQ(list.count(), WorksheetMaxChords);
    EXPECT_EQ(dialog->statusLabel().text(),
              QStringLiteral("1 Akkord stand schon auf dem Blatt; 12 fanden keinen Platz mehr (ein "
                             "Blatt fasst 24 Akkorde)."));
    EXPECT_EQ(dialog->choice().chords.back(), test::chordOf("D", "7"));

    // Removes Es7/G and Es minor in one click. Es major moves to the front, and the entries are
    // numbered anew from 1.
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    click(dialog->removeButton());
    ASSERT_EQ(list.count(), WorksheetMaxChords - 2);
    EXPECT_EQ(dialog->choice().chords.front(), test::chordOf("Es", ""));
    EXPECT_TRUE(list.item(0)->text().startsWith(QStringLiteral("1. Es-Dur")));

    click(dialog->clearButton());
    EXPECT_EQ(list.count(), 0);
    // An empty sheet can be neither printed nor saved; adding a chord enables saving again.
    EXPECT_FALSE(dialog->printButton().isEnabled());
    EXPECT_FALSE(dialog->pdfButton().isEnabled());
    click(dialog->addShownButton());
    EXPECT_TRUE(dialog->pdfButton().isEnabled());
}

// Qt's print dialog: left, nothing is printed; printing into a file there writes the sheet's
// PDF as "Als PDF speichern" does, beside nothing else.
TEST_F(Worksheet, PrintingIntoAFileWritesTheSheetsPdf) {
    const QString path = temporary.path() + QStringLiteral("/Gedruckt.pdf");
    // Leaving comes first, while the folder is still empty, so that a file written in spite of the
    // rejection would show.
    for (const bool leave : {true, false}) {
        bool seen = false;
        QTimer answer;
        // The click below does not return while the modal dialog is open. The timer keeps firing
        // in the dialog's own event loop and answers it from there, so it has to be started before
        // the click.
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // Ticks that come before the print dialog is up are passed over, and the next one
            // tries again.
            if (print == nullptr) {
                return;
            }
            seen = true;
            if (leave) {
                print->reject();
                return;
            }
            // Without a print server the dialog offers printing into a file only.
            auto* file = print->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            file->setText(path);
            print->accept();
        });
        answer.start();
        click(dialog->printButton());
        EXPECT_TRUE(seen);
        if (leave) {
            EXPECT_TRUE(QDir(temporary.path()).isEmpty());
        }
    }
    QFile printed(path);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF-"));
    // Hidden files are listed too, so a temporary file left beside the PDF fails the test.
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Gedruckt.pdf")});
}

// A PDF written with or without names, read by poppler.
struct Names {
    std::string name;
    bool withNames;
};

// gtest finds this function by the argument's type and uses it to show the parameter in its
// messages.
void PrintTo(const Names& row, std::ostream* os) {
    *os << row.name;
}

// Worksheet is already a gtest fixture, so only the parameter interface is added here.
class WorksheetPdf : public Worksheet, public ::testing::WithParamInterface<Names> {};

// The sheet holds three chords: Es7/G, taken over when the dialog opened, then Ges/B and Fism7b5.
// The choice of names changes page one only; page two has the answers in both rows.
TEST_P(WorksheetPdf, HasTheChordsOnPageOneAndTheAnswersOnPageTwo) {
    if (!havePoppler()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    const bool withNames = GetParam().withNames;
    (withNames ? dialog->withNamesButton() : dialog->withoutNamesButton()).click();
    shown = test::chordOf("Ges", "", 1);
    click(dialog->addShownButton());
    shown = test::chordOf("Fis", "m7b5", 0);
    click(dialog->addShownButton());
    const QString path = temporary.path() + QStringLiteral("/Blatt.pdf");
    ASSERT_EQ(saveAs(path), "");
    // Keeps a copy of the PDF at the path given in the environment variable. QFile::copy refuses
    // to overwrite, hence the removal first; when both rows run, the later one's sheet remains.
    if (const char* keep = std::getenv("KLANGLUPE_KEEP_WORKSHEET")) {
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(path, QString::fromLocal8Bit(keep));
    }

    // The line break in the pattern keeps a count such as 20 from matching.
    EXPECT_TRUE(outputOf("pdfinfo", {path}).contains(QRegularExpression("Pages: +2\n")));
    const QString first = outputOf("pdftotext", {"-f", "1", "-l", "1", "-layout", path, "-"});
    const QString second = outputOf("pdftotext", {"-f", "2", "-l", "2", "-layout", path, "-"});
    // Without text the checks for absent names would pass for the wrong reason, so a failed run
    // has to stop the test here.
    ASSERT_FALSE(first.isEmpty());
    for (const char* number : {"1.", "2.", "3."}) {
        EXPECT_TRUE(first.contains(QString::fromLatin1(number))) << number;
    }
    EXPECT_TRUE(first.contains(withNames ? "Akkorde im Notensystem" : "Akkorde benennen"));
    for (const char* name : {"Es7/G", "Ges/B", "Fism7b5"}) {
        // Checks both directions: each name is there when names were asked for, and missing when
        // they were not.
        EXPECT_EQ(first.contains(QString::fromUtf8(name)), withNames) << name;
    }
    EXPECT_TRUE(second.contains("Lösungen"));
    for (const char* answer : {"1. Es7/G – Es-Dur mit kleiner Septime, 1. Umkehrung",
                               "2. Ges/B – Ges-Dur, 1. Umkehrung"}) {
        EXPECT_TRUE(second.contains(QString::fromUtf8(answer))) << second.toStdString();
    }

    // Page 1 rendered: the first chord's ten staff lines, each dark across most of its room.
    constexpr int Dpi = 150;
    const QString picture = temporary.path() + QStringLiteral("/page");
    // The program writes to a file and adds ".png" to the name itself. Its output is not looked
    // at; a failed run shows as a null image below.
    outputOf("pdftoppm", {"-f", "1", "-l", "1", "-r", QString::number(Dpi), "-gray", "-png",
                          "-singlefile", path, picture});
    const QImage page(picture + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The layout is computed again with the page's own printable area and the same three chords,
    // so the test knows where the first staff lies. Cell positions count from the corner of that
    // area, hence the added left and top.
    const QRectF area = worksheetPageLayout().paintRect(QPageLayout::Millimeter);
    const WorksheetPages pages = layoutWorksheet(3, area.width(), area.height());
    const PageBox& staff = pages.cells.front().staff;
    // Turns millimetres into pixels, rounded down: at 150 dpi, 10 mm are 1500 / 25.4, so 59
    // pixels.
    const auto pixel = [&](double mm) { return int(mm * Dpi / 25.4); };
    const int left = pixel(area.left() + staff.left);
    const int width = pixel(staff.width);
    int lines = 0;
    // A staff line may be several pixel rows thick. Only the step from a light row to a dark one
    // counts, so each line adds 1.
    bool inLine = false;
    for (int y = pixel(area.top() + staff.top); y < pixel(area.top() + staff.top + staff.height);
         ++y) {
        int dark = 0;
        for (int x = left; x < left + width; ++x) {
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
        // A row counts as a line when more than 80 percent of it is dark, for 400 pixels at least
        // 321. Shorter marks in the row do not reach that.
        const bool line = dark > width * 8 / 10;
        lines += line && !inLine ? 1 : 0;
        inLine = line;
    }
    EXPECT_EQ(lines, 10);
}

INSTANTIATE_TEST_SUITE_P(Sheet, WorksheetPdf,
                         ::testing::Values(Names{"WithNames", true}, Names{"WithoutNames", false}),
                         test::RowName{});

// Where the file cannot be written: a message that says why, and nothing left there.
struct Refusal {
    std::string name;
    // The words expected between the colon and the final full stop of the message.
    const char* reason;
    bool readOnly; // else full
};

void PrintTo(const Refusal& row, std::ostream* os) {
    *os << row.name;
}

class WorksheetRefused : public Worksheet, public ::testing::WithParamInterface<Refusal> {};

// Tries to save into a folder that refuses the file, then compares the folder's entries with those
// from before.
TEST_P(WorksheetRefused, SaysWhyAndLeavesNoFile) {
    const test::RefusingFolder folder(temporary.path() + QStringLiteral("/sheets"));
    // Where the folder cannot be mounted the test is skipped, with the reason given, and does not
    // fail.
    if (!folder.mounted()) {
        GTEST_SKIP() << folder.problem();
    }
    if (GetParam().readOnly) {
        ASSERT_TRUE(folder.makeReadOnly());
    } else {
        folder.fill();
    }
    // Listed only after the folder was prepared, so that whatever filling it put there is not
    // taken for a leftover of the save.
    const QStringList before =
        QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    const QString path = folder.path() + QStringLiteral("/Blatt.pdf");
    EXPECT_EQ(saveAs(path), "Die Datei „" + path.toStdString() +
                                "“ wurde nicht gespeichert: " + GetParam().reason + ".");
    // This listing includes hidden entries, so a hidden temporary file left by the failed save
    // would be noticed as well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              before);
}

INSTANTIATE_TEST_SUITE_P(Folder, WorksheetRefused,
                         ::testing::Values(Refusal{"ReadOnly", "der Ordner ist schreibgeschützt",
                                                   true},
                                           Refusal{"Full", "der Datenträger ist voll", false}),
                         test::RowName{});

} // namespace
} // namespace klanglupe
