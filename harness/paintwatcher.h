// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <set>
#include <vector>

class QEvent;
class QWidget;

namespace klanglupe::harness {

// Notes every widget that gets a paint event while the watcher exists. Qt may paint inside the
// delivery of a click itself, before the widgets that show its answer are known, so the watcher
// is made before the event it watches.
class PaintWatcher : public QObject {
public:
    PaintWatcher();
    ~PaintWatcher() override;
    PaintWatcher(const PaintWatcher&) = delete;
    PaintWatcher& operator=(const PaintWatcher&) = delete;

    [[nodiscard]] bool wasPainted(const QObject* object) const;
    [[nodiscard]] bool nothingPainted() const { return painted_.empty(); }
    // A missing widget (null) counts as painted.
    [[nodiscard]] bool allPainted(const std::vector<QWidget*>& widgets) const;
    // Runs the event loop until every widget has been painted, for at most timeoutMs.
    bool waitUntilAllPainted(const std::vector<QWidget*>& widgets, int timeoutMs) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<const QObject*> painted_;
};

} // namespace klanglupe::harness
