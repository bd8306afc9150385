#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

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
    // Centres the outer frame on screen as soon as the window system reports the frame's size.
    void centreOnceFramed(QRect screen);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab visit every enabled control that takes focus in creation order, option
    // buttons of a group included; the toolkit's own walk stops only at a group's selected one.
    bool focusNextPrevChild(bool next) override;

private:
    std::function<void()> closeRequested_;
    bool closing_ = false;
    std::optional<QRect> centreOn_;
};

} // namespace klanglupe::platform
