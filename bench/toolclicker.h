// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/mainwindow/mainwindowstate.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTemporaryDir;
class QWidget;

namespace klanglupe {
class FeatureWiring;
class ToolSettings;
namespace harness {
class PaintWatcher;
}
} // namespace klanglupe

namespace klanglupe::bench {

// What of the tool's features runs beside the window.
struct ClickerFeatures {
    bool soundOn = false;  // the real sound module, its output going to a file
    bool midiPipe = false; // raw MIDI bytes from a named pipe, written by playAndRepaint()
    // With soundOn: the PulseAudio server (PULSE_SERVER) the sound goes to instead of a file.
    std::string soundServer;
    std::string midiInput; // else raw MIDI bytes from this path (/dev/zero: an endless flood)
    bool toolKeys = false; // the features with neither: the tool's keys and further windows
};

// The tool started in this process, its events routed as the event loop routes them, driven by
// mouse clicks delivered to its window as the window system delivers them, or by MIDI bytes.
class ToolClicker {
public:
    explicit ToolClicker(const ClickerFeatures& features = {});
    ~ToolClicker();
    ToolClicker(const ToolClicker&) = delete;
    ToolClicker& operator=(const ToolClicker&) = delete;

    // False also when the window's first frame did not come or a feature asked for is missing.
    [[nodiscard]] bool isOpen() const;
    // Why the start-up or the last input failed.
    [[nodiscard]] const std::string& failure() const { return failure_; }
    [[nodiscard]] MainWindowState& tool() { return *tool_; }

    // A left click on control n, then whatever the answer makes Qt do, up to the end of
    // the repaint of the picture 24, the fields 25 and 26 and the marks over them; replaced
    // controls are deleted. Returns the time from the release of the button, which raises the
    // control event, to the end of the repaint; nullopt when the repaint did not come. What the
    // tool does after the paint (starting the sound) follows before the next click.
    std::optional<std::chrono::nanoseconds> clickAndRepaint(int n);

    // Switches the sound off or on again, as F6 does.
    void toggleSound();

    // Writes MIDI bytes into the pipe at once, then as clickAndRepaint(): the time from the
    // write to the end of the repaint of the new answer.
    std::optional<std::chrono::nanoseconds> playAndRepaint(const std::vector<std::uint8_t>& bytes);

    // Presses F9 in the main window and waits for the chord dictionary's first frame: the time
    // from the press to the end of the paint of the window, its keyboard and its answer.
    std::optional<std::chrono::nanoseconds> openDictionary();

    // Presses F7 in the main window and waits for the practice window's first frame: the time
    // from the press to the end of the paint of the window and of every control it shows.
    std::optional<std::chrono::nanoseconds> openPractice();

    // With the dictionary open: writes MIDI bytes into the pipe at once; the time from the write
    // to the end of the repaint of the dictionary's keyboard and answer.
    std::optional<std::chrono::nanoseconds>
    playAndRepaintDictionary(const std::vector<std::uint8_t>& bytes);

private:
    // The dictionary's widgets that show an answer: the window, its keyboard, its name, its
    // staff.
    [[nodiscard]] std::vector<QWidget*> dictionaryAnswer() const;
    // Presses key in the main window and waits until every widget answer() gives has been
    // painted (none yet: not made); the time from the press to the end of that paint.
    std::optional<std::chrono::nanoseconds>
    openByKey(int key, const std::function<std::vector<QWidget*>()>& answer, const char* what);
    // Writes bytes into the MIDI pipe at once; false (and why, in failure_) when it cannot.
    bool writeMidi(const std::vector<std::uint8_t>& bytes);

    // Waits for the repaint of the answer that the input at `input` brought, then lets what
    // follows the paint happen; the time from the input to the end of the repaint.
    std::optional<std::chrono::nanoseconds>
    answerRepaintTime(const harness::PaintWatcher& watcher,
                      std::chrono::steady_clock::time_point input);

    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<MainWindowState> tool_;
    std::unique_ptr<ToolSettings> settings_;
    std::unique_ptr<FeatureWiring> features_;
    int midiWriter_ = -1;
    std::string failure_;
};

} // namespace klanglupe::bench
