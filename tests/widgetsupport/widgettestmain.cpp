#include "ui/platform/classiclook.h"

#include <QApplication>

#include <gtest/gtest.h>

// Runs the widget tests in one application with the tool's look. Without a display named, the
// offscreen platform serves, so that the tests also list and run on a machine without one.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef KLANGLUPE_TEST_SCALE_FACTOR
    // A test program built for one device pixel ratio runs at it, whatever the environment says.
    qputenv("QT_SCALE_FACTOR", KLANGLUPE_TEST_SCALE_FACTOR);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    klanglupe::platform::applyClassicLook();
    return RUN_ALL_TESTS();
}
