// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/toolsettings.h"

#include "ui/options/leftovertempfiles.h"
#include "ui/options/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

#include <unistd.h>

#include <cerrno>

namespace klanglupe {

namespace {

QString keyOf(SettingId id) {
    const std::string_view key = settingDefinition(id).key;
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

const QString PracticeChoiceKey = QStringLiteral("practice/choice");
const QString PracticeHistoryKey = QStringLiteral("practice/history");
const QString PracticeCardsKey = QStringLiteral("practice/cards");

// A deck of its own beside the shared one: "practice/cards-sight".
QString practiceCardsKey(std::string_view deck) {
    return deck.empty() ? PracticeCardsKey
                        : PracticeCardsKey + QLatin1Char('-') +
                              QString::fromLatin1(deck.data(), static_cast<qsizetype>(deck.size()));
}
QString keyPracticeKey(std::string_view name) {
    return QStringLiteral("keypractice/") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// How soon a write that found the lock held tries again.
constexpr int LockRetryMs = 250;
// How long the last write before the end waits for the lock before it writes without.
constexpr int AtEndLockWaitMs = 3000;
// A temporary file last written longer ago than this is no running write's.
constexpr int LeftoverAgeSeconds = 10;

// What a text setting holds as text, also when a hand-edited file makes QSettings read it as a
// list (an unquoted ',') or as bytes.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", "));
    }
    if (value.typeId() == QMetaType::QByteArray) {
        return QString::fromUtf8(value.toByteArray());
    }
    return value.toString();
}

} // namespace

ToolSettings::ToolSettings(std::chrono::milliseconds lockGivenUpAfter)
    : settings_(QSettings::UserScope, QStringLiteral("klanglupe"), QStringLiteral("klanglupe")),
      lockGivenUpAfter_(lockGivenUpAfter) {
    removeLeftoverTemporaryFiles(settings_.fileName(),
                                 QDateTime::currentDateTime().addSecs(-LeftoverAgeSeconds));
    retry_.setSingleShot(true);
    retry_.setInterval(LockRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] { writeWaiting(LockWait::None); });
}

ToolSettings::~ToolSettings() {
    writeWaiting(LockWait::AtEnd);
}

QVariant ToolSettings::stored(const QString& key) const {
    const auto known = current_.constFind(key);
    return known != current_.constEnd() ? *known : settings_.value(key);
}

bool ToolSettings::readBool(const QString& key, bool fallback) const {
    const QVariant value = stored(key);
    // Only what this class writes counts; anything else someone put there reads as the default.
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = value.toString();
    if (text == QStringLiteral("true") || text == QStringLiteral("false")) {
        return text == QStringLiteral("true");
    }
    return fallback;
}

int ToolSettings::readInt(const QString& key, int fallback, int min, int max) const {
    bool ok = false;
    const int value = stored(key).toInt(&ok);
    return ok ? std::clamp(value, min, max) : fallback;
}

std::string ToolSettings::readString(const QString& key) const {
    return textOf(stored(key)).toStdString();
}

bool ToolSettings::write(const QString& key, const QVariant& current, const QVariant& value) {
    if (current == value) {
        return false;
    }
    wait({key, [value](const QVariant&) { return value; }, false});
    return true;
}

std::string ToolSettings::update(const QString& key, const StoredTextChange& change) {
    if (const std::string now = readString(key); change(now) == now) {
        return now; // nothing to write: no lock, no folder, no file
    }
    wait({key,
          [change](const QVariant& value) {
              return QVariant(QString::fromStdString(change(textOf(value).toStdString())));
          },
          true});
    return readString(key);
}

void ToolSettings::wait(WaitingChange change) {
    current_.insert(change.key, change.change(stored(change.key)));
    waiting_.push_back(std::move(change));
    writeWaiting(LockWait::None);
}

bool ToolSettings::lockUnusable(const QString& lockName) {
    // Asked of the file system at once: a lock another instance lets go of may vanish between
    // two questions, and a file that is gone is no unreadable one.
    const QByteArray path = QFile::encodeName(lockName);
    if (QFileInfo(lockName).isDir() || (::access(path.constData(), R_OK) != 0 && errno == EACCES)) {
        return true;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!lockRefusedSince_.isValid()) {
        lockRefusedSince_ = now;
    }
    return lockRefusedSince_.msecsTo(now) > lockGivenUpAfter_.count();
}

void ToolSettings::writeWaiting(LockWait lockWait) {
    retry_.stop();
    if (waiting_.empty()) {
        return;
    }
    const QString fileName = settings_.fileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const QString lockName = fileName + QStringLiteral(".practice-lock");
    QLockFile lock(lockName);
    const bool locked = lock.tryLock(lockWait == LockWait::AtEnd ? AtEndLockWaitMs : 0);
    if (locked) {
        lockRefusedSince_ = QDateTime();
        lockProblem_.clear();
    } else if (lock.error() == QLockFile::LockFailedError) {
        if (lockUnusable(lockName)) {
            // Written without it: this run's results beat a lock that never comes.
            lockProblem_ =
                QStringLiteral("Die Sperrdatei %1 lässt sich nicht nutzen; gespeichert wird "
                               "ohne sie. Laufen mehrere KLANGLUPE zugleich, bitte die Datei "
                               "löschen.")
                    .arg(lockName);
        } else if (lockWait == LockWait::None) {
            // Another instance writes: this run goes on, and tries again soon.
            if (QCoreApplication::instance() != nullptr) {
                retry_.start();
            }
            return;
        }
    }
    // Without a lock that cannot be made (a read-only folder) the write goes on too: it fails,
    // and says so, or it keeps this run's values.
    const SettingsFileEdit edit =
        editSettingsFile(fileName, [this](QSettings& file, const QByteArray& raw) {
            return applyWaiting(file, raw);
        });
    const bool practiceWaited =
        std::any_of(waiting_.begin(), waiting_.end(), [](const auto& w) { return w.keepsText; });
    if (edit == SettingsFileEdit::Failed) {
        // The changes keep waiting, for this run and for the next write.
        keptInFile_ = false;
        practiceUnsaved_ = practiceUnsaved_ || practiceWaited;
        return;
    }
    waiting_.clear();
    practiceUnsaved_ = false;
}

bool ToolSettings::applyWaiting(QSettings& file, const QByteArray& raw) {
    bool setAsideNow = false;
    for (const WaitingChange& waiting : waiting_) {
        const QVariant value = file.value(waiting.key);
        if (waiting.keepsText && !setAsideNow && !readsAsWritten(raw, waiting.key, value)) {
            if (!setAside(raw)) {
                return false;
            }
            setAsideNow = true;
        }
        file.setValue(waiting.key, waiting.change(value));
    }
    // This run's values from now on: the file's, which hold what other instances stored.
    for (const QString& key : file.allKeys()) {
        current_.insert(key, file.value(key));
    }
    return true;
}

bool ToolSettings::setAside(const QByteArray& raw) {
    const QFileInfo settingsFile(settings_.fileName());
    const QString name = settingsFile.absoluteDir().filePath(
        settingsFile.completeBaseName() + QStringLiteral("-unlesbar-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
        QStringLiteral(".conf"));
    QSaveFile copy(name);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || copy.write(raw) != raw.size() ||
        !copy.commit()) {
        return false;
    }
    setAsideAs_ = name;
    return true;
}

QString ToolSettings::practiceStoreProblem() const {
    QStringList said;
    if (practiceUnsaved_) {
        said << QStringLiteral("Die Ergebnisse lassen sich nicht speichern (%1): sie gelten nur "
                               "bis zum Beenden.")
                    .arg(settings_.fileName());
    }
    if (!lockProblem_.isEmpty()) {
        said << lockProblem_;
    }
    if (!setAsideAs_.isEmpty()) {
        said << QStringLiteral("Der gespeicherte Übungsstand war nicht lesbar; die Datei ist "
                               "unverändert aufbewahrt als %1.")
                    .arg(setAsideAs_);
    }
    return said.join(QLatin1Char('\n'));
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

std::string ToolSettings::practiceCards(std::string_view deck) const {
    return readString(practiceCardsKey(deck));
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

std::string ToolSettings::updatePracticeCards(const StoredTextChange& change,
                                              std::string_view deck) {
    return update(practiceCardsKey(deck), change);
}

std::string ToolSettings::keyPracticeText(std::string_view name) const {
    return readString(keyPracticeKey(name));
}

std::string ToolSettings::updateKeyPracticeText(std::string_view name,
                                                const StoredTextChange& change) {
    return update(keyPracticeKey(name), change);
}

} // namespace klanglupe
