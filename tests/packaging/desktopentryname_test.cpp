// SPDX-License-Identifier: GPL-3.0-or-later
// The running program names its desktop entry, so that a desktop matches its window to the
// installed entry and shows the entry's icon and name for it.

#include "tests/packaging/installedtool.h"
#include "ui/platform/application.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace klanglupe::packaging {
namespace {

TEST(DesktopEntryName, IsTheNameOfTheInstalledEntry) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const platform::Application application;
    ASSERT_TRUE(application.isReady()) << application.failure();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(AppId));
}

} // namespace
} // namespace klanglupe::packaging
