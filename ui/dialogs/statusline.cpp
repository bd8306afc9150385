// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/statusline.h"

#include <QLabel>
#include <QStringList>

namespace klanglupe {

// Makes wrapping labels that start hidden and show only while they have text, and turns a list of
// failures into such a text.
QLabel* statusLine(const QString& description) {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleDescription(description);
    label->hide();
    return label;
}

void showStatus(QLabel& label, const QString& text) {
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

QString moduleFailureText(const std::vector<std::string>& failures) {
    QStringList lines;
    for (const std::string& failure : failures) {
        lines << QString::fromStdString(failure);
    }
    // Joining puts breaks only between sentences; an empty list gives the empty text that hides
    // the line.
    return lines.join(QLatin1Char('\n'));
}

} // namespace klanglupe
