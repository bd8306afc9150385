// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end test programs' main: the harness's processes want a Qt application.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
