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

#include <array>
#include <string>
#include <vector>

namespace klanglupe::bench {

namespace {

// How long a repaint may take before it counts as never coming. An answer on the X11 platform
// takes several round trips to the X server, each of which waits until the server gets a
// processor; on a loaded machine a single answer can take well over a second, and that is a slow
// sample to be measured, not a failure.
constexpr int RepaintTimeoutMs = 30000;

// What of the answer was not painted, for the benchmark's error.
std::string whatWasNotPainted(const harness::PaintWatcher& watcher,
                              const std::vector<QWidget*>& widgets, const QWindow* handle) {
    constexpr std::array<const char*, 4> Names{"the picture", "the notes field", "the name field",
                                               "the surface"};
    std::string missing;
    for (std::size_t i = 0; i < widgets.size() && i < Names.size(); ++i) {
        if (!watcher.allPainted({widgets[i]})) {
            missing += std::string(missing.empty() ? "" : ", ") + Names[i];
        }
    }
    return "not painted: " + missing +
           (handle != nullptr && handle->isExposed() ? "" : " (the window is not exposed)");
}

} // namespace

ToolClicker::ToolClicker() {
    // The first frame, as the event loop would paint it.
    const harness::PaintWatcher watcher;
    tool_ = startTool();
    routeEvents(*tool_);
    // Clicks before the window is on the screen would be answered by no repaint at all.
    if (!watcher.waitUntilAllPainted({tool_->window->widget()}, RepaintTimeoutMs)) {
        failure_ = "the window's first frame did not come";
    }
}

ToolClicker::~ToolClicker() {
    shutDownTool(*tool_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ToolClicker::isOpen() const {
    return failure_.empty() && tool_->window->isOpen();
}

std::optional<std::chrono::nanoseconds> ToolClicker::clickAndRepaint(int n) {
    platform::Window& window = *tool_->window;
    QWidget* control = window.control(n);
    if (control == nullptr) {
        failure_ = "there is no control " + std::to_string(n);
        return std::nullopt;
    }
    QWindow* handle = window.widget()->windowHandle();
    const QPoint point = harness::pointToClick(n, control->geometry());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
    // The press has been answered (the button shows it) long before the user lets go.
    const harness::PaintWatcher watcher;
    const auto released = std::chrono::steady_clock::now();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
    const std::vector<QWidget*> answer{window.control(gadget::KeyboardPictureControl),
                                       window.control(gadget::NotesField),
                                       window.control(gadget::NameField), window.surfaceWidget()};
    const bool repainted = watcher.waitUntilAllPainted(answer, RepaintTimeoutMs);
    if (!repainted) {
        failure_ = whatWasNotPainted(watcher, answer, handle);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!repainted) {
        return std::nullopt;
    }
    return std::chrono::steady_clock::now() - released;
}

} // namespace klanglupe::bench
