// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with sound on a real PulseAudio server at its default settings (a null sink
// that nobody records, which takes data only every second or so), under a private X server:
// clicks a user makes quickly while a chord sounds are each answered on the screen at once; the
// window "Tonarten" is heard there too.

#include "tests/e2e/toolwindow.h"
#include "tests/e2e/windowpoints.h"
#include "tests/e2e/xwatch.h"

#include "harness/clickpoint.h"
#include "harness/monitorrecorder.h"
#include "harness/pulseserver.h"
#include "harness/xsession.h"
#include "tests/support/controlplaces.h"
#include "tests/support/scopedvariable.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace klanglupe::e2e {
namespace {

using test::ScopedVariable;

constexpr int Clicks = 10;
constexpr int ClickSpacingMs = 300;
// The three inversions of C, clicked in turn: each answer differs from the one before.
const std::vector<int> Inversions{13, 14, 15};

class SoundEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        ASSERT_TRUE(server_.isReady()) << server_.failure().toStdString();
        session_ = std::make_unique<harness::XSession>();
        ASSERT_TRUE(session_->isReady()) << session_->failure().toStdString();
        tool_ = std::make_unique<ToolWindow>(*session_, KLANGLUPE_BINARY, QStringList{"--sound"});
        ASSERT_EQ(tool_->waitForWindow().toStdString(), "");
        tool_->parkPointer();
        watch_ = std::make_unique<XWatch>(session_->display());
        ASSERT_TRUE(watch_->isConnected());
        const auto client = tool_->clientRect();
        ASSERT_TRUE(client.has_value());
        nameField_ = NameField.translated(client->topLeft());
    }

    void TearDown() override {
        watch_.reset();
        tool_.reset();
        session_.reset();
    }

    // The name field once it has settled on an answer other than `before`: the same in two
    // grabs in a row.
    QImage settledAnswer(const QImage& before) {
        QImage last;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const QImage now = watch_->grabScreen(nameField_);
            if (!now.isNull() && now == last && now != before) {
                return now;
            }
            last = now;
            QThread::msleep(50);
        }
        return {};
    }

    QTemporaryDir scratch_;
    const ScopedVariable ownSettings_{"XDG_CONFIG_HOME", scratch_.path().toStdString()};
    harness::PulseServer server_;
    const ScopedVariable soundServer_{"PULSE_SERVER", server_.address().toStdString()};
    std::unique_ptr<harness::XSession> session_;
    std::unique_ptr<ToolWindow> tool_;
    std::unique_ptr<XWatch> watch_;
    QRect nameField_;
};

TEST_F(SoundEndToEnd, QuickClicksWhileAChordSoundsAreEachAnswered) {
    // Each inversion's answer as the screen shows it, clicked slowly; each one sounds.
    std::map<int, QImage> answers;
    QImage before = watch_->grabScreen(nameField_);
    for (const int control : Inversions) {
        tool_->click(pointToClick(control));
        answers[control] = before = settledAnswer(before);
        ASSERT_FALSE(answers[control].isNull());
    }

    // Ten clicks 0.3 s apart, each while the chord of the one before sounds: its answer must be
    // on the screen before the next click is sent.
    std::vector<int> unanswered;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Clicks; ++i) {
        const int control = Inversions[static_cast<std::size_t>(i) % Inversions.size()];
        tool_->click(pointToClick(control));
        const qint64 nextClick = std::max<qint64>((i + 1) * ClickSpacingMs, clock.elapsed() + 50);
        bool answered = false;
        while (!answered && clock.elapsed() < nextClick) {
            answered = watch_->grabScreen(nameField_) == answers[control];
            QThread::msleep(5);
        }
        if (!answered) {
            unanswered.push_back(i);
        }
        while (clock.elapsed() < nextClick) {
            QThread::msleep(5);
        }
    }
    EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " of " << Clicks
                                    << " answers were not painted before the next click";

    // And the chords do sound: one more click, heard on the sink's monitor.
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    const std::size_t from = recorder.sampleCount();
    tool_->click(pointToClick(13));
    QElapsedTimer listening;
    listening.start();
    while (!recorder.firstSoundFrom(from) && listening.elapsed() < 10000) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(recorder.firstSoundFrom(from).has_value()) << "the chord was not heard";
    EXPECT_TRUE(tool_->isRunning()) << tool_->errorOutput().toStdString();
}

// The window "Tonarten" on the same kind of server: opened at start, its shown chord played
// again with F5 and heard on the sink's monitor.
TEST(KeysWindowSound, ItsChordsAreHeardOnARealServer) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    harness::PulseServer server;
    ASSERT_TRUE(server.isReady()) << server.failure().toStdString();
    const ScopedVariable soundServer{"PULSE_SERVER", server.address().toStdString()};
    harness::XSession session;
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    ToolWindow tool(session, KLANGLUPE_BINARY, QStringList{"--sound", "--keys"});
    ASSERT_EQ(tool.waitForWindow(QStringLiteral("^Tonarten")).toStdString(), "");
    const harness::MonitorRecorder recorder(server.address());
    ASSERT_TRUE(recorder.isRecording());
    const std::size_t from = recorder.sampleCount();
    tool.key(QStringLiteral("F5"));
    QElapsedTimer listening;
    listening.start();
    while (!recorder.firstSoundFrom(from) && listening.elapsed() < 10000) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(recorder.firstSoundFrom(from).has_value()) << "the chord was not heard";
    EXPECT_TRUE(tool.isRunning()) << tool.errorOutput().toStdString();
}

} // namespace
} // namespace klanglupe::e2e
