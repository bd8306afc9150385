// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/desktoplook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace klanglupe {

namespace {

// Gives one window a look of its own inside an application styled otherwise, by setting a shared
// style object on each of its widgets. The style is picked by name from those the toolkit offers,
// made on first use and handed out again for every later window. Applying it needs a running
// application object, which becomes the style's owner. Widgets added to a window afterwards are
// not reached and keep the application's style.
QString desktopStyleKey() {
    const QStringList available = QStyleFactory::keys();
    // Matches without regard to case but returns the toolkit's own spelling of the key; an empty
    // string means no such style.
    auto find = [&available](const QString& wanted) -> QString {
        for (const QString& key : available) {
            if (key.compare(wanted, Qt::CaseInsensitive) == 0) {
                return key;
            }
        }
        return {};
    };
    // The order is the preference. An unset variable gives an empty first candidate, which the
    // loop passes over: with only "Windows" and "Fusion" on offer, macOS and windowsvista fail too
    // and "Fusion" is chosen.
    QStringList candidates{qEnvironmentVariable("QT_STYLE_OVERRIDE")};
    candidates << QStringLiteral("macOS") << QStringLiteral("windowsvista")
               << QStringLiteral("Fusion");
    for (const QString& candidate : candidates) {
        if (const QString key = find(candidate); !candidate.isEmpty() && !key.isEmpty()) {
            return key;
        }
    }
    // Reached when no candidate is on offer: the first style there is, or the name "Fusion" when
    // the list is empty.
    return available.value(0, QStringLiteral("Fusion"));
}

} // namespace

QStyle& desktopStyle() {
    // A guarded pointer: it turns null when the application deletes the style, so a later call
    // makes a new one instead of using a dangling pointer.
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = QStyleFactory::create(desktopStyleKey());
        if (style.isNull()) {
            style = QStyleFactory::create(QStringLiteral("Fusion"));
        }
        // QWidget::setStyle does not take ownership, so without this parent nothing would free the
        // style.
        style->setParent(qApp); // freed with the application, after every window
    }
    return *style;
}

void applyDesktopLook(QWidget& window) {
    QStyle& style = desktopStyle();
    window.setStyle(&style);
    // The search goes down through all levels but leaves out the window itself, which is why that
    // gets its style separately above.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        child->setStyle(&style);
    }
    // Unlike the style, palette and font pass from a window to its child widgets, so setting them
    // once here is enough.
    window.setPalette(style.standardPalette());
    window.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

} // namespace klanglupe
