// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/classiclook.h"

#include "ui/platform/blockscaledstyle.h"
#include "ui/platform/fontface.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace klanglupe::platform {

// Installs the style first, because the palette is then read from whichever style is in force. If
// Qt cannot create "Windows", the current style stays and supplies the palette; the font is set in
// either case.
void applyClassicLook() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(new BlockScaledStyle(style)); // the application takes ownership
    }
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    QApplication::setPalette(palette);
    QApplication::setFont(defaultGuiFont());
}

} // namespace klanglupe::platform
