// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"

#include <QString>

class QWidget;

namespace klanglupe {

// "Als MusicXML speichern …": asks where (a file dialog, the chord's name as the file's), writes
// the chord in close position from c' as the command line's --musicxml does, whole or not at all,
// and says in a message box why a file could not be written. Nothing when the dialog is left.
void saveChordAsMusicXml(QWidget& parent, const DictionaryChord& chord, NoteLanguage language);

// The file name offered for the chord: its name without the signs a file name cannot hold.
[[nodiscard]] QString musicXmlFileNameOf(const DictionaryChord& chord, NoteLanguage language);

} // namespace klanglupe
