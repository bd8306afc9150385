// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QEvent;
class QWidget;

namespace klanglupe {

// Makes a call once a widget has been painted, after the paint pass has ended, so that work
// that takes time (starting a sound) never delays what the user sees.
class AfterPaint : public QObject {
public:
    explicit AfterPaint(std::function<void()> call);
    ~AfterPaint() override;
    AfterPaint(const AfterPaint&) = delete;
    AfterPaint& operator=(const AfterPaint&) = delete;

    // Arms the call for the next paint of widget, dropping one armed before and not yet made.
    // A widget that cannot be painted now (its window hidden or not on the screen) has the call
    // made right after the current event instead.
    void arm(QWidget& widget);
    // Drops an armed call.
    void disarm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopWatching();
    void callSoon();

    std::function<void()> call_;
    QPointer<QWidget> watched_;
    std::uint64_t generation_ = 0; // a queued call of an older generation is dropped
};

} // namespace klanglupe
