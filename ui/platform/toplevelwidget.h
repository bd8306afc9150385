#pragma once

#include <QWidget>

#include <functional>

namespace klanglupe::platform {

// The top-level widget. The close box and Alt+F4 only ask for the close; the window closes when
// the program says so.
class TopLevelWidget : public QWidget {
public:
    TopLevelWidget();

    void setCloseRequestHandler(std::function<void()> handler);
    // Closes the window for real.
    void closeForReal();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closeRequested_;
    bool closing_ = false;
};

} // namespace klanglupe::platform
