// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/worksheet.h"

class QWidget;

namespace klanglupe {

// "Als PDF speichern …": asks where (a file dialog), writes the sheet's PDF whole or not at all
// and says in a message box why a file could not be written. Nothing when the dialog is left.
void saveWorksheetAsPdf(QWidget& parent, const WorksheetChoice& choice);

// "Drucken …": Qt's print dialog, then the sheet on the printer chosen. A PDF file chosen there
// is written as saveWorksheetAsPdf writes it, on the page chosen.
void printWorksheet(QWidget& parent, const WorksheetChoice& choice);

} // namespace klanglupe
