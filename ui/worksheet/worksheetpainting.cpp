// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet/worksheetpainting.h"

#include "chord/chordnames.h"
#include "notation/chordpitches.h"
#include "notation/stafflayout.h"
#include "ui/staff/staffpainting.h"

#include <QBuffer>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace klanglupe {

namespace {

// Printed in black on white whatever the desktop's colours.
const QColor Ink(Qt::black);
constexpr double PointsPerInch = 72.0;
constexpr double MillimetresPerInch = 25.4;

// Turns the model's millimetres into the device's units.
class PageUnits {
public:
    // Takes the device's resolution once, so the device must have its final resolution before this
    // is built. At 254 dots per inch, 1 mm becomes 254 / 25.4 = 10 units. The horizontal
    // resolution serves both axes.
    explicit PageUnits(const QPaintDevice& device)
        : perMm_(device.logicalDpiX() / MillimetresPerInch) {}
    [[nodiscard]] double of(double mm) const { return mm * perMm_; }
    [[nodiscard]] QRectF of(const PageBox& box) const {
        return {of(box.left), of(box.top), of(box.width), of(box.height)};
    }

private:
    double perMm_;
};

// Starts from the application's default font, so only size and weight are set here. The size is in
// points, which keeps the printed size the same at any device resolution.
QFont textFont(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A font whose letters are the share of a box's height that leaves room above and below.
QFont fontFilling(double heightUnits, const QPaintDevice& device, bool bold) {
    constexpr double Share = 0.6;
    // Undoes the conversion the painter makes from points to device units, using the vertical
    // resolution because letter size is a height. A box 100 units high at 720 dots per inch gives
    // 100 * 0.6 * 72 / 720 = 6 points.
    return textFont(heightUnits * Share * PointsPerInch / device.logicalDpiY(), bold);
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

void paintChordsPage(QPainter& painter, const WorksheetChoice& choice, const WorksheetPages& pages,
                     const PageUnits& units) {
    painter.setPen(Ink);
    painter.setFont(textFont(16, true));
    painter.drawText(units.of(pages.heading), Qt::AlignLeft | Qt::AlignVCenter,
                     text(worksheetHeading(choice)));
    painter.setFont(textFont(11));
    // Shares the heading's box: the heading sits at its left edge and the name field at its right.
    painter.drawText(units.of(pages.heading), Qt::AlignRight | Qt::AlignVCenter,
                     text(worksheetNameField(choice.language)));
    painter.drawText(units.of(pages.task), Qt::AlignLeft | Qt::AlignVCenter,
                     text(worksheetTask(choice)));

    const double space = units.of(pages.staffSpace);
    // Cells and chords are paired by index, and the shorter list ends the loop. With no chords
    // only the heading, name field and task are painted.
    for (std::size_t i = 0; i < pages.cells.size() && i < choice.chords.size(); ++i) {
        const WorksheetCell& cell = pages.cells[i];
        const DictionaryChord& chord = choice.chords[i];
        const QRectF number = units.of(cell.number);
        painter.setFont(fontFilling(number.height(), *painter.device(), true));
        // The zero-based index is passed on here and to answerLine on the second page, so number
        // and answer refer to the same chord.
        painter.drawText(number, Qt::AlignLeft | Qt::AlignTop, text(chordNumber(int(i))));

        const StaffLayout layout =
            layoutGrandStaff(closePositionPitches(chord), {}, StaffRoom.right);
        paintStaff(painter, layout, fitStaff(layout, units.of(cell.staff), space, 1.0),
                   StaffInk{Ink, -1, Ink});

        const QRectF name = units.of(cell.name);
        if (choice.withNames) {
            painter.setFont(fontFilling(name.height(), *painter.device(), false));
            painter.drawText(name, Qt::AlignHCenter | Qt::AlignVCenter,
                             text(chordSymbol(chord, choice.language)));
        } else {
            // The line to write the name on, a little above the band's foot.
            const double y = name.bottom() - name.height() * 0.2;
            // A quarter of a millimetre, rounded to whole device units and at least one, since a
            // coarse device could round it to zero and the line would vanish. At 1200 dots per
            // inch it is 11.8, so 12 units.
            const double thickness = std::max(1.0, std::round(units.of(0.25)));
            // Drawn one staff space short at both ends, so that lines in neighbouring cells don't
            // run into one another.
            painter.fillRect(QRectF(name.left() + space, y, name.width() - 2 * space, thickness),
                             Ink);
        }
    }
}

// Sets pen and fonts itself rather than relying on what the first page left in the painter. The
// answers are painted whether or not the first page shows the names.
void paintAnswersPage(QPainter& painter, const WorksheetChoice& choice, const WorksheetPages& pages,
                      const PageUnits& units) {
    painter.setPen(Ink);
    painter.setFont(textFont(16, true));
    painter.drawText(units.of(pages.answersHeading), Qt::AlignLeft | Qt::AlignVCenter,
                     text(answersHeading(choice.language)));
    painter.setFont(textFont(11));
    for (std::size_t i = 0; i < pages.answers.size() && i < choice.chords.size(); ++i) {
        painter.drawText(units.of(pages.answers[i]), Qt::AlignLeft | Qt::AlignVCenter,
                         text(answerLine(int(i), choice.chords[i], choice.language)));
    }
}

} // namespace

QPageLayout worksheetPageLayout() {
    constexpr double MarginMm = 15.0;
    return {QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter};
}

bool paintWorksheet(QPagedPaintDevice& device, const WorksheetChoice& choice) {
    // Asked for in millimetres whatever unit the device's layout uses. Only width and height are
    // passed on, because the painter's origin already lies at the corner of this area. A4 with 15
    // mm margins gives 180 by 267 mm.
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const WorksheetPages pages =
        layoutWorksheet(int(choice.chords.size()), area.width(), area.height());
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const PageUnits units(device);
    paintChordsPage(painter, choice, pages, units);
    // The painter stays active across the page break, and what it draws next lands on the new
    // page. On an early return its destructor ends the painting.
    if (!device.newPage()) {
        return false;
    }
    paintAnswersPage(painter, choice, pages, units);
    return painter.end();
}

QByteArray worksheetPdf(const WorksheetChoice& choice, const QPageLayout& page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Must come before painting, because paintWorksheet reads the page size and margins back
        // from the device.
        writer.setPageLayout(page);
        writer.setTitle(QString::fromStdString(worksheetHeading(choice)));
        writer.setCreator(QStringLiteral("KLANGLUPE"));
        if (!paintWorksheet(writer, choice)) {
            // Whatever was already written to the buffer is dropped, so a caller gets either the
            // whole document or an empty array.
            return {};
        }
    }
    // The inner block has ended by now, so the writer is gone before the bytes are read. The
    // buffer is declared outside it because the writer holds a pointer to it.
    return buffer.data();
}

} // namespace klanglupe
