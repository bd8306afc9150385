#include "bench/toolclicker.h"

#include "controls/gadgetnumber.h"
#include "harness/clickpoint.h"
#include "harness/paintwatcher.h"
#include "ui/startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace klanglupe::bench {

ToolClicker::ToolClicker() {
    // The first frame, as the event loop would paint it.
    const harness::PaintWatcher watcher;
    tool_ = startTool();
    routeEvents(*tool_);
    watcher.waitUntilAllPainted({tool_->window->widget()}, 5000);
}

ToolClicker::~ToolClicker() {
    shutDownTool(*tool_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ToolClicker::isOpen() const {
    return tool_->window->isOpen();
}

std::optional<std::chrono::nanoseconds> ToolClicker::clickAndRepaint(int n) {
    platform::Window& window = *tool_->window;
    QWidget* control = window.control(n);
    if (control == nullptr) {
        return std::nullopt;
    }
    QWindow* handle = window.widget()->windowHandle();
    const QPoint point = harness::pointToClick(n, control->geometry());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
    // The press has been answered (the button shows it) long before the user lets go.
    const harness::PaintWatcher watcher;
    const auto released = std::chrono::steady_clock::now();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
    const bool repainted = watcher.waitUntilAllPainted(
        {window.control(gadget::KeyboardPictureControl), window.control(gadget::NotesField),
         window.control(gadget::NameField), window.surfaceWidget()},
        1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!repainted) {
        return std::nullopt;
    }
    return std::chrono::steady_clock::now() - released;
}

} // namespace klanglupe::bench
