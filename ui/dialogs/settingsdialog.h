// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/options/settingtable.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QWidget;

// The settings window: one control for each row of the setting table, in its group, and what the
// tool says about sound, MIDI and the settings file. It knows neither the player nor the MIDI
// source: it shows the values and the status it is given and reports each change the user makes
// by a signal.
namespace klanglupe {

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // Shows values without reporting them as changes; numbers out of range are clamped.
    void showValues(const SettingValues& values);
    [[nodiscard]] SettingValues values() const;
    // reason: why there is no sound (the player's unavailableReason()); empty hides the line.
    void showSoundStatus(const std::string& reason);
    // The MIDI inputs listened to, and why there is no MIDI (empty when there is).
    void showMidiStatus(const std::vector<std::string>& inputNames, const std::string& reason);
    // Why changes hold for this run only (the settings file cannot be written); empty hides it.
    void showStorageStatus(const QString& text);
    // The modules the program could not load, and why (one sentence each); empty hides the line.
    void showModuleStatus(const std::vector<std::string>& failures);

    // The control of a setting: a QCheckBox, QSlider or QSpinBox as its row in the table says.
    [[nodiscard]] QWidget& control(SettingId id) const;
    template <typename Control> [[nodiscard]] Control& controlAs(SettingId id) const {
        return *qobject_cast<Control*>(&control(id));
    }
    [[nodiscard]] QListWidget& midiInputList() const { return *midiInputs_; }
    [[nodiscard]] QLabel& soundStatusLabel() const { return *soundStatus_; }
    [[nodiscard]] QLabel& midiStatusLabel() const { return *midiStatus_; }
    [[nodiscard]] QLabel& storageStatusLabel() const { return *storageStatus_; }
    [[nodiscard]] QLabel& moduleStatusLabel() const { return *moduleStatus_; }

Q_SIGNALS:
    void settingChanged(klanglupe::SettingId id, int value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Tall enough for every line of its status, as far as the screen allows: Qt sizes a window
    // once, at most two thirds of the screen high, and a status that grows would be cut off.
    void fitHeight();
    // The group's settings, in the table's order, each on a row of the form; the controls join
    // the focus order.
    QGroupBox* makeGroup(SettingGroup group, const QString& title, QFormLayout*& form);
    void addSettingRow(const SettingDefinition& setting, QFormLayout& form);
    void makeMidiRows(QFormLayout& form);
    void report(SettingId id, int value);

    std::array<QWidget*, SettingCount> controls_{};
    std::array<QLabel*, SettingCount> valueLabels_{}; // a slider's value beside it, else null
    std::vector<QWidget*> focusOrder_;
    QLabel* soundStatus_ = nullptr;
    QListWidget* midiInputs_ = nullptr;
    QLabel* midiStatus_ = nullptr;
    QLabel* storageStatus_ = nullptr;
    QLabel* moduleStatus_ = nullptr;
    bool showing_ = false; // values come from the program, not from the user
};

} // namespace klanglupe
