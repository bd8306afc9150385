// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/boldlabel.h"

#include <QFontInfo>
#include <QLabel>

namespace klanglupe {

// Scales the resolved size, because a font set in pixels reports a point size of -1; the label has
// no parent, so the caller must give it an owner.
QLabel* makeBoldLabel(double scale) {
    auto* label = new QLabel;
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(QFontInfo(font).pointSizeF() * scale);
    label->setFont(font);
    return label;
}

} // namespace klanglupe
