// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary/musicxmlsaving.h"

#include "chord/chordnames.h"
#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"
#include "ui/dialogs/filesaving.h"

namespace klanglupe {

QString musicXmlFileNameOf(const DictionaryChord& chord, NoteLanguage language) {
    QString name = QString::fromStdString(chordSymbol(chord, language));
    for (const QChar sign : {QChar('/'), QChar('\\'), QChar(':')}) {
        name.replace(sign, QChar('_'));
    }
    return name + QStringLiteral(".musicxml");
}

void saveChordAsMusicXml(QWidget& parent, const DictionaryChord& chord, NoteLanguage language) {
    const QString title = QStringLiteral("Als MusicXML speichern");
    const QString path = askWhereToSave(
        parent, {title, QStringLiteral("musicXmlDialog"), musicXmlFileNameOf(chord, language),
                 QStringLiteral("MusicXML (*.musicxml *.xml)"), QStringLiteral("musicxml")});
    if (!path.isEmpty()) {
        saveOrSay(parent, title, path,
                  musicXmlOfChord(closePositionPitches(chord), chordSymbol(chord, language)));
    }
}

} // namespace klanglupe
