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
#include "tests/widgetsupport/savedialoganswer.h"
#include "ui/worksheet/worksheetdialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

    // The button clicked, its file dialog answered with path (or left); the message box's
    // text, empty when none came.
    std::string saveAs(const QString& path, bool leave = false) {
        const test::SaveAnswer seen =
            test::answerSaveDialog(window->saveMusicXmlButton(), path, leave);
        EXPECT_TRUE(seen.dialogSeen);
        EXPECT_TRUE(seen.offered.endsWith(QStringLiteral("Ges_B.musicxml")))
            << seen.offered.toStdString();
        return seen.message;
    }

    // The keys of the buttons' and labels' mnemonics in the window (not in a window of its own
    // inside it), lower case.
    static QList<QChar> mnemonicsIn(const QWidget& top) {
        QList<QChar> keys;
        const auto add = [&](const QWidget& widget, const QString& text) {
            const auto at = text.indexOf(QLatin1Char('&'));
            if (widget.window() == &top && at >= 0 && at + 1 < text.size()) {
                keys << text.at(at + 1).toLower();
            }
        };
        for (const auto* button : top.findChildren<QAbstractButton*>()) {
            add(*button, button->text());
        }
        for (const auto* label : top.findChildren<QLabel*>()) {
            add(*label, label->text());
        }
        return keys;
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
        const QString label = window->worksheetButton().text();
        const QChar key = label.at(label.indexOf(QLatin1Char('&')) + 1).toLower();
        EXPECT_EQ(mnemonicsIn(*window).count(key), 1) << label.toStdString();
        const QList<QChar> sheetKeys = mnemonicsIn(*sheet);
        EXPECT_EQ(QSet<QChar>(sheetKeys.begin(), sheetKeys.end()).size(), sheetKeys.size());
    }
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Worksheet – KLANGLUPE"));
    EXPECT_EQ(sheet->addShownButton().accessibleName(), QStringLiteral("Add the shown chord"));
    EXPECT_EQ(sheet->chordList().item(1)->text(),
              QStringLiteral("2. B dominant seventh, root position (B7)"));

    window->close();
    EXPECT_FALSE(sheet->isVisible());
}

} // namespace
} // namespace klanglupe
