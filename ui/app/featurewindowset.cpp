/*
 * Builds the four feature windows and passes calls on to them, so that code holding only the
 * interface needs none of their classes. Each make function hands a new window to made(), which
 * gives the caller ownership through the widget pointer and a typed pointer to the same object.
 * The caller passes that typed window back by reference into the other calls; the set itself keeps
 * no window and no state.
 */
#include "ui/app/featurewindowset.h"

#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/settingsdialog.h"

#include <QObject>

#include <utility>

namespace klanglupe {

namespace {

template <typename Window> MadeWindow<Window> made(std::unique_ptr<Window> window) {
    // The plain pointer is taken before the move, because a moved-from unique_ptr is null and
    // would leave the second member empty.
    Window* named = window.get();
    return {std::move(window), named};
}

} // namespace

MadeWindow<HelpWindow> FeatureWindowSet::makeHelp() {
    return made(std::make_unique<HelpWindow>());
}

MadeWindow<SettingsDialog>
FeatureWindowSet::makeSettings(std::function<void(SettingId, int)> changed) {
    auto window = std::make_unique<SettingsDialog>();
    // The dialog is both sender and context of the connection, so the stored callback is destroyed
    // along with the dialog. An empty function is accepted and the change is then told to nobody.
    QObject::connect(window.get(), &SettingsDialog::settingChanged, window.get(),
                     [changed = std::move(changed)](SettingId id, int value) {
                         if (changed) {
                             changed(id, value);
                         }
                     });
    return made(std::move(window));
}

void FeatureWindowSet::showSettingsStatus(SettingsDialog& window, const SettingsStatus& status) {
    window.showValues(status.values);
    window.showSoundStatus(status.soundUnavailableReason);
    window.showStorageStatus(status.storageProblem);
    window.showMidiStatus(status.midiInputs, status.midiUnavailableReason);
}

MadeWindow<PracticeWindow> FeatureWindowSet::makePractice(PracticeServices services,
                                                          std::optional<std::uint64_t> seed) {
    return made(std::make_unique<PracticeWindow>(std::move(services), seed));
}

bool FeatureWindowSet::waitsForAnAnswer(const PracticeWindow& window) const {
    return window.waitsForAnAnswer();
}

bool FeatureWindowSet::takePlayedNotes(PracticeWindow& window, std::span<const int> midiNotes) {
    return window.takePlayedNotes(midiNotes);
}

MadeWindow<DictionaryWindow> FeatureWindowSet::makeDictionary(DictionaryServices services) {
    return made(std::make_unique<DictionaryWindow>(std::move(services)));
}

void FeatureWindowSet::playAgain(DictionaryWindow& window) {
    window.playAgain();
}

bool FeatureWindowSet::showPlayedNotes(DictionaryWindow& window, std::span<const int> midiNotes) {
    return window.showPlayedNotes(midiNotes);
}

FeatureWindows& linkedFeatureWindows() {
    // Constructed on the first call and shared by later ones, so repeated calls return the same
    // address.
    static FeatureWindowSet windows;
    return windows;
}

} // namespace klanglupe
