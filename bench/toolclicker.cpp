#include "bench/toolclicker.h"

#include "controls/gadgetnumber.h"
#include "ui/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>
#include <cstdio>

namespace klanglupe::bench {

namespace {

// Notes every widget painted while it exists; Qt may paint inside the delivery of the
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

    size_t count() const {
        for (auto* o : painted_)
            fprintf(stderr, " %s", o->metaObject()->className());
        return painted_.size();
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

// Runs the event loop until every widget has been painted, for at most timeoutMs.
bool repaintAll(const PaintWatcher& watcher, const std::vector<QWidget*>& widgets, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!watcher.allPainted(widgets) && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
    }
    return watcher.allPainted(widgets);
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
    repaintAll(watcher, {tool_->window->widget()}, 5000);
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
    const QPoint point = pointToClick(*control, n);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
    // The press has been answered (the button shows it) long before the user lets go.
    const PaintWatcher watcher;
    const auto released = std::chrono::steady_clock::now();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
    const bool repainted = repaintAll(watcher,
                                      {window.control(gadget::KeyboardPictureControl),
                                       window.control(gadget::NotesField),
                                       window.control(gadget::NameField), window.surfaceWidget()},
                                      1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!repainted) {
        return std::nullopt;
    }
    return std::chrono::steady_clock::now() - released;
}

} // namespace klanglupe::bench
