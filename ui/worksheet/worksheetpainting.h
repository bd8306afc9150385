// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/worksheet.h"

#include <QByteArray>
#include <QPageLayout>

class QPagedPaintDevice;

namespace klanglupe {

// The page a sheet is made for when nothing else is chosen: A4 upright, 15 mm margins.
[[nodiscard]] QPageLayout worksheetPageLayout();

// Paints both pages of the sheet on the device (a printer or a PDF writer), the staves as the
// dictionary's staff draws them. False when the device could not be painted on.
bool paintWorksheet(QPagedPaintDevice& device, const WorksheetChoice& choice);

// The sheet as a PDF document on the page given; empty when it could not be made.
[[nodiscard]] QByteArray worksheetPdf(const WorksheetChoice& choice, const QPageLayout& page);

} // namespace klanglupe
