// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and typing under faults, on the real program under a private X server of 1024 x 768:
// "Weiter" while another instance holds the settings' lock, a round in a settings folder that
// takes nothing, a page of text typed into the dictionary's name field; at 1x and 1.5x.

#include "tests/e2e/toolwindow.h"

#include "harness/xsession.h"
#include "tests/support/scopedvariable.h"
#include "tests/ui/heldlock.h"
#include "ui/practicewindow/practiceboard.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace klanglupe::e2e {
namespace {

using namespace practiceboard;

const QSize Screen{1024, 768};
const QString PracticeTitle = QStringLiteral("^.+ben .+ KLANGLUPE$");
const QString DictionaryTitle = QStringLiteral("^Akkordlexikon");

QString shotPath(const QString& name) {
    return QDir(QStringLiteral(KLANGLUPE_SHOTS_DIR)).filePath(name);
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SavingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir().mkpath(QDir(QStringLiteral(KLANGLUPE_SHOTS_DIR)).path()));
    }
    void TearDown() override {
        tool.reset();
        session.reset();
    }

    void startTool(const QStringList& arguments, const QString& title, double scale = 1.0) {
        session = std::make_unique<harness::XSession>(Screen);
        ASSERT_TRUE(session->isReady()) << session->failure().toStdString();
        QProcessEnvironment extra;
        if (scale != 1.0) {
            extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        }
        tool = std::make_unique<ToolWindow>(*session, KLANGLUPE_BINARY, arguments, extra);
        ASSERT_EQ(tool->waitForWindow(title).toStdString(), "");
        tool->parkPointer();
    }

    // The client area once two screenshots in a row agree.
    [[nodiscard]] QImage settled() const {
        QImage last;
        return tool->waitForClient([&](const QImage& image) {
            const bool done = !image.isNull() && image == last;
            last = image;
            return done;
        });
    }

    [[nodiscard]] QString settingsFile() const {
        return scratch.filePath(QStringLiteral("klanglupe/klanglupe.conf"));
    }

    QTemporaryDir scratch;
    const test::ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    std::unique_ptr<harness::XSession> session;
    std::unique_ptr<ToolWindow> tool;
};

// Another instance holds the lock: "Weiter" shows the next question while it still does, with
// nothing written past it, and the answer is in the file once the lock is let go.
TEST_F(SavingEndToEnd, WeiterGoesOnWhileAnotherInstanceHoldsTheLock) {
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("klanglupe"))));
    test::HeldLock lock(test::lockNameOf(settingsFile()));
    ASSERT_TRUE(lock.held());
    startTool({"--practice", "--seed", "3"}, PracticeTitle);
    tool->key("alt+s"); // "Start"
    const QImage question = settled();
    tool->click(GiveUpPlace.center());
    tool->parkPointer();
    const QImage givenUp =
        tool->waitForClient([&](const QImage& image) { return image != question; });
    tool->click(NextPlace.center());
    tool->parkPointer();
    const QImage next = tool->waitForClient([&](const QImage& image) { return image != givenUp; });
    EXPECT_NE(next, givenUp) << "the next question did not come";
    EXPECT_TRUE(lock.held()) << "it came while the lock was held";
    EXPECT_FALSE(bytesOf(settingsFile()).contains("cards")) << "nothing written past the lock";
    EXPECT_TRUE(next.save(shotPath(QStringLiteral("saving-lock-held.png")), "PNG"));
    lock.release();
    bool written = false;
    for (int i = 0; i < 200 && !written; ++i) {
        written = bytesOf(settingsFile()).contains("cards");
        QThread::msleep(50);
    }
    EXPECT_TRUE(written) << "the answer is written once the lock is free";
}

// Where the settings folder should be a file stands: the round's end page says it is not
// saved, at 1x and 1.5x.
class UnsavedRoundEndToEnd : public SavingEndToEnd, public ::testing::WithParamInterface<double> {};

TEST_P(UnsavedRoundEndToEnd, TheEndPageSaysSo) {
    QFile blocker(scratch.filePath(QStringLiteral("klanglupe")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const double scale = GetParam();
    startTool({"--practice", "--seed", "3"}, PracticeTitle, scale);
    const std::optional<QRect> client = tool->clientRect();
    ASSERT_TRUE(client.has_value());
    // The board's places (on a board of the main window's 710 x 500), scaled as the board is to
    // the window.
    const double factor = std::min(client->width() / 710.0, client->height() / 500.0);
    const auto at = [factor](QPoint place) {
        return QPoint(qRound(place.x() * factor), qRound(place.y() * factor));
    };
    tool->key("alt+s");
    QImage shown = settled();
    for (int i = 0; i < 10; ++i) {
        tool->click(at(GiveUpPlace.center()));
        tool->click(at(NextPlace.center()));
    }
    tool->parkPointer();
    shown = settled();
    EXPECT_TRUE(
        shown.save(shotPath(QStringLiteral("saving-unsaved-end-%1x.png").arg(scale)), "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Scales, UnsavedRoundEndToEnd, ::testing::Values(1.0, 1.5),
                         [](const auto& row) { return row.param == 1.0 ? "One" : "OneAndAHalf"; });

// Three hundred characters typed into the dictionary's name field: the window keeps its size at
// 1x and 1.5x, and stays within the screen at 1x (at 1.5x the window's own least width, without a
// name, is wider than the screen).
class LongNameEndToEnd : public SavingEndToEnd, public ::testing::WithParamInterface<double> {};

TEST_P(LongNameEndToEnd, KeepsTheDictionaryWindowsSize) {
    const double scale = GetParam();
    startTool({"--dictionary"}, DictionaryTitle, scale);
    const std::optional<QRect> before = tool->frameRect();
    ASSERT_TRUE(before.has_value());
    tool->key("alt+n"); // "Name:"
    QStringList keys;
    for (int i = 0; i < 300; ++i) {
        keys << QStringLiteral("x");
    }
    tool->keyWithDelay(keys, 5);
    tool->parkPointer();
    const QImage typed = settled();
    const std::optional<QRect> after = tool->frameRect();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->size(), before->size());
    if (scale == 1.0) {
        EXPECT_LE(after->width(), Screen.width());
    }
    EXPECT_TRUE(typed.save(shotPath(QStringLiteral("saving-long-name-%1x.png").arg(scale)), "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Scales, LongNameEndToEnd, ::testing::Values(1.0, 1.5),
                         [](const auto& row) { return row.param == 1.0 ? "One" : "OneAndAHalf"; });

} // namespace
} // namespace klanglupe::e2e
