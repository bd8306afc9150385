#include "ui/app/featurewindowset.h"

#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/settingsdialog.h"

#include <QObject>

#include <utility>

namespace klanglupe {

std::unique_ptr<QWidget> FeatureWindowSet::makeHelp() {
    return std::make_unique<HelpWindow>();
}

std::unique_ptr<QWidget>
FeatureWindowSet::makeSettings(std::function<void(SettingId, int)> changed) {
    auto window = std::make_unique<SettingsDialog>();
    QObject::connect(window.get(), &SettingsDialog::settingChanged, window.get(),
                     [changed = std::move(changed)](SettingId id, int value) {
                         if (changed) {
                             changed(id, value);
                         }
                     });
    return window;
}

void FeatureWindowSet::showSettingsStatus(SettingsDialog& window, const SettingsStatus& status) {
    window.showValues(status.values);
    window.showSoundStatus(status.soundUnavailableReason);
    window.showStorageStatus(status.storageProblem);
    window.showMidiStatus(status.midiInputs, status.midiUnavailableReason);
}

std::unique_ptr<QWidget> FeatureWindowSet::makePractice(PracticeServices services,
                                                        std::optional<std::uint64_t> seed) {
    return std::make_unique<PracticeWindow>(std::move(services), seed);
}

bool FeatureWindowSet::waitsForAnAnswer(const PracticeWindow& window) const {
    return window.waitsForAnAnswer();
}

bool FeatureWindowSet::takePlayedNotes(PracticeWindow& window, std::span<const int> midiNotes) {
    return window.takePlayedNotes(midiNotes);
}

std::unique_ptr<QWidget> FeatureWindowSet::makeDictionary(DictionaryServices services) {
    return std::make_unique<DictionaryWindow>(std::move(services));
}

void FeatureWindowSet::playAgain(DictionaryWindow& window) {
    window.playAgain();
}

bool FeatureWindowSet::showPlayedNotes(DictionaryWindow& window, std::span<const int> midiNotes) {
    return window.showPlayedNotes(midiNotes);
}

FeatureWindows& linkedFeatureWindows() {
    static FeatureWindowSet windows;
    return windows;
}

} // namespace klanglupe
