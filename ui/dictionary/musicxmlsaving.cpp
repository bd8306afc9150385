// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary/musicxmlsaving.h"

#include "chord/chordnames.h"
#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"
#include "ui/options/savedfile.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace klanglupe {

QString musicXmlFileNameOf(const DictionaryChord& chord, NoteLanguage language) {
    QString name = QString::fromStdString(chordSymbol(chord, language));
    for (const QChar sign : {QChar('/'), QChar('\\'), QChar(':')}) {
        name.replace(sign, QChar('_'));
    }
    return name + QStringLiteral(".musicxml");
}

void saveChordAsMusicXml(QWidget& parent, const DictionaryChord& chord, NoteLanguage language) {
    // Qt's own dialog, the same on every desktop and under test.
    QFileDialog dialog(&parent, QStringLiteral("Als MusicXML speichern"),
                       QDir::homePath() + QChar('/') + musicXmlFileNameOf(chord, language),
                       QStringLiteral("MusicXML (*.musicxml *.xml)"));
    dialog.setObjectName(QStringLiteral("musicXmlDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("musicxml"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().front();
    const std::string reason = saveTextFile(
        path, musicXmlOfChord(closePositionPitches(chord), chordSymbol(chord, language)),
        NoteLanguage::German);
    if (!reason.empty()) {
        QMessageBox::warning(
            &parent, QStringLiteral("Als MusicXML speichern"),
            QStringLiteral("Die Datei „%1“ wurde nicht gespeichert: %2.")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)));
    }
}

} // namespace klanglupe
