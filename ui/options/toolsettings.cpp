#include "ui/options/toolsettings.h"

#include <algorithm>

namespace klanglupe {

namespace {

const QString SoundOnKey = QStringLiteral("sound/on");
const QString VolumeKey = QStringLiteral("sound/volumePercent");
const QString ArpeggioStepKey = QStringLiteral("sound/arpeggioStepMs");
const QString MidiListeningKey = QStringLiteral("midi/listening");
const QString PracticeChoiceKey = QStringLiteral("practice/choice");
const QString PracticeHistoryKey = QStringLiteral("practice/history");
const QString PracticeDeckKey = QStringLiteral("practice/cards");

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
    settings_.sync();
    return true;
}

bool ToolSettings::soundOn() const {
    return readBool(SoundOnKey, false);
}

int ToolSettings::volumePercent() const {
    return readInt(VolumeKey, DefaultVolumePercent, MinVolumePercent, MaxVolumePercent);
}

int ToolSettings::arpeggioStepMs() const {
    return readInt(ArpeggioStepKey, DefaultArpeggioStepMs, MinArpeggioStepMs, MaxArpeggioStepMs);
}

bool ToolSettings::midiListening() const {
    return readBool(MidiListeningKey, DefaultMidiListening);
}

std::string ToolSettings::practiceChoice() const {
    return readString(PracticeChoiceKey);
}

std::string ToolSettings::practiceHistory() const {
    return readString(PracticeHistoryKey);
}

std::string ToolSettings::practiceDeck() const {
    return readString(PracticeDeckKey);
}

sound::SoundSettings ToolSettings::soundSettings() const {
    sound::SoundSettings sound;
    sound.volumePercent = volumePercent();
    sound.arpeggioStepMs = arpeggioStepMs();
    return sound;
}

bool ToolSettings::setSoundOn(bool on) {
    return write(SoundOnKey, soundOn(), on);
}

bool ToolSettings::setVolumePercent(int percent) {
    return write(VolumeKey, volumePercent(),
                 std::clamp(percent, MinVolumePercent, MaxVolumePercent));
}

bool ToolSettings::setArpeggioStepMs(int ms) {
    return write(ArpeggioStepKey, arpeggioStepMs(),
                 std::clamp(ms, MinArpeggioStepMs, MaxArpeggioStepMs));
}

bool ToolSettings::setMidiListening(bool on) {
    return write(MidiListeningKey, midiListening(), on);
}

bool ToolSettings::setPracticeChoice(const std::string& choice) {
    return write(PracticeChoiceKey, QString::fromStdString(practiceChoice()),
                 QString::fromStdString(choice));
}

bool ToolSettings::setPracticeHistory(const std::string& history) {
    return write(PracticeHistoryKey, QString::fromStdString(practiceHistory()),
                 QString::fromStdString(history));
}

bool ToolSettings::setPracticeDeck(const std::string& deck) {
    return write(PracticeDeckKey, QString::fromStdString(practiceDeck()),
                 QString::fromStdString(deck));
}

} // namespace klanglupe
