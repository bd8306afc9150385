// SPDX-License-Identifier: GPL-3.0-or-later
// A control event repaints what it changes, not the whole window: re-creating the picture and
// the answer fields must leave the other controls unpainted.

#include "controls/gadgetnumber.h"
#include "harness/paintwatcher.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/controlrules.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace klanglupe {
namespace {

using RepaintArea = test::StartedTool;

TEST_F(RepaintArea, AControlEventRepaintsNoControlBesideTheAnswer) {
    for (const int n : {gadget::KeyboardPictureControl, gadget::RootPositionButton}) {
        SCOPED_TRACE("control " + std::to_string(n));
        // The first click may move the keyboard focus, which repaints the two controls that
        // lose and take it; the second is watched.
        test::raise(*tool, n, test::Input::Click);
        QCoreApplication::processEvents();
        const harness::PaintWatcher log;
        test::raise(*tool, n, test::Input::Click);
        QCoreApplication::processEvents();
        for (int other = 1; other <= gadget::LastGadget; ++other) {
            if (other != n && other != gadget::KeyboardPictureControl &&
                other != gadget::NotesField && other != gadget::NameField) {
                EXPECT_FALSE(log.wasPainted(tool->window->control(other)))
                    << "control " << other << " repainted";
            }
        }
        EXPECT_TRUE(log.wasPainted(tool->window->control(gadget::NotesField)));
    }
}

// The handling of an event paints nothing itself: what it changes goes to the screen in one frame
// once it is done, never a bare picture before the marks.
TEST_F(RepaintArea, AnEventIsPaintedInOneFrameOnceItIsHandled) {
    QCoreApplication::processEvents();
    const harness::PaintWatcher log;
    handleControlEvent(*tool, gadget::RootPositionButton);
    EXPECT_TRUE(log.nothingPainted());
    QCoreApplication::processEvents();
    for (const int n : {gadget::KeyboardPictureControl, gadget::NotesField, gadget::NameField}) {
        EXPECT_TRUE(log.wasPainted(tool->window->control(n))) << "control " << n;
    }
    test::deleteRetiredWidgets();
}

} // namespace
} // namespace klanglupe
