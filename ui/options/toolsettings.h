// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"
#include "ui/options/settingtable.h"

#include <QDateTime>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The user's settings of the tool, kept across runs. Reading never writes a file: a value is
// written only when it changes, so a user who changes nothing leaves no file behind. Every write
// reads the file afresh and replaces it whole, under a lock that every running instance takes,
// so that what another instance stored meanwhile is kept. No write waits for that lock: while
// another instance holds it, changes wait in this run (and count for it) and a timer tries again.
namespace klanglupe {

// A new value for a kept text, made from the value stored now.
using StoredTextChange = std::function<std::string(const std::string& stored)>;

class ToolSettings {
public:
    // A lock another instance holds longer than this is a hung instance's: the changes are
    // written without it then. A hung instance's lock goes stale after 30 s, and is taken over;
    // one that still cannot be taken is unusable.
    static constexpr std::chrono::milliseconds LockGivenUpAfter{45000};

    // The settings of organisation and application "klanglupe" in the user's scope.
    // Clears the temporary files that writers killed while saving left beside the file.
    // lockGivenUpAfter is shorter only where a test plays the hung instance.
    explicit ToolSettings(std::chrono::milliseconds lockGivenUpAfter = LockGivenUpAfter);
    // Writes what still waits, waiting for the lock a little: nothing else would.
    ~ToolSettings();
    ToolSettings(const ToolSettings&) = delete;
    ToolSettings& operator=(const ToolSettings&) = delete;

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
    // The learner's cards: of the deck named (a way of asking's own), or without a name the
    // deck every way of asking shared before.
    [[nodiscard]] std::string practiceCards(std::string_view deck = {}) const;
    // Volume and arpeggio step as the chord player takes them.
    [[nodiscard]] sound::SoundSettings soundSettings() const;

    bool setSoundOn(bool on) { return setValue(SettingId::SoundOn, on ? 1 : 0); }
    bool setVolumePercent(int percent) { return setValue(SettingId::VolumePercent, percent); }
    bool setArpeggioStepMs(int ms) { return setValue(SettingId::ArpeggioStepMs, ms); }
    bool setMidiListening(bool on) { return setValue(SettingId::MidiListening, on ? 1 : 0); }
    bool setTheorySpelling(bool on) { return setValue(SettingId::TheorySpelling, on ? 1 : 0); }
    bool setPracticeChoice(const std::string& choice);
    bool setPracticeHistory(const std::string& history);
    // Stores change(the value stored now) and returns this run's value then. Under the lock
    // change is given the value as the file holds it, with what another instance stored
    // meanwhile, so none of that is lost; until then (the lock held elsewhere) it is given this
    // run's value. Nothing is written when change gives the value back. change is called more
    // than once, maybe later: it must depend on its input alone and own what it uses. A stored
    // text that would not read back as written (a hand-edited file) is kept: the file as it
    // was is set aside beside it before anything is written.
    std::string updatePracticeHistory(const StoredTextChange& change);
    std::string updatePracticeCards(const StoredTextChange& change, std::string_view deck = {});
    // The key practice's own texts ("keypractice/<name>"), read and updated as the practice's.
    [[nodiscard]] std::string keyPracticeText(std::string_view name) const;
    std::string updateKeyPracticeText(std::string_view name, const StoredTextChange& change);

    // Whether changes wait to be written: for the lock another instance holds, or for a folder
    // that refused them.
    [[nodiscard]] bool changesWaiting() const { return !waiting_.empty(); }
    // What a learner should be told about the practice results' saving, in a sentence or two:
    // that they are not saved, that the lock cannot be used, where an unreadable file was set
    // aside. Empty while all is well.
    [[nodiscard]] QString practiceStoreProblem() const;

    // False once a change could not be written to the settings file (a read-only folder, a full
    // disk): the change holds for this run and the file stays as it was.
    [[nodiscard]] bool keptInFile() const { return keptInFile_; }
    // The settings file, for telling the user where.
    [[nodiscard]] QString fileName() const { return settings_.fileName(); }

private:
    struct WaitingChange {
        QString key;
        std::function<QVariant(const QVariant& stored)> change;
        bool keepsText; // a text this run adds to, which must not be replaced with less
    };
    enum class LockWait { None, AtEnd };

    // This run's value: as last read afresh or as the file was at the start, with what waits.
    [[nodiscard]] QVariant stored(const QString& key) const;
    [[nodiscard]] bool readBool(const QString& key, bool fallback) const;
    [[nodiscard]] int readInt(const QString& key, int fallback, int min, int max) const;
    [[nodiscard]] std::string readString(const QString& key) const;
    // Writes and saves value unless `current` already is it.
    bool write(const QString& key, const QVariant& current, const QVariant& value);
    std::string update(const QString& key, const StoredTextChange& change);
    void wait(WaitingChange change);
    // Writes the waiting changes under the lock if it is free (AtEnd: after a while, or
    // without it); else the timer tries again.
    void writeWaiting(LockWait lockWait);
    // Whether the lock file is no lock another instance holds: a folder, unreadable, or held
    // for longer than any write takes.
    [[nodiscard]] bool lockUnusable(const QString& lockName);
    // The waiting changes applied to the file's values; false when an unreadable text could not
    // be set aside, so the file must stay as it is.
    bool applyWaiting(QSettings& file, const QByteArray& raw);
    bool setAside(const QByteArray& raw);

    QSettings settings_;               // the file as it was at the start
    QHash<QString, QVariant> current_; // as last read afresh, with the waiting changes
    std::vector<WaitingChange> waiting_;
    QTimer retry_;
    std::chrono::milliseconds lockGivenUpAfter_;
    QDateTime lockRefusedSince_;
    bool keptInFile_ = true;
    bool practiceUnsaved_ = false;
    QString lockProblem_;
    QString setAsideAs_;
};

} // namespace klanglupe
