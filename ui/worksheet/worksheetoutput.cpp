// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet/worksheetoutput.h"

#include "ui/dialogs/filesaving.h"
#include "ui/worksheet/worksheetpainting.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <string_view>

namespace klanglupe {

namespace {

// Brings a worksheet into a PDF file or onto a printer. Saving asks for a path and printing shows
// the print dialog, each starting from worksheetPageLayout; leaving either ends the call with
// nothing written. Both ways to a PDF file meet in writePdf, which has the whole sheet in memory
// before the path is used. Any other printer output is painted directly.
const QString PdfTitle = QStringLiteral("Arbeitsblatt als PDF speichern");
const QString PrintTitle = QStringLiteral("Arbeitsblatt drucken");

void writePdf(QWidget& parent, const QString& title, const QString& path,
              const WorksheetChoice& choice, const QPageLayout& page) {
    const QByteArray pdf = worksheetPdf(choice, page);
    if (pdf.isEmpty()) {
        QMessageBox::warning(&parent, title,
                             QStringLiteral("Das Arbeitsblatt konnte nicht gesetzt werden."));
        return;
    }
    // The view only points into pdf, which lives until the call is over.
    saveOrSay(parent, title, path, std::string_view(pdf.constData(), std::size_t(pdf.size())));
}

} // namespace

void saveWorksheetAsPdf(QWidget& parent, const WorksheetChoice& choice) {
    const QString path = askWhereToSave(
        parent, {PdfTitle, QStringLiteral("worksheetPdfDialog"),
                 choice.language == NoteLanguage::English ? QStringLiteral("Worksheet.pdf")
                                                          : QStringLiteral("Arbeitsblatt.pdf"),
                 QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")});
    if (!path.isEmpty()) {
        writePdf(parent, PdfTitle, path, choice, worksheetPageLayout());
    }
}

void printWorksheet(QWidget& parent, const WorksheetChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the sheet's page; the page chosen there
    // is read back from the printer afterwards.
    printer.setPageLayout(worksheetPageLayout());
    printer.setDocName(QString::fromStdString(worksheetHeading(choice)));
    QPrintDialog dialog(&printer, &parent);
    dialog.setObjectName(QStringLiteral("worksheetPrintDialog"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Known only once the dialog is accepted, as the output is chosen there.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Into a temporary beside the file first, as every file the tool writes: the printer's
        // own PDF output would leave a partial file on a full disk.
        writePdf(parent, PrintTitle, printer.outputFileName(), choice, printer.pageLayout());
        return;
    }
    if (!paintWorksheet(printer, choice)) {
        QMessageBox::warning(&parent, PrintTitle,
                             QStringLiteral("Das Arbeitsblatt wurde nicht gedruckt: der Drucker "
                                            "„%1“ nimmt es nicht an.")
                                 .arg(printer.printerName()));
    }
}

} // namespace klanglupe
