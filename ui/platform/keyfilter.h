// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/keypresses.h"

#include <QObject>

#include <functional>

class QEvent;
class QKeyEvent;

namespace klanglupe::platform {

// Stands between the keyboard and the window's widgets: of all keys only Tab, Shift+Tab and
// Space reach them (the toolkit's own arrow-key, Return and letter handling never runs), the
// function keys F1 to F12 go to the tool's own handler, and every other key is swallowed. Keys
// with Alt held that the widgets leave alone (Alt+F4) stay with the window system.
class KeyFilter : public QObject {
    Q_OBJECT

public:
    explicit KeyFilter(QObject* parent) : QObject(parent) {}

    // Called with 1 to 12 for each press of F1 to F12 that counts (KeyPresses: a key held down
    // acts once); without a handler they do nothing.
    void setFunctionKeyHandler(std::function<void(int functionKeyNumber)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(QKeyEvent& key);

    std::function<void(int)> functionKey_;
    KeyPresses presses_;
};

// 1 to 12 for F1 to F12, else 0.
[[nodiscard]] int functionKeyNumber(int key);

} // namespace klanglupe::platform
