// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/keyboardfocus.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace klanglupe {

namespace {

// The options exclusive with option: those of its parent, as the toolkit groups them.
QList<QRadioButton*> rowOf(const QRadioButton& option) {
    // The parent is used unchecked, so callers must pass an option that has one;
    // keepTabOnCheckedOptions skips those without. Only direct children count, since options in a
    // nested widget form a row of their own.
    QList<QRadioButton*> row =
        option.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Options that are not auto-exclusive can be checked independently, so they must not affect
    // where the row's stop lies.
    row.removeIf([](const QRadioButton* other) { return !other->autoExclusive(); });
    return row;
}

// Works out the whole row anew from its current checks. With the second of three options checked,
// that one gets StrongFocus and the others ClickFocus: Tab skips them, while the mouse can still
// focus them.
void placeStop(const QRadioButton& changed) {
    const QList<QRadioButton*> row = rowOf(changed);
    const bool anyChecked =
        std::any_of(row.begin(), row.end(), [](const QRadioButton* o) { return o->isChecked(); });
    for (QRadioButton* option : row) {
        // A row with none checked keeps a stop at each, so that Tab still reaches it.
        option->setFocusPolicy(!anyChecked || option->isChecked() ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
    }
}

} // namespace

void keepTabOnCheckedOptions(QWidget& root) {
    // The search runs once, so options added under root later are not followed until this is
    // called again. Each row is placed once per option in it, with the same result.
    for (QRadioButton* option : root.findChildren<QRadioButton*>()) {
        if (!option->autoExclusive() || option->parentWidget() == nullptr) {
            continue;
        }
        placeStop(*option);
        // Moving the check makes two options emit toggled, the old one and the new one. Either
        // signal recomputes the full row, so their order does not matter. With the option itself
        // as context, the connection ends when it is destroyed.
        QObject::connect(option, &QAbstractButton::toggled, option,
                         [option] { placeStop(*option); });
    }
}

void onReturn(QWidget& page, std::function<void()> act) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The page owns the shortcut, so both keys stop working when the page is destroyed.
        auto* shortcut = new QShortcut(QKeySequence(key), &page);
        // The shortcut fires only while the focus is on page or a widget inside it; the default
        // context would answer for the whole window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &page, act);
    }
}

void pressFocusedButtonOnReturn(QWidget& page) {
    onReturn(page, [] {
        // The cast yields null when nothing has the focus or the focused widget is no push button,
        // and the key then does nothing. A disabled button ignores click().
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            button->click();
        }
    });
}

} // namespace klanglupe
