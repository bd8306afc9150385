#pragma once

#include "ui/options/toolsettings.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QSlider;
class QSpinBox;

// The settings window: sound and MIDI. It knows neither the player nor the MIDI source: it shows
// the values and the status it is given and reports each change the user makes by a signal.
namespace klanglupe {

struct SettingsValues {
    bool soundOn = false;
    int volumePercent = DefaultVolumePercent;
    int arpeggioStepMs = DefaultArpeggioStepMs;
    bool midiListening = DefaultMidiListening;

    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // Shows values without reporting them as changes; numbers out of range are clamped.
    void showValues(const SettingsValues& values);
    [[nodiscard]] SettingsValues values() const;
    // reason: why there is no sound (the player's unavailableReason()); empty hides the line.
    void showSoundStatus(const std::string& reason);
    // The MIDI inputs listened to, and why there is no MIDI (empty when there is).
    void showMidiStatus(const std::vector<std::string>& inputNames, const std::string& reason);

    [[nodiscard]] QCheckBox& soundOnBox() const { return *soundOn_; }
    [[nodiscard]] QSlider& volumeSlider() const { return *volume_; }
    [[nodiscard]] QSpinBox& arpeggioStepBox() const { return *arpeggioStep_; }
    [[nodiscard]] QCheckBox& midiListeningBox() const { return *midiListening_; }
    [[nodiscard]] QListWidget& midiInputList() const { return *midiInputs_; }
    [[nodiscard]] QLabel& soundStatusLabel() const { return *soundStatus_; }
    [[nodiscard]] QLabel& midiStatusLabel() const { return *midiStatus_; }

Q_SIGNALS:
    void soundOnChanged(bool on);
    void volumeChanged(int percent);
    void arpeggioStepChanged(int ms);
    void midiListeningChanged(bool on);

private:
    void showVolume(int percent);

    QCheckBox* soundOn_;
    QSlider* volume_;
    QLabel* volumeValue_;
    QSpinBox* arpeggioStep_;
    QLabel* soundStatus_;
    QCheckBox* midiListening_;
    QListWidget* midiInputs_;
    QLabel* midiStatus_;
    bool showing_ = false; // values come from the program, not from the user
};

} // namespace klanglupe
