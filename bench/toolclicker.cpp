// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/toolclicker.h"

#include "controls/gadgetnumber.h"
#include "harness/clickpoint.h"
#include "harness/paintwatcher.h"
#include "midi/openmidiinput.h"
#include "sound/chordplayerloader.h"
#include "ui/app/featurewiring.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/staff/staffview.h"
#include "ui/mainwindow/startup.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/options/toolkeys.h"
#include "ui/options/toolsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::bench {

namespace {

// How long a repaint may take before it counts as never coming. An answer on the X11 platform
// takes several round trips to the X server, each of which waits until the server gets a
// processor; on a loaded machine a single answer can take well over a second, and that is a slow
// sample to be measured, not a failure.
constexpr int RepaintTimeoutMs = 30000;
// Loading the sound module and opening the MIDI pipe, on a machine as loaded.
constexpr int FeaturesReadyTimeoutMs = 30000;

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
    }
    return done();
}

// What of the answer was not painted, for the benchmark's error.
std::string whatWasNotPainted(const harness::PaintWatcher& watcher,
                              const std::vector<QWidget*>& widgets, const QWindow* handle) {
    constexpr std::array<const char*, 4> Names{"the picture", "the notes field", "the name field",
                                               "the surface"};
    std::string missing;
    for (std::size_t i = 0; i < widgets.size() && i < Names.size(); ++i) {
        if (!watcher.allPainted({widgets[i]})) {
            missing += std::string(missing.empty() ? "" : ", ") + Names[i];
        }
    }
    return "not painted: " + missing +
           (handle != nullptr && handle->isExposed() ? "" : " (the window is not exposed)");
}

} // namespace

ToolClicker::ToolClicker(const ClickerFeatures& features)
    : scratch_(std::make_unique<QTemporaryDir>()) {
    // The first frame, as the event loop would paint it.
    const harness::PaintWatcher watcher;
    tool_ = startTool();
    routeEvents(*tool_);
    // Clicks before the window is on the screen would be answered by no repaint at all.
    if (!watcher.waitUntilAllPainted({tool_->window->widget()}, RepaintTimeoutMs)) {
        failure_ = "the window's first frame did not come";
    }
    if (!features.soundOn && !features.midiPipe && features.midiInput.empty() &&
        !features.toolKeys) {
        return;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch_->path());
    settings_ = std::make_unique<ToolSettings>();
    RunOptions options;
    options.soundOn = features.soundOn;
    FeatureServices services;
    services.loadPlayer = [](const sound::SoundSettings& soundSettings) {
        return sound::loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, soundSettings);
    };
    const std::string fifo = scratch_->filePath("keyboard").toStdString();
    if (features.midiPipe && ::mkfifo(fifo.c_str(), 0600) == 0) {
        services.openMidi = [fifo] { return midi::openRawMidiInput(fifo); };
    } else if (!features.midiInput.empty()) {
        services.openMidi = [path = features.midiInput] { return midi::openRawMidiInput(path); };
    } else {
        services.openMidi = [] { return std::unique_ptr<midi::MidiInput>(); };
    }
    if (features.soundOn && !features.soundServer.empty()) {
        qputenv("PULSE_SERVER", QByteArray::fromStdString(features.soundServer));
    } else if (features.soundOn) {
        // A real output, which this machine may lack: the module's file output.
        qputenv("KLANGLUPE_SOUND_FILE", scratch_->filePath("sound.wav").toLocal8Bit());
    }
    features_ = std::make_unique<FeatureWiring>(*tool_, settings_.get(), options, services);
    if (!waitUntil([this] { return features_->isReady(); }, FeaturesReadyTimeoutMs)) {
        failure_ = "the features did not get ready";
    }
    if (features.soundOn && !features_->soundUnavailableReason().empty()) {
        failure_ = "no sound: " + features_->soundUnavailableReason();
    }
    if (features.midiPipe) {
        midiWriter_ = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (midiWriter_ < 0) {
            failure_ = "the MIDI pipe is not read";
        }
    }
}

ToolClicker::~ToolClicker() {
    if (midiWriter_ >= 0) {
        ::close(midiWriter_);
    }
    features_.reset();
    shutDownTool(*tool_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qunsetenv("KLANGLUPE_SOUND_FILE");
}

void ToolClicker::toggleSound() {
    if (features_) {
        features_->act(ToolAction::ToggleSound);
    }
}

bool ToolClicker::isOpen() const {
    return failure_.empty() && tool_->window->isOpen() && (!features_ || features_->isReady());
}

std::optional<std::chrono::nanoseconds> ToolClicker::clickAndRepaint(int n) {
    platform::Window& window = *tool_->window;
    QWidget* control = window.control(n);
    if (control == nullptr) {
        failure_ = "there is no control " + std::to_string(n);
        return std::nullopt;
    }
    QWindow* handle = window.widget()->windowHandle();
    const QPoint point = harness::pointToClick(n, control->geometry());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, point);
    // The press has been answered (the button shows it) long before the user lets go.
    const harness::PaintWatcher watcher;
    const auto released = std::chrono::steady_clock::now();
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, point);
    return answerRepaintTime(watcher, released);
}

std::optional<std::chrono::nanoseconds>
ToolClicker::playAndRepaint(const std::vector<std::uint8_t>& bytes) {
    if (midiWriter_ < 0) {
        failure_ = "there is no MIDI pipe";
        return std::nullopt;
    }
    // The answer comes once the event loop has read the bytes; the fields are cleared in place,
    // so it shows as their paint, which the watcher made before the write waits for.
    const harness::PaintWatcher watcher;
    const auto written = std::chrono::steady_clock::now();
    if (!writeMidi(bytes)) {
        return std::nullopt;
    }
    return answerRepaintTime(watcher, written);
}

bool ToolClicker::writeMidi(const std::vector<std::uint8_t>& bytes) {
    if (::write(midiWriter_, bytes.data(), bytes.size()) != static_cast<::ssize_t>(bytes.size())) {
        failure_ = "the MIDI bytes were not written at once";
        return false;
    }
    return true;
}

std::vector<QWidget*> ToolClicker::dictionaryAnswer() const {
    DictionaryWindow* dictionary = features_ ? features_->dictionaryWindow() : nullptr;
    if (dictionary == nullptr) {
        return {};
    }
    return {dictionary, &dictionary->keyboard(), &dictionary->titleLabel(), &dictionary->staff()};
}

std::optional<std::chrono::nanoseconds>
ToolClicker::openByKey(int key, const std::function<std::vector<QWidget*>()>& answer,
                       const char* what) {
    if (!features_) {
        failure_ = "the tool runs without its features";
        return std::nullopt;
    }
    QWindow* handle = tool_->window->widget()->windowHandle();
    const harness::PaintWatcher watcher;
    const auto pressed = std::chrono::steady_clock::now();
    QTest::keyClick(handle, static_cast<Qt::Key>(key));
    // The window is made by the press; its first frame comes from the event loop.
    const bool painted = waitUntil(
        [&] {
            const std::vector<QWidget*> widgets = answer();
            return !widgets.empty() && watcher.allPainted(widgets);
        },
        RepaintTimeoutMs);
    const auto elapsed = std::chrono::steady_clock::now() - pressed;
    if (!painted) {
        failure_ = std::string("the first frame did not come: ") + what;
        return std::nullopt;
    }
    return elapsed;
}

std::optional<std::chrono::nanoseconds> ToolClicker::openDictionary() {
    return openByKey(
        Qt::Key_F9, [this] { return dictionaryAnswer(); }, "the dictionary");
}

std::optional<std::chrono::nanoseconds> ToolClicker::openPractice() {
    // Whatever of the window can be seen: the whole of its first frame (the window itself is
    // covered by its controls, which Qt paints in its place).
    const auto shown = [this] {
        std::vector<QWidget*> widgets;
        QWidget* practice = features_ ? features_->practiceWindow() : nullptr;
        if (practice == nullptr || !practice->isVisible()) {
            return widgets;
        }
        for (QWidget* child : practice->findChildren<QWidget*>()) {
            if (child->isVisible() && !child->visibleRegion().isEmpty()) {
                widgets.push_back(child);
            }
        }
        return widgets;
    };
    return openByKey(Qt::Key_F7, shown, "the practice window");
}

std::optional<std::chrono::nanoseconds>
ToolClicker::playAndRepaintDictionary(const std::vector<std::uint8_t>& bytes) {
    const std::vector<QWidget*> answer = dictionaryAnswer();
    if (midiWriter_ < 0 || answer.empty()) {
        failure_ = "there is no MIDI pipe or no dictionary";
        return std::nullopt;
    }
    const harness::PaintWatcher watcher;
    const auto written = std::chrono::steady_clock::now();
    if (!writeMidi(bytes)) {
        return std::nullopt;
    }
    const bool repainted =
        watcher.waitUntilAllPainted({answer[1], answer[2], answer[3]}, RepaintTimeoutMs);
    const auto elapsed = std::chrono::steady_clock::now() - written;
    QCoreApplication::processEvents();
    if (!repainted) {
        failure_ = "the dictionary's answer was not repainted";
        return std::nullopt;
    }
    return elapsed;
}

std::optional<std::chrono::nanoseconds>
ToolClicker::answerRepaintTime(const harness::PaintWatcher& watcher,
                               std::chrono::steady_clock::time_point input) {
    platform::Window& window = *tool_->window;
    const std::vector<QWidget*> answer{window.control(gadget::KeyboardPictureControl),
                                       window.control(gadget::NotesField),
                                       window.control(gadget::NameField), window.surfaceWidget()};
    const bool repainted = watcher.waitUntilAllPainted(answer, RepaintTimeoutMs);
    const auto elapsed = std::chrono::steady_clock::now() - input;
    if (!repainted) {
        failure_ = whatWasNotPainted(watcher, answer, window.widget()->windowHandle());
    }
    // What follows the paint (starting the sound) before the next input.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!repainted) {
        return std::nullopt;
    }
    return elapsed;
}

} // namespace klanglupe::bench
