#include "bench/toolclicker.h"

#include "chord/gadgetnumber.h"
#include "ui/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace klanglupe::bench {

namespace {

// Notes every widget painted while it exists; the toolkit may paint inside the delivery of the
// click itself, before the widgets that show the answer are known.
class PaintWatcher : public QObject {
public:
    PaintWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintWatcher(const PaintWatcher&) = delete;
    PaintWatcher& operator=(const PaintWatcher&) = delete;

    [[nodiscard]] bool allPainted(const std::vector<QWidget*>& widgets) const {
        return std::all_of(widgets.begin(), widgets.end(), [this](QWidget* widget) {
            return widget == nullptr ||
                   std::find(painted_.begin(), painted_.end(), widget) != painted_.end();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_.push_back(watched);
        }
        return false;
    }

private:
    std::vector<QObject*> painted_;
};

// How long a repaint may take before it counts as never coming. An answer on the X11 platform
// takes several round trips to the X server, each of which waits until the server gets a
// processor; on a loaded machine a single answer can take well over a second, and that is a slow
// sample to be measured, not a failure.
constexpr int RepaintTimeoutMs = 30000;

// Runs the event loop until every widget has been painted, for at most timeoutMs.
bool repaintAll(const PaintWatcher& watcher, const std::vector<QWidget*>& widgets, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!watcher.allPainted(widgets) && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
    }
    return watcher.allPainted(widgets);
}

// What of the answer was not painted, for the benchmark's error.
std::string whatWasNotPainted(const PaintWatcher& watcher, const std::vector<QWidget*>& widgets,
                              const QWindow* handle) {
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

// Where the user clicks control n: the box of a check box or option button, a point of the
// keyboard picture between the keys' marks, the middle of anything else.
QPoint pointToClick(const QWidget& control, int n) {
    if (n == gadget::KeyboardPictureControl) {
        return {250, 345};
    }
    const QRect place = control.geometry();
    if (n >= gadget::MinorSeventhOption && n <= gadget::MinorCheckBox) {
        return {place.left() + 8, place.center().y()};
    }
    return place.center();
}

} // namespace

ToolClicker::ToolClicker() {
    // The first frame, as the event loop would paint it.
    const PaintWatcher watcher;
    tool_ = startTool();
    routeEvents(*tool_);
    // Clicks before the window is on the screen would be answered by no repaint at all.
    if (!repaintAll(watcher, {tool_->window->widget()}, RepaintTimeoutMs)) {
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
    const QPoint point = pointToClick(*control, n);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
    // The press has been answered (the button shows it) long before the user lets go.
    const PaintWatcher watcher;
    const auto released = std::chrono::steady_clock::now();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
    const std::vector<QWidget*> answer{
        window.control(gadget::KeyboardPictureControl), window.control(gadget::NotesField),
        window.control(gadget::NameField), dynamic_cast<QWidget*>(&window.surface())};
    const bool repainted = repaintAll(watcher, answer, RepaintTimeoutMs);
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
