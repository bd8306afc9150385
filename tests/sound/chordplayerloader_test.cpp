// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/chordplayerloader.h"

#include "sound/chordschedule.h"
#include "sound/soundmodule.h"
#include "chordsoundcheck.h"
#include "wavfile.h"
#include "tests/chord/testsupport.h"
#include "tests/support/scopedvariable.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace klanglupe::sound {
namespace {

using test::ScopedVariable;

const std::vector<int> CMajor{60, 64, 67};
const std::vector<int> EMinorSeventh{64, 67, 71, 74};

std::size_t threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// The threads listed once those that ended are gone: the kernel drops an ended thread from the
// listing a moment after its join has returned, so the count is read again until it is down to
// `expected` or a deadline passes. A thread that keeps running still shows.
std::size_t threadCountSettlingAt(std::size_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t count = threadCount();
    while (count > expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = threadCount();
    }
    return count;
}

// Waits for the chord to fade; the player closes its output by itself.
bool waitUntilSilent(const ChordPlayer& player) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (player.isSounding()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Waits for the player to say why it cannot sound: it finds that out on its own thread.
std::string reasonOnceKnown(const ChordPlayer& player) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string reason = player.unavailableReason();
    while (reason.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        reason = player.unavailableReason();
    }
    return reason;
}

TEST(SoundModuleCandidatesTest, NextToTheProgramThenTheInstalledLibraryFolder) {
    const std::vector<std::string> candidates = soundModuleCandidates();
    ASSERT_EQ(candidates.size(), 2U);
    const std::string fileName = std::filesystem::path(KLANGLUPE_SOUND_MODULE_PATH).filename();
    EXPECT_EQ(candidates[0], QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QString::fromStdString(fileName))
                                 .toStdString());
    EXPECT_EQ(std::filesystem::path(candidates[1]).filename(), fileName);
    EXPECT_EQ(std::filesystem::path(candidates[1]).parent_path().filename(), "klanglupe");
    EXPECT_EQ(candidates[1].find(".."), std::string::npos);
}

struct MissingModuleRow {
    std::string name;
    std::string contents; // empty: no file at all
    std::string reasonPart;
};

class MissingModuleTest : public ::testing::TestWithParam<MissingModuleRow> {};

TEST_P(MissingModuleTest, GivesASilentPlayerThatSaysWhy) {
    const MissingModuleRow& row = GetParam();
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("libmodule.so")).toStdString();
    if (!row.contents.empty()) {
        std::ofstream(path) << row.contents;
    }
    const auto player = loadChordPlayerFrom({path}, {});
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->unavailableReason().find(row.reasonPart), std::string::npos)
        << player->unavailableReason();
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    EXPECT_FALSE(player->isSounding());
    player->stop();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissingModuleTest,
    ::testing::Values(MissingModuleRow{"NoFile", "",
                                       "Kein Ton: Das Tonmodul ist nicht installiert."},
                      MissingModuleRow{"NotALibrary", "not a library", "lässt sich nicht laden"}),
    RowName{});

// The package recommends the sound module's libraries: one missing is named with its package,
// the system loader's message as glibc writes it.
TEST(SoundModuleLoadFailureTest, NamesTheMissingLibrarysPackage) {
    struct Row {
        const char* loaderError;
        const char* reason;
    };
    for (const Row& row : {
             Row{"libfluidsynth.so.3: cannot open shared object file: No such file or directory",
                 "Kein Ton: dem Tonmodul fehlt die Bibliothek libfluidsynth.so.3 (Paket "
                 "libfluidsynth3)."},
             Row{"libpulse.so.0: cannot open shared object file: No such file or directory",
                 "Kein Ton: dem Tonmodul fehlt die Bibliothek libpulse.so.0 (Paket libpulse0)."},
             Row{"Das Tonmodul (/m.so) lässt sich nicht laden: /m.so: file too short",
                 "Kein Ton: Das Tonmodul (/m.so) lässt sich nicht laden: /m.so: file too short"},
         }) {
        EXPECT_EQ(soundModuleLoadFailure(row.loaderError), row.reason) << row.loaderError;
    }
}

// No sound server and no device, wherever the test runs.
TEST(SoundModuleTest, WithoutServerOrDevicePlaysNothingAndSaysWhy) {
    const ScopedVariable noServer("PULSE_SERVER", "unix:/nonexistent/pulse");
    const ScopedVariable noDevice("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf");
    const std::size_t before = threadCount();
    const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, {});
    const std::string reason = reasonOnceKnown(*player);
    EXPECT_NE(reason.find("Tonserver"), std::string::npos) << reason;
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    EXPECT_TRUE(waitUntilSilent(*player));
    EXPECT_NE(player->unavailableReason(), "");
    // The outputs tried and given up leave nothing running but the player's sound thread.
    EXPECT_EQ(threadCountSettlingAt(before + 1), before + 1);
}

// Everything written to stderr while it lives.
class CapturedStderr {
public:
    CapturedStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const QByteArray path = file_.filePath("stderr").toLocal8Bit();
        const int file = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::string text() {
        restore();
        std::ifstream in(file_.filePath("stderr").toStdString());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(std::exchange(saved_, -1));
        }
    }

    QTemporaryDir file_;
    int saved_ = -1;
};

// Without a server, ALSA's device for it (the default device on many desktops) fails at every
// chord, and ALSA says so on stderr each time: the player says it once, in its reason (the
// settings window's status shows it), and nothing floods stderr.
TEST(SoundModuleTest, DefaultDeviceOfAStoppedServerPrintsNothing) {
    QTemporaryDir folder;
    const QString config = folder.filePath("alsa.conf");
    {
        std::ofstream out(config.toStdString());
        out << "pcm.!default { type pulse }\nctl.!default { type pulse }\n";
    }
    const ScopedVariable noServer("PULSE_SERVER", "unix:" + folder.filePath("none").toStdString());
    const ScopedVariable serverDevice("ALSA_CONFIG_PATH", config.toStdString());
    CapturedStderr captured;
    {
        const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, {});
        for (int chord = 0; chord < 13; ++chord) {
            player->play(CMajor, PlayStyle::ChordOnly);
            ASSERT_TRUE(waitUntilSilent(*player));
        }
        EXPECT_NE(player->unavailableReason().find("Kein Ton"), std::string::npos)
            << player->unavailableReason();
    }
    EXPECT_EQ(captured.text(), "");
}

TEST(SoundModuleTest, UnwritableSoundFilePlaysNothingAndSaysWhy) {
    const ScopedVariable file(SoundFileVariable, "/nonexistent/folder/chord.wav");
    const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, {});
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    const std::string reason = reasonOnceKnown(*player);
    EXPECT_TRUE(waitUntilSilent(*player));
    EXPECT_NE(reason.find("/nonexistent/folder/chord.wav"), std::string::npos) << reason;
}

// The module's output captured in a file, as a sound server would get it.
class SoundFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    std::string path_ = folder_.filePath(QStringLiteral("chord.wav")).toStdString();
    ScopedVariable file_{SoundFileVariable, path_};
    SoundSettings settings_;
};

TEST_F(SoundFileTest, LoadedModuleOpensNoOutputUntilPlay) {
    const std::size_t before = threadCount();
    const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, settings_);
    EXPECT_EQ(player->unavailableReason(), "");
    EXPECT_FALSE(player->isSounding());
    EXPECT_FALSE(std::filesystem::exists(path_));
    // Only the sound thread, waiting for work.
    EXPECT_EQ(threadCount(), before + 1);
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    EXPECT_TRUE(player->isSounding());
    ASSERT_TRUE(waitUntilSilent(*player));
    EXPECT_TRUE(std::filesystem::exists(path_));
    EXPECT_EQ(threadCountSettlingAt(before + 1), before + 1);
}

TEST_F(SoundFileTest, OutputHoldsTheChordsPitches) {
    const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, settings_);
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    ASSERT_TRUE(waitUntilSilent(*player));
    const auto sound = readWav(path_);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(checkChordSound(sound->samples, sound->sampleRate, 0, CMajor, settings_), "");
    // Closed once the chord has faded, well before the output would count as stuck.
    const int fadedMs =
        scheduleChord(CMajor, PlayStyle::ArpeggioThenChord, settings_).endMs + ReleaseTailMs;
    const auto lengthMs = static_cast<int>(sound->samples.size() * 1000U /
                                           static_cast<std::size_t>(sound->sampleRate));
    EXPECT_GE(lengthMs, fadedMs);
    EXPECT_LT(lengthMs, fadedMs + 1000);
}

TEST_F(SoundFileTest, NewChordReplacesTheSoundingOne) {
    const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, settings_);
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord);
    ASSERT_TRUE(waitUntilSilent(*player));
    const auto sound = readWav(path_);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(checkChordSound(sound->samples, sound->sampleRate, 0, EMinorSeventh, settings_), "");
}

TEST_F(SoundFileTest, StopClosesTheOutputAtOnce) {
    const auto player = loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, settings_);
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    player->stop();
    ASSERT_TRUE(waitUntilSilent(*player));
    // A stop taken together with the play opens nothing; else the file is far shorter than the
    // arpeggio and the chord.
    if (std::filesystem::exists(path_)) {
        const auto sound = readWav(path_);
        ASSERT_TRUE(sound.has_value());
        EXPECT_LT(sound->samples.size(), static_cast<std::size_t>(sound->sampleRate));
    }
}

} // namespace
} // namespace klanglupe::sound
