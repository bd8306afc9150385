// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/closebutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace klanglupe {

QDialogButtonBox* closeButtonRow(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    // Set here: the toolkit's own text would be English, as no translation is loaded.
    close->setText(QStringLiteral("&Schließen"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace klanglupe
