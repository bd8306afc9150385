// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Helpers for the windows beyond the main window: shown and active as the user has them, driven
// by keys sent to whatever has the focus.
namespace klanglupe::test {

// Shows window and waits until it is the active one, so that its keys and mnemonics work.
inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The point of a control the user clicks: the box of a check box or option button, else the
// middle.
inline QPoint pointToClick(const QWidget& control) {
    if (qobject_cast<const QCheckBox*>(&control) != nullptr ||
        qobject_cast<const QRadioButton*>(&control) != nullptr) {
        return {8, control.height() / 2};
    }
    return control.rect().center();
}

// A left click on control, delivered to its window at the window's coordinates as the window
// system delivers it, so that Qt finds the control under the point.
inline void click(const QWidget& control) {
    ASSERT_TRUE(control.isVisible()) << control.accessibleName().toStdString() << " is hidden";
    QWidget* window = control.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control.mapTo(window, pointToClick(control)));
}

// A key as the user types it: to the widget with the focus.
inline void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
}

inline std::string focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? "<none>" : focus->accessibleName().toStdString();
}

// The accessible descendants of root that the user works with, each as "role name"; a missing
// name shows as "role <no name>".
inline std::vector<std::string> accessibleControls(QWidget& root) {
    std::vector<std::string> controls;
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&root)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        const QAccessible::Role role = node->role();
        const char* kind = role == QAccessible::PushButton ? "button"
                           : role == QAccessible::CheckBox ? "check box"
                           : role == QAccessible::Slider   ? "slider"
                           : role == QAccessible::SpinBox  ? "spin box"
                           : role == QAccessible::List     ? "list"
                           : role == QAccessible::Table    ? "table"
                                                           : nullptr;
        if (kind != nullptr && !node->state().invisible) {
            const QString name = node->text(QAccessible::Name);
            controls.push_back(std::string(kind) + " " +
                               (name.isEmpty() ? "<no name>" : name.toStdString()));
        }
        if (role == QAccessible::List || role == QAccessible::Table) {
            continue; // their cells are the content, not controls
        }
        for (int i = node->childCount() - 1; i >= 0; --i) {
            pending.push_back(node->child(i));
        }
    }
    return controls;
}

} // namespace klanglupe::test
