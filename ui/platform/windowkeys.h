// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/keypresses.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QEvent;
class QWidget;

namespace klanglupe::platform {

// The tool's function keys in its windows beside the main window. The main window filters its
// own keys (KeyFilter); in a watched window, whatever control has the focus, the function keys
// that `taken` names go to the handler and to no widget, while every other key, and every key in
// any other window, stays where it was going. Application-wide, so that no control of the window
// sees the key first; installed only once a window is watched, so it costs nothing before.
class WindowKeys : public QObject {
public:
    // taken(n): whether F<n> is one of the tool's keys; handler(n): for each press that counts.
    WindowKeys(std::function<bool(int functionKeyNumber)> taken,
               std::function<void(int functionKeyNumber)> handler);
    ~WindowKeys() override;
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    // The tool's keys act in window (a top-level widget) from now on, until it is deleted.
    void watch(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool isWatched(const QObject* receiver) const;

    std::function<bool(int)> taken_;
    std::function<void(int)> handler_;
    std::vector<QPointer<QWidget>> windows_;
    KeyPresses presses_;
    bool installed_ = false;
};

} // namespace klanglupe::platform
