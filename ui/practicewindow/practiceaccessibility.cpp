// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practiceaccessibility.h"

#include "ui/practicewindow/practicewindow.h"

#include <QAccessibleWidget>

namespace klanglupe {

namespace {

// Makes the practice window read as a window of its own. Qt passes the factory a class name, and
// nullptr for any other name leaves the object to other factories.
QAccessibleInterface* practiceInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(PracticeWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installPracticeAccessibility() {
    // The static's initialiser runs once, so the factory is not installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(practiceInterface);
        return true;
    }();
    (void)installed;
}

} // namespace klanglupe
