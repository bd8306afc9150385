// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet/worksheetdialog.h"

#include "chord/chordnames.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/screenfit.h"
#include "ui/worksheet/worksheetoutput.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace klanglupe {

namespace {

// A button and its name for a screen reader: its text without the mnemonic's mark and the dots.
QPushButton* namedButton(const QString& label) {
    auto* button = new QPushButton(label);
    button->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QStringLiteral(" …")));
    return button;
}

// What an addition did, when something was left out; nothing when all went in.
QString additionMessage(const WorksheetAdded& added) {
    QStringList parts;
    if (added.alreadyThere == 1) {
        parts << QStringLiteral("1 Akkord stand schon auf dem Blatt");
    } else if (added.alreadyThere > 1) {
        parts << QStringLiteral("%1 Akkorde standen schon auf dem Blatt").arg(added.alreadyThere);
    }
    if (added.noRoom > 0) {
        parts << QStringLiteral("%1 fanden keinen Platz mehr (ein Blatt fasst %2 Akkorde)")
                     .arg(added.noRoom)
                     .arg(WorksheetMaxChords);
    }
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

WorksheetDialog::WorksheetDialog(WorksheetSource source, QWidget* parent)
    : QDialog(parent), source_(std::move(source)) {
    setWindowTitle(QStringLiteral("Arbeitsblatt – KLANGLUPE"));
    setObjectName(QStringLiteral("worksheet"));

    list_ = new QListWidget;
    list_->setAccessibleName(QStringLiteral("Akkorde auf dem Blatt"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* listLabel = new QLabel(
        QStringLiteral("Akkorde auf dem &Blatt (höchstens %1):").arg(WorksheetMaxChords));
    listLabel->setBuddy(list_);
    status_ = new QLabel;
    status_->setWordWrap(true);

    addShown_ = namedButton(QStringLiteral("&Gezeigten Akkord hinzufügen"));
    addKinds_ = namedButton(QStringLiteral("Alle &Arten auf dem gezeigten Grundton"));
    addRoots_ = namedButton(QStringLiteral("Die gezeigte Art auf allen Grund&tönen"));
    remove_ = namedButton(QStringLiteral("&Entfernen"));
    clear_ = namedButton(QStringLiteral("&Leeren"));
    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {addShown_, addKinds_, addRoots_, remove_, clear_}) {
        listButtons->addWidget(button);
    }
    listButtons->addStretch(1);

    auto* names = new QGroupBox(QStringLiteral("Namen der Akkorde"));
    withNames_ = new QRadioButton(QStringLiteral("&mit Namen"));
    withoutNames_ = new QRadioButton(QStringLiteral("&ohne Namen (zum Eintragen)"));
    withoutNames_->setChecked(true);
    for (QRadioButton* button : {withNames_, withoutNames_}) {
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    }
    auto* namesLayout = new QHBoxLayout(names);
    namesLayout->addWidget(withoutNames_);
    namesLayout->addWidget(withNames_);
    namesLayout->addStretch(1);

    print_ = namedButton(QStringLiteral("&Drucken …"));
    pdf_ = namedButton(QStringLiteral("Als &PDF speichern …"));
    auto* close = namedButton(QStringLiteral("&Schließen"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(pdf_);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addLayout(listButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(listRow, 1);
    layout->addWidget(status_);
    layout->addWidget(names);
    layout->addLayout(buttons);

    connect(addShown_, &QPushButton::clicked, this, [this] { add({source_.shownChord()}); });
    connect(addKinds_, &QPushButton::clicked, this,
            [this] { add(everyKindOn(source_.shownChord().root)); });
    connect(addRoots_, &QPushButton::clicked, this,
            [this] { add(kindOnEveryRoot(source_.shownChord().kind)); });
    connect(remove_, &QPushButton::clicked, this, &WorksheetDialog::removeSelected);
    connect(clear_, &QPushButton::clicked, this, [this] {
        chords_.clear();
        status_->clear();
        refreshList();
    });
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { remove_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(print_, &QPushButton::clicked, this, [this] { printWorksheet(*this, choice()); });
    connect(pdf_, &QPushButton::clicked, this, [this] { saveWorksheetAsPdf(*this, choice()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    applyDesktopLook(*this);
    // The chord shown when the sheet is first asked for is its first.
    add({source_.shownChord()});
    // The longest chords' titles in view, within a screen of 1024 × 768.
    fitIntoFreeArea(*this, sizeHint().expandedTo(QSize(760, 460)));
}

WorksheetChoice WorksheetDialog::choice() const {
    return {chords_, withNames_->isChecked(), source_.language()};
}

void WorksheetDialog::showEvent(QShowEvent* event) {
    // The dictionary's language may have changed while the sheet was hidden.
    refreshList();
    QDialog::showEvent(event);
}

void WorksheetDialog::add(const std::vector<DictionaryChord>& chords) {
    const WorksheetAdded added = addToWorksheet(chords_, chords);
    status_->setText(additionMessage(added));
    refreshList();
    if (added.added > 0) {
        list_->scrollToBottom();
    }
}

void WorksheetDialog::removeSelected() {
    std::vector<DictionaryChord> kept;
    for (int row = 0; row < list_->count(); ++row) {
        if (!list_->item(row)->isSelected()) {
            kept.push_back(chords_[static_cast<std::size_t>(row)]);
        }
    }
    chords_ = std::move(kept);
    status_->clear();
    refreshList();
}

void WorksheetDialog::refreshList() {
    const NoteLanguage language = source_.language();
    list_->clear();
    for (std::size_t i = 0; i < chords_.size(); ++i) {
        list_->addItem(
            QString::fromStdString(chordNumber(int(i)) + " " + chordTitle(chords_[i], language)));
    }
    const bool any = !chords_.empty();
    print_->setEnabled(any);
    pdf_->setEnabled(any);
    clear_->setEnabled(any);
    remove_->setEnabled(!list_->selectedItems().isEmpty());
}

} // namespace klanglupe
