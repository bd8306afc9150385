// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

namespace klanglupe::platform {

// The top-level widget. The close box and Alt+F4 only ask for the close; the window closes when
// the program says so.
class TopLevelWidget : public QWidget {
    Q_OBJECT

public:
    TopLevelWidget();

    void setCloseRequestHandler(std::function<void()> handler);
    // Closes the window for real.
    void closeForReal();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab visit every enabled control that takes focus in creation order, option
    // buttons of a group included; Qt's own walk stops only at a group's selected one.
    bool focusNextPrevChild(bool next) override;

private:
    std::function<void()> closeRequested_;
    bool closing_ = false;
};

} // namespace klanglupe::platform
