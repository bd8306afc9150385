// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/helpwindow.h"

#include "chord/chordkinds.h"
#include "keyboard/tonecolours.h"
#include "ui/dialogs/closebutton.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/helpterms.h"
#include "ui/dialogs/keypracticehelp.h"
#include "ui/dialogs/statusline.h"
#include "ui/options/commandline.h"
#include "ui/options/toolkeys.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {

namespace {

// Builds a tabbed, read-only help dialog. Each make function turns constant data, or the option
// list, into rows of three or four strings and hands them to readOnlyTable, which creates the
// cells. The constructor puts the tables on tabs, places the status line above them and the button
// row below, and applies the desktop look before it fits columns and rows, because their sizes
// depend on the font. The tables are created without a parent and gain their owner when they are
// added to the tabs. Once built, the window changes its content only through showModuleStatus.
QString text(std::string_view utf8) {
    // A string_view need not end in a null character, so its length is passed along; reading up to
    // a terminator could run past the view.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A table to read: its cells not edited, Tab leaving it, the arrows moving in it. Long cells
// wrap, and each row is as high as its words.
QTableWidget* readOnlyTable(const QString& name, const QStringList& headers,
                            const std::vector<QStringList>& rows) {
    // The grid is sized from the two lists up front, so each row should bring one cell per header.
    // A shorter row leaves its last cells without an item, and item() returns null for those.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()));
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    // This stops editing by the user only; code can still set items, as the loop below and the
    // icons in makeTermTable do.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const QStringList& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < cells.size(); ++column) {
            // The table takes ownership of each item. Row n of the list becomes row n of the
            // table, as sorting stays off by default; makeTermTable counts on that when it looks
            // up its colour rows.
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    return table;
}

// The first column as wide as its words; the others share the rest; rows follow their words.
void fitColumns(QTableWidget& table) {
    QHeaderView& header = *table.horizontalHeader();
    header.setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Starts at 1 because column 0 has its own mode. In the four-column table of chord kinds,
    // columns 1 to 3 each get a third of what column 0 leaves. With both modes the header sets the
    // widths, so the user cannot drag them.
    for (int column = 1; column < table.columnCount(); ++column) {
        header.setSectionResizeMode(column, QHeaderView::Stretch);
    }
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QIcon markIcon(Rgb rgb, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap holds undefined pixels, so it is cleared first; the corners around the circle
    // then let the cell's background through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour(rgb.red, rgb.green, rgb.blue);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // The one-pixel margin keeps the outline, which is drawn half outside the rectangle, from
    // being cut off at the edge. With side 16 the circle is 14 wide and spans 1 to 15.
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    return QIcon(pixmap);
}

QTableWidget* makeKeyTable() {
    std::vector<QStringList> rows;
    for (const ToolKey& key : ToolKeys) {
        rows.push_back({QString::fromStdString(functionKeyName(key.functionKey)),
                        QString::fromUtf8(key.description), QString::fromUtf8(key.english)});
    }
    return readOnlyTable(
        QStringLiteral("Tasten"),
        {QStringLiteral("Taste"), QStringLiteral("Wirkung"), QStringLiteral("English")}, rows);
}

// The words and signs, then the marks' colours, each with its circle.
QTableWidget* makeTermTable() {
    std::vector<QStringList> rows;
    for (const help::Term& term : help::Terms) {
        rows.push_back({QString::fromUtf8(term.shown), QString::fromUtf8(term.german),
                        QString::fromUtf8(term.english)});
    }
    // The colours must come after all the terms and in the order of ToneColours: the icon loop
    // below finds their rows by counting on from the number of terms.
    for (const ToneColour& colour : ToneColours) {
        rows.push_back({QString::fromUtf8(colour.name),
                        QStringLiteral("Markierung: ") +
                            QString::fromStdString(toneColourLegend(colour, NoteLanguage::German)),
                        QStringLiteral("mark: ") + QString::fromStdString(toneColourLegend(
                                                       colour, NoteLanguage::English))});
    }
    QTableWidget* table = readOnlyTable(
        QStringLiteral("Begriffe"),
        {QStringLiteral("Wort oder Zeichen"), QStringLiteral("Deutsch"), QStringLiteral("English")},
        rows);
    const int side = table->fontMetrics().height();
    // The first colour row follows the last term row. With 40 terms, rows 0 to 39 hold words and
    // signs, and the first colour sits in row 40.
    int row = static_cast<int>(help::Terms.size());
    for (const ToneColour& colour : ToneColours) {
        // item() is not null here, since each colour was given a row with a text in column 0
        // above. Icons can only be set now, because the rows passed to readOnlyTable carry text
        // alone.
        table->item(row++, 0)->setIcon(markIcon(colour.colour, side));
    }
    return table;
}

QTableWidget* makeKindTable() {
    std::vector<QStringList> rows;
    for (const ChordKind& kind : ChordKinds) {
        QStringList others;
        for (const std::string_view other : kind.alternatives) {
            // Empty entries are skipped so that the join adds no stray gaps: the entries A, empty,
            // B give "A  B", and a kind with no alternatives gets an empty cell.
            if (!other.empty()) {
                others << text(other);
            }
        }
        // Dur has no sign: C alone is C major.
        rows.push_back({kind.symbol.empty() ? QStringLiteral("(keins)") : text(kind.symbol),
                        text(kind.germanName), text(kind.englishName),
                        others.join(QStringLiteral("  "))});
    }
    return readOnlyTable(QStringLiteral("Akkordarten"),
                         {QStringLiteral("Zeichen"), QStringLiteral("Deutsch"),
                          QStringLiteral("English"), QStringLiteral("Auch so einzugeben")},
                         rows);
}

// A page of terms: what is shown, German, English.
QTableWidget* makeTermsTable(const QString& name, const QString& shown,
                             std::span<const help::Term> terms) {
    // The span only borrows the terms. Their texts are copied into strings here, so the caller's
    // container need not outlive the call.
    std::vector<QStringList> rows;
    for (const help::Term& term : terms) {
        rows.push_back({QString::fromUtf8(term.shown), QString::fromUtf8(term.german),
                        QString::fromUtf8(term.english)});
    }
    return readOnlyTable(name, {shown, QStringLiteral("Deutsch"), QStringLiteral("English")}, rows);
}

QTableWidget* makeOptionTable() {
    std::vector<QStringList> rows;
    // The rows come from the same list of usages that the options module provides, so an option
    // added there appears here without a change to this function.
    for (const OptionUsage& usage : optionUsages()) {
        rows.push_back({QString::fromStdString(usage.names), QString::fromStdString(usage.german),
                        QString::fromStdString(usage.description)});
    }
    return readOnlyTable(
        QStringLiteral("Befehlszeile"),
        {QStringLiteral("Option"), QStringLiteral("Deutsch"), QStringLiteral("English")}, rows);
}

} // namespace

// The order matters: the tables exist before they become tabs, the layout takes in the finished
// parts, and the look is applied before columns are fitted and the window gets its size.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Hilfe – KLANGLUPE"));
    setObjectName(QStringLiteral("help"));

    keys_ = makeKeyTable();
    terms_ = makeTermTable();
    kinds_ = makeKindTable();
    staff_ =
        makeTermsTable(QStringLiteral("Notensystem"), QStringLiteral("Zeichen"), help::StaffTerms);
    // Both practice windows on one page: the chords' (F7), then the keys' (F11).
    std::vector<help::Term> practiceTerms(help::PracticeTerms.begin(), help::PracticeTerms.end());
    // Appending keeps each list's own order, so the rows of the keys' window start right after the
    // last row of the chords' window.
    practiceTerms.insert(practiceTerms.end(), help::KeyPracticeTerms.begin(),
                         help::KeyPracticeTerms.end());
    practice_ =
        makeTermsTable(QStringLiteral("Üben"), QStringLiteral("Wort oder Zeichen"), practiceTerms);
    options_ = makeOptionTable();
    pages_ = new QTabWidget;
    pages_->setAccessibleName(QStringLiteral("Seiten der Hilfe"));
    // The letter after each & is the tab's Alt shortcut and must differ from the others: T, B, A,
    // N, 7 and E. The command line page uses its second letter because B is already taken.
    pages_->addTab(keys_, QStringLiteral("&Tasten"));
    pages_->addTab(terms_, QStringLiteral("&Begriffe, Farben und Zeichen"));
    pages_->addTab(kinds_, QStringLiteral("&Akkordarten"));
    pages_->addTab(staff_, QStringLiteral("&Notensystem lesen"));
    pages_->addTab(practice_, QStringLiteral("Üben (F&7)"));
    pages_->addTab(options_, QStringLiteral("B&efehlszeile"));

    moduleStatus_ = statusLine(QStringLiteral("Was das Programm nicht laden kann"));

    QDialogButtonBox* buttons = closeButtonRow(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(moduleStatus_);
    // The stretch factor of 1 gives the pages all spare height; the status line and the buttons
    // keep the height they need.
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);

    applyDesktopLook(*this);
    // Sized once the desktop's font is set.
    for (QTableWidget* table : {keys_, terms_, kinds_, staff_, practice_, options_}) {
        fitColumns(*table);
    }
    // The key table lies on the first tab, which is the current one, so the arrow keys move in it
    // as soon as the window opens.
    keys_->setFocus();
    // Its size, on a screen too small for it (a large scale) as much of the screen as is free.
    QSize size(900, 620);
    // Without a screen the full 900 by 620 is kept.
    if (const QScreen* shown = screen()) {
        // Width and height are limited separately, each to nine tenths of the free area. With 1280
        // by 680 free the limit is 1152 by 612, so the window becomes 900 by 612.
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

// No list is kept here: the text is made from the failures of this call alone, so the caller
// passes all of them each time, not just the new ones.
void HelpWindow::showModuleStatus(const std::vector<std::string>& failures) {
    showStatus(*moduleStatus_, moduleFailureText(failures));
}

} // namespace klanglupe
