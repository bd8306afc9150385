#pragma once

#include "sound/chordplayer.h"
#include "ui/options/settingtable.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <string>

// The user's settings of the tool, kept across runs. Reading never writes a file: a value is
// written only when it changes, so a user who changes nothing leaves no file behind.
namespace klanglupe {

// A new value for a kept text, made from the value stored now.
using StoredTextChange = std::function<std::string(const std::string& stored)>;

class ToolSettings {
public:
    // The settings of organisation and application "klanglupe" in the user's scope.
    ToolSettings();

    // A setting of the table, within its range (a switch 0 or 1); its default when not stored
    // or stored as something else.
    [[nodiscard]] int value(SettingId id) const;
    [[nodiscard]] SettingValues values() const;
    // Stores the value, clamped first; returns whether the stored value changed. A value that
    // cannot be written to the file still holds for this run (keptInFile() says so).
    bool setValue(SettingId id, int value);

    [[nodiscard]] bool soundOn() const { return value(SettingId::SoundOn) != 0; }
    [[nodiscard]] int volumePercent() const { return value(SettingId::VolumePercent); }
    [[nodiscard]] int arpeggioStepMs() const { return value(SettingId::ArpeggioStepMs); }
    [[nodiscard]] bool midiListening() const { return value(SettingId::MidiListening) != 0; }
    [[nodiscard]] bool theorySpelling() const { return value(SettingId::TheorySpelling) != 0; }
    // The practice window's own values, kept as it writes them (UTF-8); empty when never set.
    [[nodiscard]] std::string practiceChoice() const;
    [[nodiscard]] std::string practiceHistory() const;
    [[nodiscard]] std::string practiceCards() const;
    // Volume and arpeggio step as the chord player takes them.
    [[nodiscard]] sound::SoundSettings soundSettings() const;

    bool setSoundOn(bool on) { return setValue(SettingId::SoundOn, on ? 1 : 0); }
    bool setVolumePercent(int percent) { return setValue(SettingId::VolumePercent, percent); }
    bool setArpeggioStepMs(int ms) { return setValue(SettingId::ArpeggioStepMs, ms); }
    bool setMidiListening(bool on) { return setValue(SettingId::MidiListening, on ? 1 : 0); }
    bool setTheorySpelling(bool on) { return setValue(SettingId::TheorySpelling, on ? 1 : 0); }
    bool setPracticeChoice(const std::string& choice);
    bool setPracticeHistory(const std::string& history);
    // Stores change(the value stored now) and returns what is stored then. The file is read
    // afresh first, under a lock that every running instance takes for this, so that what
    // another instance stored meanwhile is the input and none of it is lost. Nothing is written
    // when change gives the stored value back. change may be called twice (before and after
    // the lock is taken) and must depend on its input alone.
    std::string updatePracticeHistory(const StoredTextChange& change);
    std::string updatePracticeCards(const StoredTextChange& change);

    // False once a change could not be written to the settings file (a read-only folder, a full
    // disk): the change holds for this run and the file stays as it was.
    [[nodiscard]] bool keptInFile() const { return keptInFile_; }
    // The settings file, for telling the user where.
    [[nodiscard]] QString fileName() const { return settings_.fileName(); }

private:
    [[nodiscard]] bool readBool(const QString& key, bool fallback) const;
    [[nodiscard]] int readInt(const QString& key, int fallback, int min, int max) const;
    [[nodiscard]] std::string readString(const QString& key) const;
    // Writes and saves value unless `current` already is it.
    bool write(const QString& key, const QVariant& current, const QVariant& value);
    std::string update(const QString& key, const StoredTextChange& change);

    mutable QSettings settings_;
    bool keptInFile_ = true;
};

} // namespace klanglupe
