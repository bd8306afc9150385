// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/classiclook.h"

#include <QApplication>

#include <gtest/gtest.h>

// Runs the widget tests in one application with the tool's look. Without a display named, the
// offscreen platform serves, so that the tests also list and run on a machine without one.
// Linked by every widget test program (klanglupe_add_test ... WIDGET_MAIN).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    klanglupe::platform::applyClassicLook();
    return RUN_ALL_TESTS();
}
