#include "ui/options/toolsettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace klanglupe {

namespace {

QString keyOf(SettingId id) {
    const std::string_view key = settingDefinition(id).key;
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

const QString PracticeChoiceKey = QStringLiteral("practice/choice");
const QString PracticeHistoryKey = QStringLiteral("practice/history");
const QString PracticeCardsKey = QStringLiteral("practice/cards");
// How long an update waits for another instance's; far longer than one takes.
constexpr int UpdateLockWaitMs = 5000;

// QSettings reads the file again only when its size or modification time (in milliseconds)
// differs from what it read last. File times tick coarsely (a few milliseconds), so two
// instances writing within one tick could leave a file of the same size and time, which the
// other would take for the one it knows. Each update therefore leaves the file a time later
// than the one before it.
void keepLaterThan(const QString& fileName, const QDateTime& before) {
    if (!before.isValid() || QFileInfo(fileName).lastModified() > before) {
        return;
    }
    QFile file(fileName);
    if (file.open(QIODevice::Append)) {
        file.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

} // namespace

ToolSettings::ToolSettings()
    : settings_(QSettings::UserScope, QStringLiteral("klanglupe"), QStringLiteral("klanglupe")) {}

bool ToolSettings::readBool(const QString& key, bool fallback) const {
    const QVariant stored = settings_.value(key);
    // Only what this class writes counts; anything else someone put there reads as the default.
    if (stored.typeId() == QMetaType::Bool) {
        return stored.toBool();
    }
    const QString text = stored.toString();
    if (text == QStringLiteral("true") || text == QStringLiteral("false")) {
        return text == QStringLiteral("true");
    }
    return fallback;
}

int ToolSettings::readInt(const QString& key, int fallback, int min, int max) const {
    bool ok = false;
    const int stored = settings_.value(key).toInt(&ok);
    return ok ? std::clamp(stored, min, max) : fallback;
}

std::string ToolSettings::readString(const QString& key) const {
    return settings_.value(key).toString().toStdString();
}

bool ToolSettings::write(const QString& key, const QVariant& current, const QVariant& value) {
    if (current == value) {
        return false;
    }
    settings_.setValue(key, value);
    // The file is replaced whole through a temporary one, so a failed write leaves it as it was;
    // the value stays in memory for this run.
    settings_.sync();
    if (settings_.status() != QSettings::NoError) {
        keptInFile_ = false;
    }
    return true;
}

std::string ToolSettings::update(const QString& key, const StoredTextChange& change) {
    settings_.sync(); // takes in what other instances wrote
    if (const std::string stored = readString(key); change(stored) == stored) {
        return stored; // nothing to write: no lock, no folder, no file
    }
    const QString fileName = settings_.fileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QLockFile lock(fileName + QStringLiteral(".practice-lock"));
    // Without the lock (a read-only folder, an instance that hangs) the update still goes on:
    // keeping this run's value beats losing it. The lock goes with this scope.
    lock.tryLock(UpdateLockWaitMs);
    const QDateTime before = QFileInfo(fileName).lastModified();
    settings_.sync(); // again, now that no other instance writes
    const std::string stored = readString(key);
    const std::string changed = change(stored);
    if (changed != stored) {
        settings_.setValue(key, QString::fromStdString(changed));
        settings_.sync();
        keepLaterThan(fileName, before);
        if (settings_.status() != QSettings::NoError) {
            keptInFile_ = false;
        }
    }
    return changed;
}

int ToolSettings::value(SettingId id) const {
    const SettingDefinition& setting = settingDefinition(id);
    if (setting.type == SettingType::Switch) {
        return readBool(keyOf(id), setting.defaultValue != 0) ? 1 : 0;
    }
    return readInt(keyOf(id), setting.defaultValue, setting.min, setting.max);
}

SettingValues ToolSettings::values() const {
    SettingValues all;
    for (const SettingDefinition& setting : SettingTable) {
        all[setting.id] = value(setting.id);
    }
    return all;
}

bool ToolSettings::setValue(SettingId id, int value) {
    const int clamped = clampedSetting(id, value);
    if (settingDefinition(id).type == SettingType::Switch) {
        return write(keyOf(id), this->value(id) != 0, clamped != 0);
    }
    return write(keyOf(id), this->value(id), clamped);
}

std::string ToolSettings::practiceChoice() const {
    return readString(PracticeChoiceKey);
}

std::string ToolSettings::practiceHistory() const {
    return readString(PracticeHistoryKey);
}

std::string ToolSettings::practiceCards() const {
    return readString(PracticeCardsKey);
}

sound::SoundSettings ToolSettings::soundSettings() const {
    sound::SoundSettings sound;
    sound.volumePercent = volumePercent();
    sound.arpeggioStepMs = arpeggioStepMs();
    sound.piano = value(SettingId::Piano);
    return sound;
}

bool ToolSettings::setPracticeChoice(const std::string& choice) {
    return write(PracticeChoiceKey, QString::fromStdString(practiceChoice()),
                 QString::fromStdString(choice));
}

bool ToolSettings::setPracticeHistory(const std::string& history) {
    return write(PracticeHistoryKey, QString::fromStdString(practiceHistory()),
                 QString::fromStdString(history));
}

std::string ToolSettings::updatePracticeHistory(const StoredTextChange& change) {
    return update(PracticeHistoryKey, change);
}

std::string ToolSettings::updatePracticeCards(const StoredTextChange& change) {
    return update(PracticeCardsKey, change);
}

} // namespace klanglupe
