// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window while its results cannot be saved at once: another instance holds the
// lock, or the settings folder takes nothing.

#include "practice/carddeck.h"
#include "tests/ui/heldlock.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicequestionpage.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;
using test::roundOf;

[[nodiscard]] QString settingsFileName() {
    return QSettings(QSettings::UserScope, QStringLiteral("klanglupe"), QStringLiteral("klanglupe"))
        .fileName();
}

[[nodiscard]] QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Weiter" while another instance holds the lock: the click is handled and the next question
// shown while the lock is still held; the answer is written once it is let go.
TEST_F(PracticeWindowTest, WeiterWaitsForNoLockAndTheAnswerIsKept) {
    open(5, roundOf(5));
    start();
    const QString fileName = settingsFileName();
    test::HeldLock lock(test::lockNameOf(fileName));
    ASSERT_TRUE(lock.held());
    click(window->questionPage().giveUpButton());
    click(window->questionPage().nextButton());
    EXPECT_TRUE(lock.held()) << "the click came back while the lock was held";
    EXPECT_EQ(window->questionPage().counterLabel().text().toStdString(), "Frage 2 von 5");
    EXPECT_FALSE(bytesOf(fileName).contains("cards")) << "nothing written past the lock";
    EXPECT_EQ(parseDeck(settings->practiceCards("sight")).questionCount(), 1)
        << "kept for this run";
    lock.release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !settings->changesWaiting(); }, 30000));
    EXPECT_EQ(parseDeck(ToolSettings().practiceCards("sight")).questionCount(), 1)
        << "and in the file";
}

// A settings folder that cannot be made: a file stands where it should be.
class UnsavedRoundTest : public PracticeWindowTest {
protected:
    void SetUp() override {
        PracticeWindowTest::SetUp();
        QFile blocker(folder.filePath(QStringLiteral("blocked")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        test::useSettingsFolder(blocker.fileName());
        settings = std::make_unique<ToolSettings>();
    }
};

TEST_F(UnsavedRoundTest, IsSaidOnTheEndPageAndKeptForThisRun) {
    open(7, roundOf(5));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        round == 1 ? start() : click(window->endPage().newRoundButton());
        for (int i = 0; i < 5; ++i) {
            click(window->questionPage().giveUpButton());
            click(window->questionPage().nextButton());
        }
        ASSERT_EQ(window->page(), PracticeWindow::Page::End);
        const QLabel& said = window->endPage().storeProblemLabel();
        EXPECT_TRUE(said.isVisible());
        EXPECT_TRUE(said.text().contains(QStringLiteral("nicht speichern")))
            << said.text().toStdString();
        EXPECT_EQ(said.text().count(QLatin1Char('\n')), 0) << "said once";
        EXPECT_EQ(window->endPage().historyList().count(), round)
            << "every round of this run is listed";
        EXPECT_EQ(parseDeck(settings->practiceCards("sight")).questionCount(), 5 * round);
    }
}

TEST_F(PracticeWindowTest, ASavedRoundSaysNothingAboutSaving) {
    open(7, roundOf(5));
    start();
    for (int i = 0; i < 5; ++i) {
        click(window->questionPage().giveUpButton());
        click(window->questionPage().nextButton());
    }
    ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_FALSE(window->endPage().storeProblemLabel().isVisible());
}

} // namespace
} // namespace klanglupe
