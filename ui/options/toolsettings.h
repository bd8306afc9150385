#pragma once

#include "sound/chordplayer.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <string>

// The user's settings of the tool, kept across runs. Reading never writes a file: a value is
// written only when it changes, so a user who changes nothing leaves no file behind.
namespace klanglupe {

inline constexpr int MinVolumePercent = 0;
inline constexpr int MaxVolumePercent = 100;
inline constexpr int MinArpeggioStepMs = 100;
inline constexpr int MaxArpeggioStepMs = 600;
inline constexpr int DefaultArpeggioStepMs = 250;
inline constexpr int DefaultVolumePercent = sound::SoundSettings{}.volumePercent;
// A connected keyboard is listened to unless the user switches it off.
inline constexpr bool DefaultMidiListening = true;

class ToolSettings {
public:
    // The settings of organisation and application "klanglupe" in the user's scope.
    ToolSettings();

    [[nodiscard]] bool soundOn() const;
    [[nodiscard]] int volumePercent() const;  // MinVolumePercent..MaxVolumePercent
    [[nodiscard]] int arpeggioStepMs() const; // MinArpeggioStepMs..MaxArpeggioStepMs
    [[nodiscard]] bool midiListening() const;
    // The practice window's own values, kept as it writes them (UTF-8); empty when never set.
    [[nodiscard]] std::string practiceChoice() const;
    [[nodiscard]] std::string practiceHistory() const;
    // The spaced repetition's cards, as the practice window writes them.
    [[nodiscard]] std::string practiceDeck() const;
    // Volume and arpeggio step as the chord player takes them.
    [[nodiscard]] sound::SoundSettings soundSettings() const;

    // Each returns whether the stored value changed; out-of-range numbers are clamped first.
    bool setSoundOn(bool on);
    bool setVolumePercent(int percent);
    bool setArpeggioStepMs(int ms);
    bool setMidiListening(bool on);
    bool setPracticeChoice(const std::string& choice);
    bool setPracticeHistory(const std::string& history);
    bool setPracticeDeck(const std::string& deck);

private:
    [[nodiscard]] bool readBool(const QString& key, bool fallback) const;
    [[nodiscard]] int readInt(const QString& key, int fallback, int min, int max) const;
    [[nodiscard]] std::string readString(const QString& key) const;
    // Writes and saves value unless `current` already is it.
    bool write(const QString& key, const QVariant& current, const QVariant& value);

    mutable QSettings settings_;
};

} // namespace klanglupe
