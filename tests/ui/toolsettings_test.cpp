// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/toolsettings.h"

#include "tests/support/settingsfolder.h"
#include "tests/ui/heldlock.h"

#include "practice/carddeck.h"
#include "practice/scorehistory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace klanglupe {
namespace {

using test::HeldLock;
using test::lockNameOf;

// Every test has a settings folder of its own, empty at the start.
class ToolSettingsTest : public ::testing::Test {
protected:
    // The folder is set before a test makes its first ToolSettings. A derived fixture that
    // overrides this calls it first and may then point the settings elsewhere.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        test::useSettingsFolder(folder.path());
    }

    // Lists only the top level of the folder, where the settings would get a subfolder of their
    // own. An empty list therefore means that not even that subfolder was made; hidden entries
    // count too.
    [[nodiscard]] QStringList filesWritten() const {
        QStringList files;
        QDir dir(folder.path());
        for (const QFileInfo& entry :
             dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            files << entry.fileName();
        }
        return files;
    }

    // Puts raw values where the tool keeps its settings, as another program or an old
    // version might have.
    void store(const QString& key, const QVariant& value) {
        // The same scope, organisation and application name as the tool's own settings, so both
        // meet in one file. QSettings writes out what is pending when it is destroyed, so the
        // value is in the file once this returns.
        QSettings raw(QSettings::UserScope, QStringLiteral("klanglupe"),
                      QStringLiteral("klanglupe"));
        raw.setValue(key, value);
    }

    // Removed with everything in it when the fixture is destroyed, after the test body and
    // TearDown.
    QTemporaryDir folder;
};

TEST_F(ToolSettingsTest, ReadingGivesTheDefaultsAndWritesNothing) {
    {
        // In a scope of its own, so that the destructor has run as well before the folder is
        // looked at: a write put off until the end would be found.
        const ToolSettings settings;
        EXPECT_FALSE(settings.soundOn());
        EXPECT_EQ(settings.volumePercent(), DefaultVolumePercent);
        EXPECT_EQ(settings.arpeggioStepMs(), DefaultArpeggioStepMs);
        EXPECT_EQ(settings.midiListening(), DefaultMidiListening);
        EXPECT_EQ(settings.practiceChoice(), "");
        EXPECT_EQ(settings.practiceHistory(), "");
        EXPECT_EQ(settings.soundSettings().arpeggioStepMs, DefaultArpeggioStepMs);
    }
    EXPECT_EQ(filesWritten(), QStringList{});
}

struct UnchangedRow {
    std::string name;
    friend void PrintTo(const UnchangedRow& row, std::ostream* os) { *os << row.name; }
    // Calls one setter and hands on its result, which tells whether the value changed.
    std::function<bool(ToolSettings&)> set;
};

class SettingToTheSameValueTest : public ToolSettingsTest,
                                  public ::testing::WithParamInterface<UnchangedRow> {};

TEST_P(SettingToTheSameValueTest, WritesNoFile) {
    {
        ToolSettings settings;
        // Nothing is stored yet, so each row sets the very value that reading gives by default.
        // The setter must notice that and report no change, and neither it nor the destructor may
        // make a file.
        EXPECT_FALSE(GetParam().set(settings));
    }
    EXPECT_EQ(filesWritten(), QStringList{});
}

const std::vector<UnchangedRow> unchangedRows{
    {"SoundOff", [](ToolSettings& s) { return s.setSoundOn(false); }},
    {"DefaultVolume", [](ToolSettings& s) { return s.setVolumePercent(DefaultVolumePercent); }},
    {"DefaultArpeggio", [](ToolSettings& s) { return s.setArpeggioStepMs(DefaultArpeggioStepMs); }},
    {"DefaultListening", [](ToolSettings& s) { return s.setMidiListening(DefaultMidiListening); }},
    {"EmptyPracticeChoice", [](ToolSettings& s) { return s.setPracticeChoice(""); }},
    {"EmptyPracticeHistory", [](ToolSettings& s) { return s.setPracticeHistory(""); }},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, SettingToTheSameValueTest,
                         ::testing::ValuesIn(unchangedRows),
                         [](const auto& row) { return row.param.name; });

TEST_F(ToolSettingsTest, AChangeIsWrittenAtOnceAndReadByTheNextRun) {
    // Stays alive while nextRun reads below, so the values cannot have got there through its
    // destructor.
    ToolSettings settings;
    EXPECT_TRUE(settings.setSoundOn(true));
    EXPECT_TRUE(settings.setVolumePercent(35));
    EXPECT_TRUE(settings.setArpeggioStepMs(400));
    EXPECT_TRUE(settings.setMidiListening(!DefaultMidiListening));
    EXPECT_TRUE(settings.setPracticeChoice("roots=white;inversions=0,1"));
    // The line break and the umlaut must come back unchanged: the history is one text of several
    // lines, kept under a single key.
    EXPECT_TRUE(settings.setPracticeHistory("2026-12-20 8/10\n2026-12-21 Übung 10/10"));
    EXPECT_FALSE(filesWritten().isEmpty()); // saved before this object goes

    const ToolSettings nextRun;
    EXPECT_TRUE(nextRun.soundOn());
    EXPECT_EQ(nextRun.volumePercent(), 35);
    EXPECT_EQ(nextRun.arpeggioStepMs(), 400);
    EXPECT_EQ(nextRun.midiListening(), !DefaultMidiListening);
    EXPECT_EQ(nextRun.practiceChoice(), "roots=white;inversions=0,1");
    EXPECT_EQ(nextRun.practiceHistory(), "2026-12-20 8/10\n2026-12-21 Übung 10/10");
    EXPECT_EQ(nextRun.soundSettings().volumePercent, 35);
    EXPECT_EQ(nextRun.soundSettings().arpeggioStepMs, 400);
}

TEST_F(ToolSettingsTest, SettingAStoredValueAgainReportsNoChange) {
    ToolSettings settings;
    ASSERT_TRUE(settings.setVolumePercent(35));
    EXPECT_FALSE(settings.setVolumePercent(35));
    // The comparison is with the value in force, not with the default: after 35 the default is a
    // change and returns true. A setter that skipped defaults would leave 35 in the file for the
    // next run.
    EXPECT_TRUE(settings.setVolumePercent(DefaultVolumePercent)); // back to the default is a change
    EXPECT_EQ(ToolSettings().volumePercent(), DefaultVolumePercent);
}

struct StoredRow {
    std::string name;
    friend void PrintTo(const StoredRow& row, std::ostream* os) { *os << row.name; }
    QString key;
    QVariant stored;
    // Gives an int for switches too, so that numbers and booleans share one table.
    std::function<int(const ToolSettings&)> read;
    int expected;
};

class StoredValueTest : public ToolSettingsTest, public ::testing::WithParamInterface<StoredRow> {};

TEST_P(StoredValueTest, ReadsAsAValidValue) {
    // Stored before the ToolSettings is made, as a file from an earlier run would be.
    store(GetParam().key, GetParam().stored);
    EXPECT_EQ(GetParam().read(ToolSettings()), GetParam().expected);
}

const auto volume = [](const ToolSettings& s) { return s.volumePercent(); };
const auto arpeggio = [](const ToolSettings& s) { return s.arpeggioStepMs(); };
const auto sound = [](const ToolSettings& s) { return int{s.soundOn()}; };
const auto listening = [](const ToolSettings& s) { return int{s.midiListening()}; };

// A number out of range reads as the nearest limit, 250 as MaxVolumePercent and -5 as
// MinVolumePercent, while a text that is no number reads as the default. Numbers and booleans
// written as text still count: "60" is 60 and "true" is on. A switch holding anything else, such
// as "yes please" or 7, falls back to its default.
const std::vector<StoredRow> storedRows{
    {"VolumeAboveRange", "sound/volumePercent", 250, volume, MaxVolumePercent},
    {"VolumeBelowRange", "sound/volumePercent", -5, volume, MinVolumePercent},
    {"VolumeNotANumber", "sound/volumePercent", "loud", volume, DefaultVolumePercent},
    {"VolumeAsText", "sound/volumePercent", "60", volume, 60},
    {"ArpeggioAboveRange", "sound/arpeggioStepMs", 5000, arpeggio, MaxArpeggioStepMs},
    {"ArpeggioBelowRange", "sound/arpeggioStepMs", 0, arpeggio, MinArpeggioStepMs},
    {"ArpeggioNotANumber", "sound/arpeggioStepMs", "", arpeggio, DefaultArpeggioStepMs},
    {"SoundTrueText", "sound/on", "true", sound, 1},
    {"SoundGarbage", "sound/on", "yes please", sound, 0},
    {"ListeningFalseText", "midi/listening", "false", listening, 0},
    {"ListeningGarbage", "midi/listening", 7, listening, int{DefaultMidiListening}},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, StoredValueTest, ::testing::ValuesIn(storedRows),
                         [](const auto& row) { return row.param.name; });

struct ClampRow {
    std::string name;
    friend void PrintTo(const ClampRow& row, std::ostream* os) { *os << row.name; }
    // Goes to both setters. As the two ranges differ, each row names a result for each of them.
    int given;
    int expectedVolume;
    int expectedArpeggio;
};

class ClampTest : public ToolSettingsTest, public ::testing::WithParamInterface<ClampRow> {};

TEST_P(ClampTest, OutOfRangeNumbersAreClampedBeforeTheyAreKept) {
    ToolSettings settings;
    settings.setVolumePercent(GetParam().given);
    settings.setArpeggioStepMs(GetParam().given);
    // Read through a second object, so that the check covers the stored value and not just what
    // the first object remembers.
    const ToolSettings nextRun;
    EXPECT_EQ(nextRun.volumePercent(), GetParam().expectedVolume);
    EXPECT_EQ(nextRun.arpeggioStepMs(), GetParam().expectedArpeggio);
}

// -1 ends at both minima and 1,000,000 at both maxima; 100 lies within both ranges and must come
// back as it is.
const std::vector<ClampRow> clampRows{
    {"Negative", -1, MinVolumePercent, MinArpeggioStepMs},
    {"InBothRanges", 100, 100, 100},
    {"Huge", 1'000'000, MaxVolumePercent, MaxArpeggioStepMs},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, ClampTest, ::testing::ValuesIn(clampRows),
                         [](const auto& row) { return row.param.name; });

// The ways a settings folder can refuse a change: each leaves the file it holds as it was.
enum class Refusal {
    FolderIsAFile,  // the folder cannot be made: a file stands where it should be
    ReadOnlyFolder, // a file system mounted read-only (needs root to mount)
    FullDisk,       // a 16 KiB file system filled to the last byte (needs root to mount)
};

struct RefusalRow {
    std::string name;
    friend void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
    Refusal refusal;
};

// A settings file with a stored volume, on a file system that then refuses to take more.
class RefusedChangeTest : public ToolSettingsTest,
                          public ::testing::WithParamInterface<RefusalRow> {
protected:
    // Sets the refusal up in an order that matters: the settings file is written and its bytes
    // remembered while the file system still takes writes, and only then is it made read-only or
    // filled. FolderIsAFile returns early, needs no root and has no settings file, so settingsFile
    // stays empty and mounted false.
    void SetUp() override {
        ToolSettingsTest::SetUp();
        mountPoint = folder.path() + QStringLiteral("/mounted");
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        if (GetParam().refusal == Refusal::FolderIsAFile) {
            // Takes the name of the subfolder the settings would go into, so that this subfolder
            // cannot be made.
            QFile blocker(mountPoint + QStringLiteral("/klanglupe"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            blocker.write("not a folder");
            test::useSettingsFolder(mountPoint);
            return;
        }
        // In a mount namespace of the test's own, so that no mount outlives it.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", qPrintable(mountPoint), "tmpfs", 0, "size=16k") != 0) {
            // The three calls above build on each other: a namespace of its own, then private
            // propagation so that the mount does not spread to other namespaces, then the small
            // file system. The first that fails stops the chain, so errno is that call's. Skipping
            // here also skips the test body, while TearDown still runs and finds mounted false.
            GTEST_SKIP() << "a file system of its own needs root: " << std::strerror(errno);
        }
        // Set at once after the mount, so that TearDown undoes it even if an assertion below ends
        // SetUp early.
        mounted = true;
        test::useSettingsFolder(mountPoint);
        ASSERT_TRUE(ToolSettings().setVolumePercent(35));
        settingsFile = ToolSettings().fileName();
        stored = contentsOf(settingsFile);
        // contentsOf gives an empty array for a file it cannot open, too. Without this check, two
        // failed reads would later compare as an unchanged file.
        ASSERT_FALSE(stored.isEmpty());
        if (GetParam().refusal == Refusal::ReadOnlyFolder) {
            ASSERT_EQ(::mount(nullptr, qPrintable(mountPoint), nullptr, MS_REMOUNT | MS_RDONLY,
                              "size=16k"),
                      0)
                << std::strerror(errno);
        } else {
            fill(mountPoint + QStringLiteral("/filler"));
        }
    }

    void TearDown() override {
        // The unmount comes before the fixture's folder is destroyed, so that removing the folder
        // meets a plain directory and not a mount. MNT_DETACH lets it succeed even while something
        // on it is still open.
        if (mounted) {
            ::umount2(qPrintable(mountPoint), MNT_DETACH);
        }
    }

    static QByteArray contentsOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes until the file system has no byte left.
    static void fill(const QString& path) {
        QFile filler(path);
        // Unbuffered, so that each write reports what the file system really took; a buffer would
        // accept bytes that no longer fit.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Whole blocks first for speed, then single bytes for the rest. With 700 bytes left, one
        // block goes in whole, the next comes back short or fails, and the single bytes take
        // whatever room remains.
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

    QString mountPoint;
    // Empty when the refusal leaves no settings file to compare, as with FolderIsAFile.
    QString settingsFile;
    // The bytes of the settings file just before the file system began to refuse.
    QByteArray stored;
    bool mounted = false;
};

TEST_P(RefusedChangeTest, HoldsForThisRunSaysSoAndLeavesTheFileAsItWas) {
    ToolSettings settings;
    EXPECT_TRUE(settings.keptInFile()) << "reading alone refuses nothing";
    // The setter's result says that the value changed, not that it was saved; whether it reached
    // the file is what keptInFile tells. It is true before this call, as nothing has been refused
    // until something is written.
    EXPECT_TRUE(settings.setSoundOn(true));
    EXPECT_TRUE(settings.soundOn()) << "the change holds for this run";
    EXPECT_FALSE(settings.keptInFile());
    EXPECT_TRUE(settings.setArpeggioStepMs(400));
    EXPECT_EQ(settings.arpeggioStepMs(), 400);
    EXPECT_FALSE(settings.keptInFile()) << "and it stays said";
    // This message concerns practice results only, so the refused sound and arpeggio settings
    // above do not raise it. It appears once an update of the cards has been refused.
    EXPECT_EQ(settings.practiceStoreProblem(), "") << "no practice result is lost yet";
    // Appends to what it is given, so the second update shows where its input comes from: it
    // yields two lines only if the first result was kept in memory, as the file never took it.
    const auto addOne = [](const std::string& kept) { return kept + "questions 1\n"; };
    EXPECT_EQ(settings.updatePracticeCards(addOne), "questions 1\n");
    EXPECT_EQ(settings.updatePracticeCards(addOne), "questions 1\nquestions 1\n")
        << "the results add up for this run";
    EXPECT_TRUE(settings.practiceStoreProblem().contains(QStringLiteral("nicht speichern")));
    if (!settingsFile.isEmpty()) {
        EXPECT_EQ(contentsOf(settingsFile), stored) << "the file is as it was";
        // No temporary file or lock is left behind.
        EXPECT_EQ(QDir(QFileInfo(settingsFile).path()).entryList(QDir::Files),
                  QStringList{QFileInfo(settingsFile).fileName()});
    }
}

INSTANTIATE_TEST_SUITE_P(ToolSettings, RefusedChangeTest,
                         ::testing::Values(RefusalRow{"FolderIsAFile", Refusal::FolderIsAFile},
                                           RefusalRow{"ReadOnlyFolder", Refusal::ReadOnlyFolder},
                                           RefusalRow{"FullDisk", Refusal::FullDisk}),
                         [](const auto& row) { return row.param.name; });

TEST_F(ToolSettingsTest, AnUpdateGetsTheStoredValueAndWritesOnlyAChange) {
    ToolSettings settings;
    std::vector<std::string> given;
    // Notes the text an update hands over and returns it unchanged, which makes the update one
    // without a change.
    const auto same = [&given](const std::string& stored) {
        given.push_back(stored);
        return stored;
    };
    EXPECT_EQ(settings.updatePracticeHistory(same), "");
    EXPECT_EQ(settings.updatePracticeCards(same), "");
    EXPECT_EQ(filesWritten(), QStringList{}); // no change, no file

    EXPECT_EQ(settings.updatePracticeCards([](const std::string&) { return "questions 1\n"; }),
              "questions 1\n");
    EXPECT_EQ(settings.updatePracticeCards(same), "questions 1\n");
    // One entry for each call of same: the empty history, the empty cards, then the cards as the
    // update in between left them.
    EXPECT_EQ(given, (std::vector<std::string>{"", "", "questions 1\n"}));
    const ToolSettings nextRun;
    EXPECT_EQ(nextRun.practiceCards(), "questions 1\n");
    EXPECT_EQ(nextRun.practiceHistory(), "");
}

TEST_F(ToolSettingsTest, AnUpdateTakesInWhatAnotherWriterStoredMeanwhile) {
    ToolSettings settings;
    settings.updatePracticeHistory([](const std::string&) { return "mine\n"; });
    // Stands for another instance that writes after this one has read. The next update has to
    // start from the file's present text; from the one it remembers it would give "mine\nnew\n"
    // and drop the other's line.
    store(QStringLiteral("practice/history"), QStringLiteral("mine\ntheirs\n"));
    EXPECT_EQ(
        settings.updatePracticeHistory([](const std::string& stored) { return stored + "new\n"; }),
        "mine\ntheirs\nnew\n");
}

TEST_F(ToolSettingsTest, AnUpdateLeavesTheFileLaterThanItFoundIt) {
    // Another instance reads the file again only when its size or time differs from what it
    // read last. A file time ahead of the clock stands for a write within the same tick.
    ToolSettings settings;
    // Makes the file, so that there is one whose time can be moved.
    settings.updatePracticeCards([](const std::string&) { return "questions 1\n"; });
    const QString fileName =
        QSettings(QSettings::UserScope, QStringLiteral("klanglupe"), QStringLiteral("klanglupe"))
            .fileName();
    // An hour ahead, so that a plain write, stamped with the present time, would leave the file
    // older than it was found. The check below passes only if the update moves the time on past
    // this one.
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    {
        QFile file(fileName);
        // Append opens the file without emptying it; setFileTime needs it open. The scope closes
        // it before the next update.
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    settings.updatePracticeCards([](const std::string&) { return "questions 2\n"; });
    EXPECT_GT(QFileInfo(fileName).lastModified(), ahead);
    EXPECT_EQ(ToolSettings().practiceCards(), "questions 2\n");
}

// Asks QSettings for the path without writing anything. The answer depends on the settings folder
// in force, so it is called inside a test, after SetUp.
QString settingsFileName() {
    return QSettings(QSettings::UserScope, QStringLiteral("klanglupe"), QStringLiteral("klanglupe"))
        .fileName();
}

// Empty for a missing file as well, so a check that some text is absent also holds when nothing
// has been written yet.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ToolSettingsTest, AnUpdateWaitsForNoLockAndIsWrittenOnceItIsFree) {
    const QString fileName = settingsFileName();
    // Nothing has been stored yet, so the folder is missing, and the lock file lies in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    HeldLock lock(lockNameOf(fileName));
    ASSERT_TRUE(lock.held());
    {
        ToolSettings settings;
        const auto addOne = [](const std::string& stored) { return stored + "questions 1\n"; };
        // The value comes back although nothing can be written: the update is worked out from what
        // is known, kept for this run and left waiting for the lock.
        EXPECT_EQ(settings.updatePracticeCards(addOne), "questions 1\n")
            << "this run's value at once";
        EXPECT_TRUE(lock.held()) << "returned while the other instance still holds the lock";
        EXPECT_TRUE(settings.changesWaiting());
        EXPECT_FALSE(bytesOf(fileName).contains("questions")) << "nothing written past the lock";
        EXPECT_EQ(settings.practiceCards(), "questions 1\n");
        EXPECT_EQ(settings.practiceStoreProblem(), "") << "a held lock is no problem";
        // Let go before the scope ends, so that the destructor of settings finds the lock free and
        // can write the waiting update. The read after the scope then comes from a new object and
        // shows that it arrived.
        lock.release();
    } // the end writes what waits
    EXPECT_EQ(ToolSettings().practiceCards(), "questions 1\n") << "nothing is lost";
}

// Lock files no instance holds and none can take: each update says so and is written at once.
struct UnusableLockRow {
    std::string name;
    friend void PrintTo(const UnusableLockRow& row, std::ostream* os) { *os << row.name; }
    // Puts something unusable where the lock file belongs and returns whether that worked.
    std::function<bool(const QString& lockName)> make;
};

class UnusableLockTest : public ToolSettingsTest,
                         public ::testing::WithParamInterface<UnusableLockRow> {};

// Runs body on a thread of its own without the capabilities by which root passes over a file's
// permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), as root does in a container or service
// that drops them: a file's permissions bind it then as they bind any other user. Capabilities
// belong to a thread; the test's own thread keeps them.
void runBoundByPermissions(const std::function<void()>& body) {
    std::thread bound([&body] {
        // Version 3 of the interface with thread id 0, which means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> capabilities{};
        // A failed assertion returns from the lambda only, so body does not run with the
        // capabilities still in place.
        ASSERT_EQ(::syscall(SYS_capget, &header, capabilities.data()), 0) << std::strerror(errno);
        for (const unsigned capability :
             {unsigned{CAP_DAC_OVERRIDE}, unsigned{CAP_DAC_READ_SEARCH}}) {
            // Each set of capabilities is spread over 32-bit words: the number divided by 32 picks
            // the word, the remainder the bit. CAP_DAC_READ_SEARCH is 2, so it is word 0 and mask
            // 4. Both sets are cleared, since the kernel refuses an effective capability that is
            // not permitted, and one left permitted could be raised again.
            const unsigned bit = 1U << (capability % 32U);
            capabilities.at(capability / 32U).effective &= ~bit;
            capabilities.at(capability / 32U).permitted &= ~bit;
        }
        ASSERT_EQ(::syscall(SYS_capset, &header, capabilities.data()), 0) << std::strerror(errno);
        body();
    });
    // Joined before returning, because body and what it captures by reference belong to the
    // caller.
    bound.join();
}

TEST_P(UnusableLockTest, IsToldAndTheUpdateIsWrittenWithoutIt) {
    const QString fileName = settingsFileName();
    const QString lockName = lockNameOf(fileName);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    // Made on the test's own thread; only the update runs without the capabilities.
    ASSERT_TRUE(GetParam().make(lockName));
    runBoundByPermissions([&] {
        // Makes sure the row really stands in the way: a folder is no file, and the other row's
        // file must not be readable here. Were it readable, the checks below would test an
        // ordinary lock.
        ASSERT_FALSE(QFileInfo(lockName).isFile() && QFileInfo(lockName).isReadable())
            << "permissions do not bind this thread";
        ToolSettings settings;
        // Twice, so that the second update meets the same obstacle after the first was already
        // told of it. Neither may be left waiting, and both lines must be in the file at the end.
        for (int i = 1; i <= 2; ++i) {
            settings.updatePracticeCards(
                [](const std::string& stored) { return stored + "questions 1\n"; });
            EXPECT_FALSE(settings.changesWaiting()) << "update " << i;
            EXPECT_TRUE(settings.practiceStoreProblem().contains(lockName)) << "update " << i;
        }
        EXPECT_EQ(ToolSettings().practiceCards(), "questions 1\nquestions 1\n");
    });
}

// One row puts a folder under the lock's name; the other a file whose owner may write but not read
// it.
const std::vector<UnusableLockRow> unusableLockRows{
    {"Folder", [](const QString& lockName) { return QDir().mkdir(lockName); }},
    {"Unreadable",
     [](const QString& lockName) {
         QFile lock(lockName);
         return lock.open(QIODevice::WriteOnly) && lock.setPermissions(QFileDevice::WriteOwner);
     }},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, UnusableLockTest, ::testing::ValuesIn(unusableLockRows),
                         [](const auto& row) { return row.param.name; });

// A hung instance: alive and holding the lock for ever. The update waits for it, this run keeping
// its value, while the timer tries again, until the lock has been refused for longer than the
// time it is given; then the update is written without it and the learner told. Once the
// instance lets go, the lock is used again.
TEST_F(ToolSettingsTest, ALockAHungInstanceHoldsIsGivenUpInTime) {
    // QCoreApplication keeps referring to argc and argv, so both are declared before it and
    // outlive it.
    int argc = 1;
    std::array<char*, 1> argv{const_cast<char*>("toolsettings_test")};
    const QCoreApplication application(argc, argv.data()); // for the timer that tries again
    const QString fileName = settingsFileName();
    const QString lockName = lockNameOf(fileName);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    HeldLock hung(lockName);
    ASSERT_TRUE(hung.held());
    constexpr std::chrono::milliseconds givenUpAfter{600};
    ToolSettings settings(givenUpAfter);
    const auto addOne = [](const std::string& stored) { return stored + "questions 1\n"; };
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(settings.updatePracticeCards(addOne), "questions 1\n") << "this run's value at once";
    EXPECT_TRUE(settings.changesWaiting());
    EXPECT_EQ(settings.practiceStoreProblem(), "") << "a lock held a while is no problem yet";
    // The timer fires only while events are processed, so this loop takes the place of the
    // application's own. The 30 seconds, checked between passes, are far more than the 600 ms a
    // lock is given here.
    while (settings.changesWaiting() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    EXPECT_FALSE(settings.changesWaiting());
    EXPECT_GT(waited.elapsed(), givenUpAfter.count()) << "given up before its time";
    // Still held, so the write did not happen because the lock came free.
    ASSERT_TRUE(hung.held());
    EXPECT_TRUE(settings.practiceStoreProblem().contains(lockName));
    EXPECT_EQ(ToolSettings().practiceCards(), "questions 1\n") << "written without the lock";
    // Having given the lock up once, settings does not wait the 600 ms again: this update is
    // written at once, although the lock is still held.
    settings.updatePracticeCards(addOne);
    EXPECT_FALSE(settings.changesWaiting()) << "the next update waits no more";

    hung.release();
    // The third update takes the lock in the ordinary way, and that clears the message. All three
    // lines are in the file, including the two written without the lock.
    settings.updatePracticeCards(addOne);
    EXPECT_FALSE(settings.changesWaiting());
    EXPECT_EQ(settings.practiceStoreProblem(), "") << "the lock is used again once let go";
    EXPECT_EQ(ToolSettings().practiceCards(), "questions 1\nquestions 1\nquestions 1\n");
}

// Hand-edited settings files: a stored text that would not read back as it stands there is set
// aside, byte for byte, before the update replaces it; one that reads as written is updated.
struct HandEditedRow {
    std::string name;
    friend void PrintTo(const HandEditedRow& row, std::ostream* os) { *os << row.name; }
    // The raw bytes of the whole settings file, written past QSettings, which would put in its own
    // quoting.
    QByteArray file;
    bool setAside;
    std::string updated; // the history after an update that adds "neu"
};

class HandEditedTest : public ToolSettingsTest,
                       public ::testing::WithParamInterface<HandEditedRow> {};

TEST_P(HandEditedTest, KeepsWhatCannotBeReadAndSaysWhere) {
    const HandEditedRow& row = GetParam();
    const QString fileName = settingsFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.file);
    }
    ToolSettings settings;
    // The update appends "|neu", so the result also shows which text was read from the file.
    EXPECT_EQ(
        settings.updatePracticeHistory([](const std::string& stored) { return stored + "|neu"; }),
        row.updated);
    const QStringList setAside =
        QDir(QFileInfo(fileName).path()).entryList({QStringLiteral("klanglupe-unlesbar-*.conf")});
    // Fatal, because front() below needs an entry.
    ASSERT_EQ(setAside.size(), row.setAside ? 1 : 0);
    if (row.setAside) {
        // The message has to name the full path of the copy, so that the user can find it.
        const QString kept = QFileInfo(fileName).dir().filePath(setAside.front());
        EXPECT_EQ(bytesOf(kept), row.file) << "the file as it was";
        EXPECT_TRUE(settings.practiceStoreProblem().contains(kept));
    } else {
        EXPECT_EQ(settings.practiceStoreProblem(), "");
    }
    EXPECT_EQ(ToolSettings().practiceHistory(), row.updated);
    EXPECT_EQ(ToolSettings().volumePercent(), 30) << "the other settings are kept";
}

// In the INI format of QSettings an unquoted comma makes a list, a semicolon starts a comment and
// @ByteArray( ) marks a type, so these texts do not read back as they stand: "alt; mehr" gives
// only "alt". Of two history keys the later wins, here "zweite". Quoting the text makes it plain
// again, and a section that appears twice does no harm while history stands in it once. Each file
// has the volume 30, which must survive the update.
const std::vector<HandEditedRow> handEditedRows{
    {"Plain", "[practice]\nhistory=alt\n[sound]\nvolumePercent=30\n", false, "alt|neu"},
    {"QuotedComma", "[practice]\nhistory=\"alt, mehr; noch\"\n[sound]\nvolumePercent=30\n", false,
     "alt, mehr; noch|neu"},
    {"HistoryInOneOfTwoSections",
     "[practice]\nhistory=alt\n[sound]\nvolumePercent=30\n[practice]\ncards=questions 1\n", false,
     "alt|neu"},
    {"UnquotedComma", "[practice]\nhistory=alt, mehr\n[sound]\nvolumePercent=30\n", true,
     "alt, mehr|neu"},
    {"UnquotedSemicolon", "[practice]\nhistory=alt; mehr\n[sound]\nvolumePercent=30\n", true,
     "alt|neu"},
    {"ByteArray", "[practice]\nhistory=@ByteArray(alt)\n[sound]\nvolumePercent=30\n", true,
     "alt|neu"},
    {"TwoSections",
     "[practice]\nhistory=alt\n[sound]\nvolumePercent=30\n[practice]\nhistory=zweite\n", true,
     "zweite|neu"},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, HandEditedTest, ::testing::ValuesIn(handEditedRows),
                         [](const auto& row) { return row.param.name; });

// Files beside the settings file at the start: only temporary files of its own that no
// process writes are removed.
struct BesideRow {
    std::string name;
    friend void PrintTo(const BesideRow& row, std::ostream* os) { *os << row.name; }
    QString file;
    int ageSeconds;
    // Whether another process has the file open at the time; this keeps even an old file from
    // being removed.
    bool heldOpen;
    bool removed;
};

class BesideTheFileTest : public ToolSettingsTest,
                          public ::testing::WithParamInterface<BesideRow> {};

TEST_P(BesideTheFileTest, OnlyLeftoverTemporaryFilesGo) {
    const BesideRow& row = GetParam();
    const QString folderName = QFileInfo(settingsFileName()).path();
    ASSERT_TRUE(QDir().mkpath(folderName));
    const QString path = folderName + QLatin1Char('/') + row.file;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[sound]\nvolu"); // cut off where the writer was killed
        ASSERT_TRUE(file.flush());
        // Set after the flush, since a write that came later would give the file the present time
        // again.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-row.ageSeconds),
                                     QFileDevice::FileModificationTime));
    }
    // A live writer: another process with the file open.
    QProcess writer;
    if (row.heldOpen) {
        // The shell gets the path as $0, opens the file on descriptor 3 and only then prints
        // "open", so waitForReadyRead returns once the file is really held. It keeps it until a
        // line arrives on its input.
        writer.start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec 3<\"$0\"; echo open; read x"), path});
        ASSERT_TRUE(writer.waitForReadyRead(30000));
    }
    // Making the object is all it takes: the leftovers are removed in the constructor.
    const ToolSettings settings;
    EXPECT_EQ(!QFileInfo::exists(path), row.removed);
    if (row.heldOpen) {
        writer.write("\n");
        writer.waitForFinished(30000);
    }
}

// Removed is a file named after the settings file with a dot and exactly six letters or digits,
// neither open elsewhere nor just written. The other rows each break one of these conditions: one
// character more or fewer, a hyphen, the lock's name, another file's name, an age of 0 seconds, or
// a process holding it.
const std::vector<BesideRow> besideRows{
    {"Leftover", "klanglupe.conf.Ab3xY9", 60, false, true},
    {"OldLeftover", "klanglupe.conf.000000", 86400, false, true},
    {"BeingWritten", "klanglupe.conf.Ab3xY9", 60, true, false},
    {"JustWritten", "klanglupe.conf.Ab3xY9", 0, false, false},
    {"LongerSuffix", "klanglupe.conf.Ab3xY9z", 60, false, false},
    {"ShorterSuffix", "klanglupe.conf.Ab3xY", 60, false, false},
    {"NotLettersOrDigits", "klanglupe.conf.Ab-xY9", 60, false, false},
    {"TheLock", "klanglupe.conf.practice-lock", 60, false, false},
    {"AnotherFile", "andere.conf.Ab3xY9", 60, false, false},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, BesideTheFileTest, ::testing::ValuesIn(besideRows),
                         [](const auto& row) { return row.param.name; });

// Instances of the tool storing their practice results at the same time, each a process of
// its own whose reads of the file fall beside another's replacing it.
struct InstancesRow {
    std::string name;
    friend void PrintTo(const InstancesRow& row, std::ostream* os) { *os << row.name; }
    int instances;
    int rounds;  // each; all together no more than the history keeps
    int answers; // each
};

class InstancesTest : public ToolSettingsTest,
                      public ::testing::WithParamInterface<InstancesRow> {};

TEST_P(InstancesTest, LoseNoScoreAndNoAnswer) {
    const InstancesRow& row = GetParam();
    // Beyond this length the history would not keep every round, and the comparison below would
    // fail although no instance lost anything.
    ASSERT_LE(row.instances * row.rounds, static_cast<int>(ScoreHistoryLength));
    // Held by pointer, because a QProcess can be neither copied nor moved into the vector.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < row.instances; ++i) {
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Every other instance answers right, so that the count tells whose answers are kept.
        writer->start(QStringLiteral(KLANGLUPE_PRACTICE_STORE_WRITER),
                      {folder.path(), QStringLiteral("instance%1").arg(i),
                       QString::number(row.rounds), QString::number(row.answers),
                       i % 2 == 0 ? QStringLiteral("right") : QStringLiteral("wrong")});
        ASSERT_TRUE(writer->waitForStarted()) << writer->errorString().toStdString();
    }
    // Started in the loop above and released only here, so that the time each process takes to
    // start does not spread the writers out and they really compete for the file.
    for (const auto& writer : writers) { // all waiting: now all begin
        writer->write("go\n");
        ASSERT_TRUE(writer->waitForBytesWritten()); // without an event loop nothing else sends it
    }
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        ASSERT_EQ(writer->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(writer->exitCode(), 0);
    }

    const ToolSettings afterAll;
    std::vector<std::string> dates;
    // The writers put their own name and the number of the round where the date goes, for example
    // "instance0 3", so that each entry can be told from all others.
    for (const ScoreEntry& entry : parseHistory(afterAll.practiceHistory())) {
        dates.push_back(entry.date);
    }
    std::vector<std::string> expected;
    for (int instance = 0; instance < row.instances; ++instance) {
        for (int i = 0; i < row.rounds; ++i) {
            expected.push_back("instance" + std::to_string(instance) + " " + std::to_string(i));
        }
    }
    // The order in which the instances got to write differs from run to run, so both lists are
    // sorted. Comparing them whole finds a lost entry as well as one stored twice.
    std::sort(dates.begin(), dates.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dates, expected);
    const CardDeck deck = parseDeck(afterAll.practiceCards());
    EXPECT_EQ(deck.questionCount(), row.instances * row.answers);
    // Empty when no answers were given, as in the row with rounds only; the checks below then
    // count 0.
    const std::optional<CardState> cMajor = deck.state({1, false, false, false, 0});
    EXPECT_EQ(cMajor ? cMajor->asked : 0, row.instances * row.answers);
    // Instances 0, 2, 4 and so on answer right, which is half of them rounded up. With five
    // instances of 1000 answers that is (5 + 1) / 2 * 1000 = 3000 right of 5000 asked; with two of
    // 60 it is 60 of 120.
    EXPECT_EQ(cMajor ? cMajor->right : 0, (row.instances + 1) / 2 * row.answers);
}

// Rounds alone, answers alone, then both together, so that a failing row points to the history, to
// the cards or to the two being stored side by side.
const std::vector<InstancesRow> instancesRows{
    {"TwoTenRoundsEach", 2, 10, 0},
    {"TwoManyAnswersEach", 2, 0, 60},
    {"TwoRoundsAndAnswers", 2, 10, 40},
    // Five finishing rounds together: 5,000 answers, of which a QSettings that took a replaced
    // file for the one it had read lost a few in every run.
    {"FiveManyAnswersEach", 5, 4, 1000},
};

INSTANTIATE_TEST_SUITE_P(ToolSettings, InstancesTest, ::testing::ValuesIn(instancesRows),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe
