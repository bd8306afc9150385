// SPDX-License-Identifier: GPL-3.0-or-later
// "Als MusicXML speichern …" in the chord dictionary, on the real widgets: the button opens the
// file dialog, the chosen file gets the shown chord's score, and a folder that refuses it gets a
// message box and no file. "Arbeitsblatt drucken …" opens the worksheet beside the dictionary.

#include "ui/dictionary/dictionarywindow.h"

#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/refusingfolder.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/worksheet/worksheetdialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace klanglupe {
namespace {

class DictionarySaving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        window = std::make_unique<DictionaryWindow>(DictionaryServices{});
        ASSERT_TRUE(test::showActive(*window));
        ASSERT_TRUE(window->showChord(test::chordOf("Ges", "", 1)));
    }

    // Clicks the button; the file dialog that opens is answered with path, and the message box
    // that may follow is read and closed. Returns the message box's text, empty when none came.
    std::string saveAs(const QString& path, bool leave = false) {
        std::string message;
        bool dialogSeen = false;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialogSeen = true;
                EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
                EXPECT_TRUE(
                    dialog->selectedFiles().value(0).endsWith(QStringLiteral("Ges_B.musicxml")))
                    << dialog->selectedFiles().value(0).toStdString();
                if (leave) {
                    dialog->reject();
                } else {
                    // Typed into the name field, as a user does.
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr);
                    name->setText(path);
                    static_cast<QDialog*>(dialog)->accept(); // as its Save button does
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text().toStdString();
                box->accept();
            }
        });
        answer.start();
        QTest::mouseClick(&window->saveMusicXmlButton(), Qt::LeftButton);
        EXPECT_TRUE(dialogSeen);
        return message;
    }

    static QByteArray contentsOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temporary;
    std::unique_ptr<DictionaryWindow> window;
};

TEST_F(DictionarySaving, WritesTheShownChordIntoTheChosenFile) {
    const QString path = temporary.path() + QStringLiteral("/Ges.musicxml");
    EXPECT_EQ(saveAs(path), "");
    EXPECT_EQ(contentsOf(path).toStdString(),
              musicXmlOfChord(closePositionPitches(test::chordOf("Ges", "", 1)), "Ges/B"));
}

TEST_F(DictionarySaving, LeavingTheDialogWritesNothing) {
    EXPECT_EQ(saveAs(temporary.path() + QStringLiteral("/Ges.musicxml"), true), "");
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

TEST_F(DictionarySaving, AReadOnlyFolderGetsAMessageAndNoFile) {
    const test::RefusingFolder folder(temporary.path() + QStringLiteral("/scores"));
    if (!folder.mounted()) {
        GTEST_SKIP() << folder.problem();
    }
    ASSERT_TRUE(folder.makeReadOnly());
    const QString path = folder.path() + QStringLiteral("/Ges.musicxml");
    EXPECT_EQ(saveAs(path), "Die Datei „" + path.toStdString() +
                                "“ wurde nicht gespeichert: der Ordner ist schreibgeschützt.");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The worksheet opens on the shown chord and stays open beside the dictionary, which goes on
// choosing chords for it; the dictionary closed, it goes too. Its key does not clash with the
// window's others in either language.
TEST_F(DictionarySaving, TheWorksheetCollectsTheChordsTheDictionaryShows) {
    EXPECT_EQ(window->worksheetDialog(), nullptr) << "made when first asked for";
    QTest::mouseClick(&window->worksheetButton(), Qt::LeftButton);
    WorksheetDialog* sheet = window->worksheetDialog();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->isModal());
    EXPECT_EQ(sheet->choice().chords, std::vector<DictionaryChord>{test::chordOf("Ges", "", 1)});

    ASSERT_TRUE(window->showChord(test::chordOf("H", "7")));
    QTest::mouseClick(&sheet->addShownButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->choice().chords.back(), test::chordOf("H", "7"));
    QTest::mouseClick(&window->worksheetButton(), Qt::LeftButton);
    EXPECT_EQ(window->worksheetDialog(), sheet) << "the same sheet, its chords kept";
    EXPECT_EQ(sheet->chordList().count(), 2);

    for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
        window->setLanguage(language);
        QList<QChar> keys;
        for (const auto* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window.get()) {
                continue; // the worksheet is a window of its own
            }
            const QString text = button->text();
            if (const auto at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size()) {
                keys << text.at(at + 1).toLower();
            }
        }
        const QString label = window->worksheetButton().text();
        const QChar key = label.at(label.indexOf(QLatin1Char('&')) + 1).toLower();
        EXPECT_EQ(keys.count(key), 1) << label.toStdString();
    }

    window->close();
    EXPECT_FALSE(sheet->isVisible());
}

} // namespace
} // namespace klanglupe
