// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"
#include "sound/pianos.h"

#include <array>
#include <cstddef>
#include <string_view>

// Every setting the user can change in the settings window, one row each: the stored key, its
// type, default and range, and how the settings window shows it. Storage (ToolSettings), the
// settings window and the features all read this table, so that a new setting is one row here
// plus the code that uses its value.
namespace klanglupe {

// The rows' order: the enum's values index the table.
enum class SettingId : int {
    SoundOn,
    VolumePercent,
    ArpeggioStepMs,
    MidiListening,
    TheorySpelling,
    Piano,
    KeysEnglish,
    JudgeHeldStill,
    HeldStillMs,
    PedalChecks,
};

enum class SettingType {
    Switch, // stored as true or false, read as 0 or 1
    Number, // a whole number within min..max; others are clamped into it
};

// The control the settings window shows a setting with.
enum class SettingControl {
    CheckBox, // its label is the box's text
    Slider,   // with the value and the unit beside it
    SpinBox,  // with the unit as its suffix
    Choice,   // a list of what the machine offers (the pianos installed)
};

// Which group of the settings window a setting stands in, in the groups' order.
enum class SettingGroup {
    Sound,    // "Ton"
    Midi,     // "MIDI"
    Chords,   // "Akkorde"
    Practice, // "Üben mit dem MIDI-Keyboard"
};

struct SettingDefinition {
    SettingId id;
    std::string_view key; // in the settings file: "group/name"
    SettingType type;
    int defaultValue; // a switch: 0 off, 1 on
    int min = 0;
    int max = 1;
    // The settings window: where and as what; the label with its mnemonic (&), the name a screen
    // reader says, the unit after the value, and the steps of the arrow and page keys.
    SettingGroup group = SettingGroup::Sound;
    SettingControl control = SettingControl::CheckBox;
    std::string_view label;
    std::string_view accessibleName;
    std::string_view unit = {};
    int singleStep = 1;
    int pageStep = 10;
    // Shown on the line of the switch before it, whose value it refines.
    bool besideTheSwitchBefore = false;
};

inline constexpr std::array<SettingDefinition, 10> SettingTable{{
    {SettingId::SoundOn, "sound/on", SettingType::Switch, 0, 0, 1, SettingGroup::Sound,
     SettingControl::CheckBox, "&Ton an", "Ton an"},
    {SettingId::VolumePercent, "sound/volumePercent", SettingType::Number,
     sound::SoundSettings{}.volumePercent, 0, 100, SettingGroup::Sound, SettingControl::Slider,
     "&Lautstärke:", "Lautstärke", " %", 5, 10},
    {SettingId::ArpeggioStepMs, "sound/arpeggioStepMs", SettingType::Number, 250, 100, 600,
     SettingGroup::Sound, SettingControl::SpinBox,
     "&Arpeggio:", "Arpeggio: Zeit zwischen zwei Tasten", " ms zwischen zwei Tasten", 10, 100},
    // A connected keyboard is listened to unless the user switches it off.
    {SettingId::MidiListening, "midi/listening", SettingType::Switch, 1, 0, 1, SettingGroup::Midi,
     SettingControl::CheckBox, "&MIDI-Keyboard abhören", "MIDI-Keyboard abhören"},
    // The main window's answer fields spell a chord as theory does ("Es", "es,g,b") instead of
    // by the keys' names.
    {SettingId::TheorySpelling, "chords/theorySpelling", SettingType::Switch, 0, 0, 1,
     SettingGroup::Chords, SettingControl::CheckBox, "Akkorde nach der &Harmonielehre schreiben",
     "Akkorde nach der Harmonielehre schreiben"},
    // The soundfont the piano comes from: a sound::PianoId; one not installed plays the standard.
    {SettingId::Piano, "sound/piano", SettingType::Number, 0, 0, sound::PianoCount - 1,
     SettingGroup::Sound, SettingControl::Choice, "&Klavier:", "Klavier"},
    // The window "Tonarten" writes English names ("Eb major", "ii", "V7"); its own switch
    // "Englische Namen" changes it too.
    {SettingId::KeysEnglish, "keys/englishNames", SettingType::Switch, 0, 0, 1,
     SettingGroup::Chords, SettingControl::CheckBox, "Tonarten mit en&glischen Namen",
     "Tonarten mit englischen Namen"},
    // A chord played for a practice question is judged when the learner says so (Return,
    // "Prüfen"); with this on also once the same keys have been held still for the hold time.
    // Off unless chosen: a learner who pauses to think or to search a key is not judged on the
    // way.
    {SettingId::JudgeHeldStill, "practice/judgeHeldStill", SettingType::Switch, 0, 0, 1,
     SettingGroup::Midi, SettingControl::CheckBox, "Üben: &prüfen, wenn die Tasten still liegen",
     "Üben: prüfen, wenn die Tasten still liegen"},
    {SettingId::HeldStillMs, "practice/heldStillMs", SettingType::Number, 1000, 300, 5000,
     SettingGroup::Midi, SettingControl::SpinBox, "Haltezeit:", "Haltezeit bis zum Prüfen", " ms",
     100, 500, true},
    // The sustain pedal pressed says "Prüfen" for a chord played for a practice question.
    {SettingId::PedalChecks, "practice/pedalChecks", SettingType::Switch, 0, 0, 1,
     SettingGroup::Midi, SettingControl::CheckBox, "Üben: &das Haltepedal zählt als Prüfen",
     "Üben: das Haltepedal zählt als Prüfen"},
}};

inline constexpr std::size_t SettingCount = SettingTable.size();

[[nodiscard]] constexpr const SettingDefinition& settingDefinition(SettingId id) {
    return SettingTable[static_cast<std::size_t>(id)];
}

// Each row stands at its own id's place.
static_assert([] {
    for (std::size_t i = 0; i < SettingCount; ++i) {
        if (static_cast<std::size_t>(SettingTable[i].id) != i) {
            return false;
        }
    }
    return true;
}());

// A value of every setting, in the table's order.
struct SettingValues {
    std::array<int, SettingCount> values{};

    [[nodiscard]] constexpr int operator[](SettingId id) const {
        return values[static_cast<std::size_t>(id)];
    }
    constexpr int& operator[](SettingId id) { return values[static_cast<std::size_t>(id)]; }

    friend bool operator==(const SettingValues&, const SettingValues&) = default;
};

// Every setting at its default.
[[nodiscard]] constexpr SettingValues defaultSettingValues() {
    SettingValues defaults;
    for (const SettingDefinition& setting : SettingTable) {
        defaults[setting.id] = setting.defaultValue;
    }
    return defaults;
}

// The value clamped into the setting's range (a switch: any non-zero value is on).
[[nodiscard]] constexpr int clampedSetting(SettingId id, int value) {
    const SettingDefinition& setting = settingDefinition(id);
    if (setting.type == SettingType::Switch) {
        return value != 0 ? 1 : 0;
    }
    return value < setting.min ? setting.min : (value > setting.max ? setting.max : value);
}

inline constexpr int MinVolumePercent = settingDefinition(SettingId::VolumePercent).min;
inline constexpr int MaxVolumePercent = settingDefinition(SettingId::VolumePercent).max;
inline constexpr int DefaultVolumePercent =
    settingDefinition(SettingId::VolumePercent).defaultValue;
inline constexpr int MinArpeggioStepMs = settingDefinition(SettingId::ArpeggioStepMs).min;
inline constexpr int MaxArpeggioStepMs = settingDefinition(SettingId::ArpeggioStepMs).max;
inline constexpr int DefaultArpeggioStepMs =
    settingDefinition(SettingId::ArpeggioStepMs).defaultValue;
inline constexpr bool DefaultMidiListening =
    settingDefinition(SettingId::MidiListening).defaultValue != 0;

} // namespace klanglupe
