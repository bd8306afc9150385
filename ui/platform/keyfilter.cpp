// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/keyfilter.h"

#include <QKeyEvent>

#include <utility>

namespace klanglupe::platform {

namespace {

constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The keys the controls act on themselves: the focus walk and the click on the focused control.
bool isControlKey(const QKeyEvent& key) {
    if ((key.modifiers() & CommandModifiers) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

} // namespace

int functionKeyNumber(int key) {
    if (key < Qt::Key_F1 || key > Qt::Key_F12) {
        return 0;
    }
    return key - Qt::Key_F1 + 1;
}

void KeyFilter::setFunctionKeyHandler(std::function<void(int functionKeyNumber)> handler) {
    functionKey_ = std::move(handler);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return filterKey(*static_cast<QKeyEvent*>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool KeyFilter::filterKey(QKeyEvent& key) {
    if (isControlKey(key)) {
        return false;
    }
    const int number = functionKeyNumber(key.key());
    if (number != 0 && (key.modifiers() & Qt::AltModifier) != Qt::NoModifier) {
        // Kept from every widget and left unhandled, so that the window system may take it
        // (Alt+F4 asks to close the window there).
        key.ignore();
        return true;
    }
    if (number != 0 && key.type() == QEvent::KeyRelease) {
        presses_.released(number, key.isAutoRepeat());
    }
    if (number != 0 && key.type() == QEvent::KeyPress &&
        presses_.pressCounts(number, key.isAutoRepeat(), key.timestamp()) && functionKey_) {
        functionKey_(number);
    }
    return true;
}

} // namespace klanglupe::platform
