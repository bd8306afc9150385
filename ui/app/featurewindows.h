#pragma once

#include "ui/dictionary/dictionarywindow.h"
#include "ui/options/settingtable.h"
#include "ui/practicewindow/practicewindow.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The help, settings, practice and dictionary windows live in a module of their own, loaded when
// the first of them opens, so that a plain start links, relocates and initialises none of their
// code. The features reach them only through this interface: the program holds each window as a
// widget of the module's and asks the module for whatever else it wants of it.
namespace klanglupe {

class HelpWindow;
class SettingsDialog;

// What the settings window shows besides the values.
struct SettingsStatus {
    SettingValues values;
    std::string soundUnavailableReason; // empty while sound that is on can sound
    QString storageProblem;             // empty while the settings are kept in their file
    std::vector<std::string> midiInputs;
    std::string midiUnavailableReason;
};

// A window the module made: owned as a widget, and named by its class for the calls below (a
// cast in the program would need the class's code).
template <typename Window> struct MadeWindow {
    std::unique_ptr<QWidget> widget;
    Window* window = nullptr; // the same object
};

class FeatureWindows {
public:
    virtual ~FeatureWindows() = default;

    [[nodiscard]] virtual MadeWindow<HelpWindow> makeHelp() = 0;

    // changed: told of every setting the user changes in the window.
    [[nodiscard]] virtual MadeWindow<SettingsDialog>
    makeSettings(std::function<void(SettingId, int)> changed) = 0;
    virtual void showSettingsStatus(SettingsDialog& window, const SettingsStatus& status) = 0;

    [[nodiscard]] virtual MadeWindow<PracticeWindow>
    makePractice(PracticeServices services, std::optional<std::uint64_t> seed) = 0;
    [[nodiscard]] virtual bool waitsForAnAnswer(const PracticeWindow& window) const = 0;
    virtual bool takePlayedNotes(PracticeWindow& window, std::span<const int> midiNotes) = 0;

    [[nodiscard]] virtual MadeWindow<DictionaryWindow>
    makeDictionary(DictionaryServices services) = 0;
    virtual void playAgain(DictionaryWindow& window) = 0;
    virtual bool showPlayedNotes(DictionaryWindow& window, std::span<const int> midiNotes) = 0;
};

// The module's one export: the windows it makes, alive as long as the process.
using FeatureWindowsFunction = FeatureWindows* (*)();
inline constexpr const char* FeatureWindowsSymbol = "klanglupe_feature_windows";

} // namespace klanglupe
