// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/gadgetnumber.h"
#include "midi/openmidiinput.h"
#include "sound/chordplayer.h"
#include "tests/support/settingsfolder.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "ui/mainwindow/controlrules.h"
#include "ui/app/featurewiring.h"
#include "ui/options/toolsettings.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::test {

// What the main window shows: every control's state and enabled state, the answer's texts, and
// the answer fields and the picture with its marks as painted (the focus, which clicks move and
// keys do not, left out).
struct Look {
    std::vector<int> states;
    std::vector<bool> enabled;
    std::string name;
    std::string notes;
    QImage answerArea;

    bool operator==(const Look&) const = default;
};

inline Look lookOf(const MainWindowState& tool) {
    Look look;
    for (int n = 1; n <= gadget::MinorCheckBox; ++n) {
        look.states.push_back(tool.window->state(n));
        const QWidget* control = tool.window->control(n);
        look.enabled.push_back(control != nullptr && control->isEnabled());
    }
    look.name = fieldText(tool, gadget::NameField);
    look.notes = fieldText(tool, gadget::NotesField);
    look.answerArea = grabClient(*tool.window).copy(0, 240, 710, 260);
    return look;
}

// A player that only records what it is asked to do.
class RecordingPlayer : public sound::ChordPlayer {
public:
    struct Play {
        std::vector<int> notes; // rising
        sound::PlayStyle style;
    };

    void play(std::span<const int> midiNotes, sound::PlayStyle style) override {
        std::vector<int> notes(midiNotes.begin(), midiNotes.end());
        std::sort(notes.begin(), notes.end());
        plays.push_back({std::move(notes), style});
        if (onPlay) {
            onPlay();
        }
    }
    void stop() override { ++stops; }
    void setSettings(const sound::SoundSettings& newSettings) override { settings = newSettings; }
    [[nodiscard]] bool isSounding() const override { return false; }
    [[nodiscard]] std::string unavailableReason() const override { return reason; }
    void checkOutput() override { ++checks; }
    void setAvailabilityListener(std::function<void()> newListener) override {
        listener = std::move(newListener);
    }

    std::vector<Play> plays;
    int stops = 0;
    int checks = 0; // how often asked to look for its output again
    sound::SoundSettings settings;
    std::string reason;
    std::function<void()> onPlay;
    std::function<void()> listener; // told by a real player from its sound thread
};

// A started tool with its features, its settings in a folder of the test's own, and a recording
// player; the features are made by start(), so that each test chooses its options.
class ToolWithFeatures : public StartedTool {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        useSettingsFolder(folder.path());
        StartedTool::SetUp();
        tool->window->setControlEventHandler([this](int number) {
            ++events;
            handleControlEvent(*tool, number);
        });
        services.loadPlayer = [this](const sound::SoundSettings& soundSettings) {
            ++loads;
            auto made = std::make_unique<RecordingPlayer>();
            made->settings = soundSettings;
            made->reason = playerReason;
            player = made.get();
            return made;
        };
        services.openMidi = [] { return std::unique_ptr<midi::MidiInput>(); };
    }

    void TearDown() override {
        features.reset();
        settings.reset();
        StartedTool::TearDown();
    }

    // Makes the features and lets them do what they put off until the window is on the screen.
    void start(const RunOptions& options = {}) {
        settings = std::make_unique<ToolSettings>();
        features = std::make_unique<FeatureWiring>(*tool, settings.get(), options, services);
        ASSERT_TRUE(QTest::qWaitFor([this] { return features->isReady(); }, 5000));
    }

    // Pressed and released through the main window, as the window system delivers keys.
    void pressKey(Qt::Key key) const {
        QTest::keyClick(tool->window->widget()->windowHandle(), key);
        deleteRetiredWidgets();
    }

    [[nodiscard]] QStringList filesWritten() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir folder;
    FeatureServices services;
    std::string playerReason; // what the next player loaded says
    int loads = 0;
    RecordingPlayer* player = nullptr; // the last one loaded, owned by the features
    int events = 0;
    std::unique_ptr<ToolSettings> settings;
    std::unique_ptr<FeatureWiring> features;
};

// The tool listening to a named pipe of the test's own, and a writer on it: a keyboard played
// by the test.
class ToolWithMidiPipe : public ToolWithFeatures {
protected:
    void SetUp() override {
        ToolWithFeatures::SetUp();
        fifo = folder.filePath(QStringLiteral("keyboard")).toStdString();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        services.openMidi = [this] { return midi::openRawMidiInput(fifo); };
    }

    void TearDown() override {
        if (writer >= 0) {
            ::close(writer);
        }
        ToolWithFeatures::TearDown();
    }

    // Starts the features, which open the pipe, and opens the writer.
    void listenToPipe(const RunOptions& options = {}) {
        start(options);
        ASSERT_TRUE(features->midiListening());
        writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
    }

    // Whether the tool has read everything written and waits on no key.
    [[nodiscard]] bool midiDone() const {
        int waiting = 0;
        return ::ioctl(writer, FIONREAD, &waiting) == 0 && waiting == 0 && !features->midiBusy();
    }

    // Writes the messages (each with its afterMs and bytes) with their gaps from a thread of its
    // own while the event loop runs, then waits until the hand has finished and nothing more is
    // pending.
    template <typename Message> void playTimed(const std::vector<Message>& messages) {
        std::atomic<bool> done = false;
        std::thread hand([&] {
            for (const Message& message : messages) {
                std::this_thread::sleep_for(std::chrono::milliseconds(message.afterMs));
                if (::write(writer, message.bytes.data(), message.bytes.size()) !=
                    static_cast<::ssize_t>(message.bytes.size())) {
                    ADD_FAILURE() << "a message was not written whole";
                }
            }
            done = true;
        });
        const bool finished = QTest::qWaitFor([&] { return done && midiDone(); }, 10000);
        hand.join();
        ASSERT_TRUE(finished) << "the tool still waits on the keys";
        QCoreApplication::processEvents();
    }

    std::string fifo;
    int writer = -1;
};

} // namespace klanglupe::test
