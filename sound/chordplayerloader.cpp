#include "sound/chordplayerloader.h"

#include "sound/silentchordplayer.h"
#include "sound/soundmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace klanglupe::sound {

std::vector<std::string> soundModuleCandidates() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {
        programDir.filePath(QStringLiteral(KLANGLUPE_SOUND_MODULE_FILE)).toStdString(),
        QDir::cleanPath(programDir.filePath(QStringLiteral(KLANGLUPE_SOUND_MODULE_FROM_PROGRAM)))
            .toStdString(),
    };
}

std::unique_ptr<ChordPlayer> loadChordPlayerFrom(const std::vector<std::string>& candidates,
                                                 const SoundSettings& settings) {
    for (const std::string& candidate : candidates) {
        const QString path = QString::fromStdString(candidate);
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // The module stays loaded to the end of the process: its player may still be alive,
        // and FluidSynth is not made to be unloaded.
        QLibrary module(path);
        const auto create =
            reinterpret_cast<CreateChordPlayerFunction>(module.resolve(CreateChordPlayerSymbol));
        if (create == nullptr) {
            return std::make_unique<SilentChordPlayer>("Kein Ton: das Tonmodul " + candidate +
                                                       " lässt sich nicht laden.");
        }
        if (ChordPlayer* player = create(&settings)) {
            return std::unique_ptr<ChordPlayer>(player);
        }
        return std::make_unique<SilentChordPlayer>("Kein Ton: zu wenig Speicher.");
    }
    return std::make_unique<SilentChordPlayer>("Kein Ton: das Tonmodul ist nicht installiert.");
}

std::unique_ptr<ChordPlayer> loadChordPlayer(const SoundSettings& settings) {
    return loadChordPlayerFrom(soundModuleCandidates(), settings);
}

} // namespace klanglupe::sound
