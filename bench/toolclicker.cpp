#include "bench/toolclicker.h"

#include "controls/gadgetnumber.h"
#include "harness/clickpoint.h"
#include "harness/paintwatcher.h"
#include "midi/openmidiinput.h"
#include "sound/chordplayerloader.h"
#include "ui/features.h"
#include "ui/startup.h"
#include "ui/toolsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::bench {

namespace {

constexpr int WaitMs = 5000;

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < WaitMs) {
        QCoreApplication::processEvents();
    }
    return done();
}

} // namespace

ToolClicker::ToolClicker(const ClickerFeatures& features)
    : scratch_(std::make_unique<QTemporaryDir>()) {
    // The first frame, as the event loop would paint it.
    const harness::PaintWatcher watcher;
    tool_ = startTool();
    routeEvents(*tool_);
    watcher.waitUntilAllPainted({tool_->window->widget()}, WaitMs);
    if (!features.soundOn && !features.midiPipe) {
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
    } else {
        services.openMidi = [] { return std::unique_ptr<midi::MidiInput>(); };
    }
    if (features.soundOn) {
        // A real output, which this machine may lack: the module's file output.
        qputenv("KLANGLUPE_SOUND_FILE", scratch_->filePath("sound.wav").toLocal8Bit());
    }
    features_ = std::make_unique<Features>(*tool_, settings_.get(), options, services);
    waitUntil([this] { return features_->isReady(); });
    if (features.soundOn && !features_->soundUnavailableReason().empty()) {
        std::fprintf(stderr, "no sound: %s\n", features_->soundUnavailableReason().c_str());
        soundFailed_ = true;
    }
    if (features.midiPipe) {
        midiWriter_ = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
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

bool ToolClicker::isOpen() const {
    return tool_->window->isOpen() && (!features_ || features_->isReady()) && !soundFailed_;
}

std::optional<std::chrono::nanoseconds> ToolClicker::clickAndRepaint(int n) {
    platform::Window& window = *tool_->window;
    QWidget* control = window.control(n);
    if (control == nullptr) {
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
        return std::nullopt;
    }
    platform::Window& window = *tool_->window;
    const QWidget* before = window.control(gadget::NameField);
    const harness::PaintWatcher watcher;
    const auto written = std::chrono::steady_clock::now();
    if (::write(midiWriter_, bytes.data(), bytes.size()) != static_cast<::ssize_t>(bytes.size())) {
        return std::nullopt;
    }
    // The answer re-creates the fields; then their paint is waited for.
    if (!waitUntil([&] { return window.control(gadget::NameField) != before; })) {
        return std::nullopt;
    }
    return answerRepaintTime(watcher, written);
}

std::optional<std::chrono::nanoseconds>
ToolClicker::answerRepaintTime(const harness::PaintWatcher& watcher,
                               std::chrono::steady_clock::time_point input) {
    platform::Window& window = *tool_->window;
    const bool repainted = watcher.waitUntilAllPainted(
        {window.control(gadget::KeyboardPictureControl), window.control(gadget::NotesField),
         window.control(gadget::NameField), window.surfaceWidget()},
        1000);
    const auto elapsed = std::chrono::steady_clock::now() - input;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!repainted) {
        return std::nullopt;
    }
    return elapsed;
}

} // namespace klanglupe::bench
