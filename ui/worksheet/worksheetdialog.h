// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/worksheet.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace klanglupe {

// Where the sheet's chords come from: the chord the dictionary shows at the moment, and the
// language its names are written in.
struct WorksheetSource {
    std::function<DictionaryChord()> shownChord;
    std::function<NoteLanguage()> language;
};

// "Arbeitsblatt": the list of chords for a sheet, filled from the dictionary beside it (the chord
// shown, every kind on its root, its kind on every root), names or blank lines, then printed or
// saved as a PDF. It does not block the dictionary, so that a teacher picks chord after chord
// there and adds each.
class WorksheetDialog : public QDialog {
public:
    explicit WorksheetDialog(WorksheetSource source, QWidget* parent = nullptr);

    [[nodiscard]] WorksheetChoice choice() const;
    // Names the dialog's parts and the chords anew in the source's language.
    void languageChanged();

    [[nodiscard]] QListWidget& chordList() const { return *list_; }
    [[nodiscard]] QLabel& statusLabel() const { return *status_; }
    [[nodiscard]] QPushButton& addShownButton() const { return *addShown_; }
    [[nodiscard]] QPushButton& addKindsButton() const { return *addKinds_; }
    [[nodiscard]] QPushButton& addRootsButton() const { return *addRoots_; }
    [[nodiscard]] QPushButton& removeButton() const { return *remove_; }
    [[nodiscard]] QPushButton& clearButton() const { return *clear_; }
    [[nodiscard]] QRadioButton& withNamesButton() const { return *withNames_; }
    [[nodiscard]] QRadioButton& withoutNamesButton() const { return *withoutNames_; }
    [[nodiscard]] QPushButton& printButton() const { return *print_; }
    [[nodiscard]] QPushButton& pdfButton() const { return *pdf_; }

private:
    void add(const std::vector<DictionaryChord>& chords);
    void removeSelected();
    void refreshList();

    WorksheetSource source_;
    std::vector<DictionaryChord> chords_;
    QListWidget* list_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QGroupBox* names_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* addShown_ = nullptr;
    QPushButton* addKinds_ = nullptr;
    QPushButton* addRoots_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* clear_ = nullptr;
    QRadioButton* withNames_ = nullptr;
    QRadioButton* withoutNames_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* pdf_ = nullptr;
};

} // namespace klanglupe
