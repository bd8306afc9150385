#pragma once

#include "ui/app/featurewindows.h"

namespace klanglupe {

// The windows themselves, behind the features' interface: what the module exports, and what a
// test that links the windows hands the features directly.
class FeatureWindowSet final : public FeatureWindows {
public:
    [[nodiscard]] MadeWindow<HelpWindow> makeHelp() override;
    [[nodiscard]] MadeWindow<SettingsDialog>
    makeSettings(std::function<void(SettingId, int)> changed) override;
    void showSettingsStatus(SettingsDialog& window, const SettingsStatus& status) override;
    [[nodiscard]] MadeWindow<PracticeWindow>
    makePractice(PracticeServices services, std::optional<std::uint64_t> seed) override;
    [[nodiscard]] bool waitsForAnAnswer(const PracticeWindow& window) const override;
    bool takePlayedNotes(PracticeWindow& window, std::span<const int> midiNotes) override;
    [[nodiscard]] MadeWindow<DictionaryWindow> makeDictionary(DictionaryServices services) override;
    void playAgain(DictionaryWindow& window) override;
    bool showPlayedNotes(DictionaryWindow& window, std::span<const int> midiNotes) override;
};

// The one set of the process.
[[nodiscard]] FeatureWindows& linkedFeatureWindows();

} // namespace klanglupe
