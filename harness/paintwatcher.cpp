// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/paintwatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace klanglupe::harness {

// Filters the events of the application object, which come by before their receivers get them, and
// keeps the receivers of paint events in painted_. That set only grows, so one paint counts for
// the rest of the watcher's life. The application object must exist before the watcher and outlive
// it.
PaintWatcher::PaintWatcher() {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatcher::~PaintWatcher() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintWatcher::wasPainted(const QObject* object) const {
    return painted_.count(object) != 0;
}

bool PaintWatcher::allPainted(const std::vector<QWidget*>& widgets) const {
    return std::all_of(widgets.begin(), widgets.end(), [this](const QWidget* widget) {
        return widget == nullptr || wasPainted(widget);
    });
}

bool PaintWatcher::waitUntilAllPainted(const std::vector<QWidget*>& widgets, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    while (!allPainted(widgets) && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
    }
    // Asked anew: the last round of events may have painted the rest just as the time ran out.
    return allPainted(widgets);
}

bool PaintWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        painted_.insert(watched);
    }
    // True would keep the event from its widget, which would then not paint.
    return false;
}

} // namespace klanglupe::harness
