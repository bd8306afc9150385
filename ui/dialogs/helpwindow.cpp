#include "ui/dialogs/helpwindow.h"

#include "ui/dialogs/closebutton.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/options/toolkeys.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace klanglupe {

namespace {

struct Term {
    const char* german;
    const char* meaning;
};

// The German words of the main window and of the answers, for English readers.
constexpr std::array Terms{
    Term{"c d e f g a h", "C D E F G A B (die weißen Tasten)"},
    Term{"h", "das englische B"},
    Term{"b", "das englische B flat"},
    Term{"…is (cis, dis, fis, gis, ais)", "… sharp: um einen Halbton erhöht (cis = C sharp)"},
    Term{"Dur", "major"},
    Term{"Moll", "minor: kleine statt großer Terz"},
    Term{"Sept", "seventh chord: vier Töne, mit Septime"},
    Term{"7", "kleine Septime (dominant seventh)"},
    Term{"maj7", "große Septime (major seventh)"},
    Term{"Grundakkord", "root position: der Grundton unten"},
    Term{"1.Umkehrung", "first inversion: die Terz unten"},
    Term{"2.Umkehrung", "second inversion: die Quinte unten"},
    Term{"3.Umkehrung", "third inversion: die Septime unten"},
    Term{"Grundton", "root (rot markiert)"},
    Term{"Septieme", "seventh (grün markiert)"},
};

template <class Rows, class Cells>
QTableWidget* readOnlyTable(const QString& name, const QStringList& headers, const Rows& rows,
                            Cells cellsOf) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2);
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false); // Tab leaves the table, the arrows move inside it
    int row = 0;
    for (const auto& entry : rows) {
        const auto [first, second] = cellsOf(entry);
        table->setItem(row, 0, new QTableWidgetItem(first));
        table->setItem(row, 1, new QTableWidgetItem(second));
        ++row;
    }
    return table;
}

QLabel* heading(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setBuddy(buddy);
    return label;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Hilfe – KLANGLUPE"));
    setObjectName(QStringLiteral("help"));

    keys_ = readOnlyTable(
        QStringLiteral("Tasten"), {QStringLiteral("Taste"), QStringLiteral("Wirkung")}, ToolKeys,
        [](const ToolKey& key) {
            return std::pair{QString::fromStdString(functionKeyName(key.functionKey)),
                             QString::fromUtf8(key.description)};
        });
    terms_ = readOnlyTable(
        QStringLiteral("Begriffe"), {QStringLiteral("Deutsch"), QStringLiteral("Bedeutung")}, Terms,
        [](const Term& term) {
            return std::pair{QString::fromUtf8(term.german), QString::fromUtf8(term.meaning)};
        });

    QDialogButtonBox* buttons = closeButtonRow(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("&Tasten"), keys_));
    layout->addWidget(keys_);
    layout->addWidget(heading(QStringLiteral("&Begriffe"), terms_));
    layout->addWidget(terms_, 1);
    layout->addWidget(buttons);

    applyDesktopLook(*this);
    // Sized once the desktop's font is set: the first column as wide as its words, the short
    // key table as high as its rows.
    for (QTableWidget* table : {keys_, terms_}) {
        table->resizeColumnToContents(0);
        table->resizeRowsToContents();
    }
    keys_->setFixedHeight(keys_->horizontalHeader()->height() + keys_->verticalHeader()->length() +
                          2 * keys_->frameWidth());
    keys_->setFocus();
    resize(560, 560);
}

} // namespace klanglupe
