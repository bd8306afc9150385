// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet/worksheetdialog.h"

#include "chord/chordnames.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/keyboardfocus.h"
#include "ui/dialogs/screenfit.h"
#include "ui/dialogs/windowwords.h"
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

// The dialog's own words in German and English, as the dictionary beside it speaks.
constexpr WindowWords Title{"Arbeitsblatt – KLANGLUPE", "Worksheet – KLANGLUPE"};
// The letter after & is the control's Alt shortcut. Within one language each is used once (German:
// B, G, A, T, E, L, M, O, D, P, S), across this label and the buttons, so new words need a letter
// still free.
constexpr WindowWords ListLabel{"Akkorde auf dem &Blatt (höchstens %1):",
                                "Chords on the &sheet (at most %1):"};
// The list's name for a screen reader, hence without the mnemonic and the limit.
constexpr WindowWords ListName{"Akkorde auf dem Blatt", "Chords on the sheet"};
constexpr WindowWords AddShown{"&Gezeigten Akkord hinzufügen", "&Add the shown chord"};
constexpr WindowWords AddKinds{"Alle &Arten auf dem gezeigten Grundton",
                               "All &kinds on the shown root"};
constexpr WindowWords AddRoots{"Die gezeigte Art auf allen Grund&tönen",
                               "The shown kind on all &roots"};
constexpr WindowWords Remove{"&Entfernen", "Re&move"};
constexpr WindowWords Clear{"&Leeren", "&Clear"};
constexpr WindowWords NamesHeading{"Namen der Akkorde", "Chord names"};
constexpr WindowWords WithNames{"&mit Namen", "with &names"};
constexpr WindowWords WithoutNames{"&ohne Namen (zum Eintragen)", "&without names (to fill in)"};
constexpr WindowWords Print{"&Drucken …", "&Print …"};
constexpr WindowWords Pdf{"Als &PDF speichern …", "Save as P&DF …"};
constexpr WindowWords Close{"&Schließen", "C&lose"};
constexpr WindowWords OneThere{"1 Akkord stand schon auf dem Blatt",
                               "1 chord was on the sheet already"};
constexpr WindowWords SomeThere{"%1 Akkorde standen schon auf dem Blatt",
                                "%1 chords were on the sheet already"};
constexpr WindowWords NoRoom{"%1 fanden keinen Platz mehr (ein Blatt fasst %2 Akkorde)",
                             "%1 found no room (a sheet holds %2 chords)"};

// A button's text and its name for a screen reader: the text without the mnemonic's mark and
// the dots.
void name(QAbstractButton& button, const WindowWords& words, NoteLanguage language) {
    // "Als &PDF speichern …" is shown as it stands and read as "Als PDF speichern". The dots go
    // together with the space before them, so words with dots need that space.
    button.setText(words.in(language));
    button.setAccessibleName(
        words.in(language).remove(QLatin1Char('&')).remove(QStringLiteral(" …")));
}

// What an addition did, when something was left out; nothing when all went in.
QString additionMessage(const WorksheetAdded& added, NoteLanguage language) {
    // One chord there already and three without room give two parts, joined as "1 Akkord stand
    // schon auf dem Blatt; 3 fanden keinen Platz mehr (…)." The full stop is added here, so the
    // words above carry none.
    QStringList parts;
    if (added.alreadyThere == 1) {
        parts << OneThere.in(language);
    } else if (added.alreadyThere > 1) {
        parts << SomeThere.in(language).arg(added.alreadyThere);
    }
    if (added.noRoom > 0) {
        // Each arg fills the lowest marker left: first %1 with the chords left out, then %2 with
        // the sheet's limit.
        parts << NoRoom.in(language).arg(added.noRoom).arg(WorksheetMaxChords);
    }
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

// Builds the controls without words, lays them out, connects them and only then has
// languageChanged name them. Both functions of source are called before the constructor returns,
// so they must be set and ready by then, and stay so for as long as the dialog is used.
WorksheetDialog::WorksheetDialog(WorksheetSource source, QWidget* parent)
    : QDialog(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("worksheet"));

    list_ = new QListWidget;
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listLabel_ = new QLabel;
    // The label's mnemonic moves the focus to the list.
    listLabel_->setBuddy(list_);
    status_ = new QLabel;
    status_->setWordWrap(true);

    addShown_ = new QPushButton;
    addKinds_ = new QPushButton;
    addRoots_ = new QPushButton;
    remove_ = new QPushButton;
    clear_ = new QPushButton;
    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {addShown_, addKinds_, addRoots_, remove_, clear_}) {
        listButtons->addWidget(button);
    }
    listButtons->addStretch(1);

    names_ = new QGroupBox;
    withNames_ = new QRadioButton;
    withoutNames_ = new QRadioButton;
    // The two radio buttons exclude each other because the layout below makes the group box the
    // parent of both; one is checked from the start, so choice() always has an answer.
    withoutNames_->setChecked(true);
    auto* namesLayout = new QHBoxLayout(names_);
    namesLayout->addWidget(withoutNames_);
    namesLayout->addWidget(withNames_);
    namesLayout->addStretch(1);

    print_ = new QPushButton;
    pdf_ = new QPushButton;
    close_ = new QPushButton;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(pdf_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addLayout(listButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel_);
    layout->addLayout(listRow, 1);
    layout->addWidget(status_);
    layout->addWidget(names_);
    layout->addLayout(buttons);

    // The source is asked at each click, not once here, so the buttons follow the dictionary while
    // the dialog stays open.
    connect(addShown_, &QPushButton::clicked, this, [this] { add({source_.shownChord()}); });
    connect(addKinds_, &QPushButton::clicked, this,
            [this] { add(everyKindOn(source_.shownChord().root)); });
    connect(addRoots_, &QPushButton::clicked, this,
            [this] { add(kindOnEveryRoot(source_.shownChord().kind)); });
    connect(remove_, &QPushButton::clicked, this, &WorksheetDialog::removeSelected);
    // The chords go first, as refreshList builds the rows from them and then disables the buttons
    // an empty sheet has no use for.
    connect(clear_, &QPushButton::clicked, this, [this] {
        chords_.clear();
        status_->clear();
        refreshList();
    });
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { remove_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(print_, &QPushButton::clicked, this, [this] { printWorksheet(*this, choice()); });
    connect(pdf_, &QPushButton::clicked, this, [this] { saveWorksheetAsPdf(*this, choice()); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // Before the first chord is added and the size is taken: this clears the status line, which
    // would wipe add's message, and sizeHint has to measure the buttons with their words.
    languageChanged();
    keepTabOnCheckedOptions(*this);
    applyDesktopLook(*this);
    // The chord shown when the sheet is first asked for is its first.
    add({source_.shownChord()});
    // The longest chords' titles in view, within a screen of 1024 × 768.
    fitIntoFreeArea(*this, sizeHint().expandedTo(QSize(760, 460)));
}

// Reads the language from the source, so the source must have the new one before this is called.
// The chords themselves and the choice of names stay as they are.
void WorksheetDialog::languageChanged() {
    const NoteLanguage language = source_.language();
    setWindowTitle(Title.in(language));
    listLabel_->setText(ListLabel.in(language).arg(WorksheetMaxChords));
    list_->setAccessibleName(ListName.in(language));
    names_->setTitle(NamesHeading.in(language));
    // The first entry spells out its type and so fixes the list's: push buttons and radio buttons
    // alike as QAbstractButton. The others can then stay in bare braces.
    for (const auto& [button, words] :
         {std::pair<QAbstractButton*, WindowWords>{addShown_, AddShown},
          {addKinds_, AddKinds},
          {addRoots_, AddRoots},
          {remove_, Remove},
          {clear_, Clear},
          {withNames_, WithNames},
          {withoutNames_, WithoutNames},
          {print_, Print},
          {pdf_, Pdf},
          {close_, Close}}) {
        name(*button, words, language);
    }
    // A message from the last addition is in the former language and its counts are not kept, so
    // it is dropped rather than reworded.
    status_->clear();
    refreshList();
}

WorksheetChoice WorksheetDialog::choice() const {
    return {chords_, withNames_->isChecked(), source_.language()};
}

// All three adding buttons and the constructor come through here. The message is set even when it
// is empty, which clears the one of the addition before.
void WorksheetDialog::add(const std::vector<DictionaryChord>& chords) {
    const WorksheetAdded added = addToWorksheet(chords_, chords);
    status_->setText(additionMessage(added, source_.language()));
    refreshList();
    // Only when something went in; otherwise the list is not scrolled to its end for nothing.
    if (added.added > 0) {
        list_->scrollToBottom();
    }
}

// Relies on row i of the list being chords_[i], as refreshList builds it. The chords to keep are
// gathered anew, so no index shifts during the loop: with rows 0 and 2 of three selected, only
// chords_[1] is kept.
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

// Must follow every change to chords_, or the rows and the chords part ways and removeSelected
// drops the wrong ones. The rows are built from nothing, so a selection does not outlast it.
void WorksheetDialog::refreshList() {
    const NoteLanguage language = source_.language();
    list_->clear();
    for (std::size_t i = 0; i < chords_.size(); ++i) {
        // The number comes from the place in the list, so the chords behind a removed one move up.
        list_->addItem(
            QString::fromStdString(chordNumber(int(i)) + " " + chordTitle(chords_[i], language)));
    }
    const bool any = !chords_.empty();
    print_->setEnabled(any);
    pdf_->setEnabled(any);
    clear_->setEnabled(any);
    // The new rows are unselected, so this switches the button off without counting on a selection
    // signal from the clearing.
    remove_->setEnabled(!list_->selectedItems().isEmpty());
}

} // namespace klanglupe
