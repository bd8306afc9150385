// A control event repaints what it changes, not the whole window: re-creating the picture and
// the answer fields must leave the other controls unpainted.

#include "controls/gadgetnumber.h"
#include "tests/ui/tooltestsupport.h"
#include "tests/ui/uitestsupport.h"
#include "ui/controlrules.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace klanglupe {
namespace {

// Notes every widget that gets a paint event while it exists.
class PaintLog : public QObject {
public:
    PaintLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

    std::set<const QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched);
        }
        return false;
    }
};

using RepaintArea = test::StartedTool;

TEST_F(RepaintArea, AControlEventRepaintsNoControlBesideTheAnswer) {
    for (const int n : {gadget::KeyboardPictureControl, gadget::RootPositionButton}) {
        SCOPED_TRACE("control " + std::to_string(n));
        // The first click may move the keyboard focus, which repaints the two controls that
        // lose and take it; the second is watched.
        test::raise(*tool, n, test::Input::Click);
        QCoreApplication::processEvents();
        const PaintLog log;
        test::raise(*tool, n, test::Input::Click);
        QCoreApplication::processEvents();
        for (int other = 1; other <= gadget::LastGadget; ++other) {
            if (other != n && other != gadget::KeyboardPictureControl &&
                other != gadget::NotesField && other != gadget::NameField) {
                EXPECT_EQ(log.painted.count(tool->window->control(other)), 0U)
                    << "control " << other << " repainted";
            }
        }
        EXPECT_EQ(log.painted.count(tool->window->control(gadget::NotesField)), 1U);
    }
}

// The handling of an event paints nothing itself: what it changes goes to the screen in one frame
// once it is done, never a bare picture before the marks.
TEST_F(RepaintArea, AnEventIsPaintedInOneFrameOnceItIsHandled) {
    QCoreApplication::processEvents();
    const PaintLog log;
    handleControlEvent(*tool, gadget::RootPositionButton);
    EXPECT_TRUE(log.painted.empty());
    QCoreApplication::processEvents();
    for (const int n : {gadget::KeyboardPictureControl, gadget::NotesField, gadget::NameField}) {
        EXPECT_EQ(log.painted.count(tool->window->control(n)), 1U) << "control " << n;
    }
    test::deleteRetiredWidgets();
}

} // namespace
} // namespace klanglupe
