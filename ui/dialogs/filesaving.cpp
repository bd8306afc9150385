// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/filesaving.h"

#include "ui/options/savedfile.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace klanglupe {

// Saving takes two steps that the caller runs in order: a modal dialog turns the user's choice
// into a path, then the content is written there and a failure is reported on the spot. An empty
// path means that nothing was chosen, and the caller has to stop before the second step. Neither
// step keeps any state, so the path is the one thing passed between them.
QString askWhereToSave(QWidget& parent, const FileToSave& file) {
    QFileDialog dialog(&parent, file.title, QDir::homePath() + QChar('/') + file.suggestedName,
                       file.filter);
    dialog.setObjectName(file.objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(file.suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // exec() runs an event loop of its own and returns once the dialog is closed; in save mode Qt
    // itself asks before an existing file is chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

bool saveOrSay(QWidget& parent, const QString& title, const QString& path,
               std::string_view content) {
    // The result is the reason for a failure, so an empty string means success. It is asked for in
    // German because it becomes the end of the German sentence below.
    const std::string reason = saveTextFile(path, content, NoteLanguage::German);
    if (reason.empty()) {
        return true;
    }
    // Both texts go into one arg() call, which fills the places in a single pass: a path that
    // itself contains "%2" stays as it is. The template adds the final full stop.
    QMessageBox::warning(&parent, title,
                         QStringLiteral("Die Datei „%1“ wurde nicht gespeichert: %2.")
                             .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)));
    return false;
}

} // namespace klanglupe
