// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's command line, its sound and a MIDI keyboard, under a private X server:
// clicks at window coordinates, raw MIDI bytes written into a named pipe, the sound captured
// into a file and listened to, the answers checked on screenshots.

#include "tests/e2e/windowpoints.h"
#include "tests/e2e/midipipe.h"
#include "tests/e2e/toolwindow.h"
#include "tests/e2e/xwatch.h"

#include "controls/gadgetnumber.h"
#include "harness/clickpoint.h"
#include "harness/busyload.h"
#include "harness/xsession.h"
#include "sound/chordplayer.h"
#include "sound/chordschedule.h"
#include "tests/sound/chordsoundcheck.h"
#include "tests/sound/wavfile.h"
#include "tests/support/controlplaces.h"
#include "tests/support/scopedvariable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::e2e {
namespace {

using test::ScopedVariable;

// The answer fields and the picture with its marks.
QImage answerAreaOf(const QImage& client) {
    return client.copy(0, 240, 710, 260);
}

struct Finished {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

// The program run to its end without any display; its standard output into outputFile when given.
Finished runWithoutDisplay(const QStringList& arguments, const QString& outputFile = {}) {
    QProcess process;
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    process.setProcessEnvironment(environment);
    process.start(KLANGLUPE_BINARY, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(CommandLine, AnswersHelpVersionAndUnknownOptionsWithoutADisplay) {
    const Finished help = runWithoutDisplay({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.standardOutput.rfind("Aufruf: klanglupe [Optionen]\n", 0), 0U)
        << help.standardOutput;
    EXPECT_NE(help.standardOutput.find("--midi-input PATH"), std::string::npos);
    EXPECT_EQ(help.standardError, "");
    const Finished englishHelp = runWithoutDisplay({"--help", "--english"});
    EXPECT_EQ(englishHelp.standardOutput.rfind("Usage: klanglupe [options]\n", 0), 0U)
        << englishHelp.standardOutput;

    const Finished version = runWithoutDisplay({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.standardOutput.rfind("klanglupe ", 0), 0U) << version.standardOutput;

    const Finished unknown = runWithoutDisplay({"--no-such-option"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.standardOutput, "");
    EXPECT_EQ(unknown.standardError.substr(0, unknown.standardError.find('\n')),
              "klanglupe: unbekannte Option '--no-such-option'");
    EXPECT_NE(unknown.standardError.find("Aufruf: klanglupe"), std::string::npos);
}

// The chord dictionary's answers from the real program, with no display to be had.
TEST(CommandLine, AnswersChordNamesAndHeldNotesWithoutADisplay) {
    const Finished chord = runWithoutDisplay({"--chord", "Es7/G"});
    EXPECT_EQ(chord.exitCode, 0);
    EXPECT_EQ(chord.standardOutput, "Es7/G: g, b, des, es\n");
    EXPECT_EQ(chord.standardError, "");

    const Finished identified = runWithoutDisplay({"--identify", "60,64,67,69"});
    EXPECT_EQ(identified.exitCode, 0);
    EXPECT_EQ(identified.standardOutput, "C6: c, e, g, a\nAm7/C: c, e, g, a\n");

    const Finished english = runWithoutDisplay({"--english", "--chord", "B°7"});
    EXPECT_EQ(english.exitCode, 0);
    EXPECT_EQ(english.standardOutput, "Bdim7: B, D, F, Ab\n");

    const Finished wrong = runWithoutDisplay({"--chord", "Fis13"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.standardOutput, "");
    EXPECT_EQ(wrong.standardError.rfind("klanglupe: Akkordart '13' nach dem Grundton 'Fis'", 0), 0U)
        << wrong.standardError;
    EXPECT_EQ(std::count(wrong.standardError.begin(), wrong.standardError.end(), '\n'), 1);

    // A carriage return typed into the name comes back escaped, on the one line.
    const Finished returned = runWithoutDisplay({"--chord", "C\r"});
    EXPECT_EQ(returned.exitCode, 1);
    EXPECT_EQ(returned.standardError.rfind("klanglupe: Akkordart '\\r' nach dem Grundton 'C'", 0),
              0U)
        << returned.standardError;
    EXPECT_EQ(returned.standardError.find('\r'), std::string::npos);
    const Finished pasted = runWithoutDisplay({"--identify", "60\r\n64\r\n67\r\n"});
    EXPECT_EQ(pasted.exitCode, 0) << pasted.standardError;
    EXPECT_EQ(pasted.standardOutput, "C: c, e, g\n");
}

// A key's chords and a cadence from the real program, with no display to be had.
TEST(CommandLine, AnswersKeysAndCadencesWithoutADisplay) {
    const Finished key = runWithoutDisplay({"--key", "fis-Moll"});
    EXPECT_EQ(key.exitCode, 0);
    EXPECT_EQ(key.standardOutput.rfind("fis-Moll (natürlich): fis, gis, a, h, cis, d, e\n", 0), 0U)
        << key.standardOutput;
    EXPECT_NE(key.standardOutput.find("\nfis-Moll (harmonisch): fis, gis, a, h, cis, d, eis\n"),
              std::string::npos);
    EXPECT_NE(key.standardOutput.find("\nV D Cis: cis, eis, gis\n"), std::string::npos);

    const Finished cadence =
        runWithoutDisplay({"--cadence", "C-Dur", "T S D7 T", "--lage", "terz"});
    EXPECT_EQ(cadence.exitCode, 0);
    EXPECT_EQ(cadence.standardOutput,
              "T C: C | g c' e'\nS F: F | a c' f'\nD7 G7: G | g h f'\nT C: C | g c' e'\n");

    const Finished wrong = runWithoutDisplay({"--cadence", "Es-Dur", "T Sx D T"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.standardOutput, "");
    EXPECT_EQ(wrong.standardError,
              "klanglupe: 'Sx' ist keine Stufe und keine Funktion von Es-Dur\n");
}

// The chord's score from the real program: to standard output and into a file alike, and a full
// disk said in one line with exit code 1.
TEST(CommandLine, WritesTheChordAsMusicXmlWithoutADisplay) {
    const Finished printed = runWithoutDisplay({"--chord", "Es7/G", "--musicxml", "-"});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.standardOutput.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0U);
    EXPECT_NE(printed.standardOutput.find("<work-title>Es7/G</work-title>"), std::string::npos);
    EXPECT_EQ(printed.standardError, "");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Es7.musicxml"));
    const Finished saved = runWithoutDisplay({"--chord", "Es7/G", "--musicxml", path});
    EXPECT_EQ(saved.exitCode, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), printed.standardOutput);

    const Finished full = runWithoutDisplay({"--identify", "60 64 67", "--musicxml", "/dev/full"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.standardError,
              "klanglupe: kann „/dev/full“ nicht schreiben: der Datenträger ist voll\n");
    const Finished fullOutput = runWithoutDisplay({"--english", "--chord", "C", "--musicxml", "-"},
                                                  QStringLiteral("/dev/full"));
    EXPECT_EQ(fullOutput.exitCode, 1);
    EXPECT_EQ(fullOutput.standardError,
              "klanglupe: cannot write standard output: the disk is full\n");
}

// A cadence's score from the real program: the same to standard output and into a file, in its
// key with a measure per chord; a step not understood is one line, exit code 1 and no file.
TEST(CommandLine, WritesTheCadenceAsMusicXmlWithoutADisplay) {
    const Finished printed =
        runWithoutDisplay({"--cadence", "Es-Dur", "--musicxml", "-", "T S D7 T", "--lage", "terz"});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.standardError, "");
    const std::string& xml = printed.standardOutput;
    EXPECT_NE(xml.find("<work-title>Kadenz T S D7 T in Es-Dur</work-title>"), std::string::npos);
    EXPECT_NE(xml.find("<fifths>-3</fifths>\n          <mode>major</mode>"), std::string::npos);
    EXPECT_NE(xml.find("<measure number=\"4\">"), std::string::npos);
    EXPECT_EQ(xml.find("<measure number=\"5\">"), std::string::npos);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Kadenz.musicxml"));
    const Finished saved = runWithoutDisplay(
        {"--cadence", "Es-Dur", "T S D7 T", "--lage", "terz", "--musicxml", path});
    EXPECT_EQ(saved.exitCode, 0) << saved.standardError;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), xml);

    const QString never = folder.filePath(QStringLiteral("never.musicxml"));
    const Finished wrong =
        runWithoutDisplay({"--english", "--cadence", "Eb major", "T Sx D T", "--musicxml", never});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.standardOutput, "");
    EXPECT_EQ(wrong.standardError, "klanglupe: 'Sx' is no degree or function of Eb major\n");
    EXPECT_FALSE(QFile::exists(never));
}

// The program in a private X session, its settings in a folder of the test's own.
class FeaturesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        session = std::make_unique<harness::XSession>();
        ASSERT_TRUE(session->isReady()) << session->failure().toStdString();
    }

    void TearDown() override {
        tool.reset();
        session.reset();
    }

    void startTool(const QStringList& arguments) {
        tool = std::make_unique<ToolWindow>(*session, KLANGLUPE_BINARY, arguments);
        ASSERT_EQ(tool->waitForWindow().toStdString(), "");
        tool->parkPointer();
    }

    // Gives the main window the keyboard again, as a click on its frame would, and drives it.
    void backToMainWindow() {
        ASSERT_TRUE(session->run("xdotool", {"search", "--onlyvisible", "--name", "^KLANGLUPE$",
                                             "windowactivate", "--sync"}));
        ASSERT_EQ(tool->waitForWindow().toStdString(), "");
        tool->parkPointer();
    }

    // Clicks the controls in turn and waits until the screen has settled on the last answer.
    QImage clickAnswer(const std::vector<int>& controls) {
        for (const int control : controls) {
            tool->click(pointToClick(control));
        }
        tool->parkPointer();
        return settledClient(true);
    }

    // The client area once two screenshots in a row agree and show an answer, or none.
    QImage settledClient(bool answer) {
        QImage last;
        return tool->waitForClient([&](const QImage& image) {
            const bool settled = image == last && showsAnAnswer(image) == answer;
            last = image;
            return settled;
        });
    }

    QTemporaryDir scratch;
    const ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    std::unique_ptr<harness::XSession> session;
    std::unique_ptr<ToolWindow> tool;
};

// Waits for the captured sound of one chord: the output file is complete once the chord has
// faded and the output is closed.
std::optional<sound::WavSound> capturedChord(const std::string& path, std::span<const int> notes,
                                             const sound::SoundSettings& settings) {
    const int fadedMs =
        sound::scheduleChord(notes, sound::PlayStyle::ArpeggioThenChord, settings).endMs +
        sound::ReleaseTailMs;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (auto captured = sound::readWav(path)) {
            const auto lengthMs = static_cast<int>(captured->samples.size() * 1000U /
                                                   static_cast<std::size_t>(captured->sampleRate));
            if (lengthMs >= fadedMs) {
                return captured;
            }
        }
        QThread::msleep(100);
    }
    return std::nullopt;
}

TEST_F(FeaturesEndToEnd, SoundOnPlaysTheClickedChordAfterItsAnswer) {
    const std::string wav = scratch.filePath("sound.wav").toStdString();
    const ScopedVariable captured("KLANGLUPE_SOUND_FILE", wav);
    startTool({"--sound"});
    clickAnswer({13}); // "Grundakkord" with "C" pressed since start-up
    const std::vector<int> cMajor{48, 52, 55};
    const sound::SoundSettings settings; // nothing stored: the defaults
    const auto sound = capturedChord(wav, cMajor, settings);
    ASSERT_TRUE(sound.has_value()) << "no complete sound in " << wav;
    EXPECT_EQ(sound::checkChordSound(sound->samples, sound->sampleRate, 0, cMajor, settings), "");
}

// The window "Tonarten" opened at start with sound on: the right arrow takes the circle from
// C-Dur to G-Dur, and F5 there plays the chord it shows, G-Dur's tonic, through the sound
// module's live output.
TEST_F(FeaturesEndToEnd, TheKeysWindowPlaysItsShownChordWithF5) {
    const std::string wav = scratch.filePath("sound.wav").toStdString();
    const ScopedVariable captured("KLANGLUPE_SOUND_FILE", wav);
    // The window comes up over the main window and takes the keyboard.
    tool = std::make_unique<ToolWindow>(
        *session, KLANGLUPE_BINARY,
        QStringList{QStringLiteral("--sound"), QStringLiteral("--keys")});
    ASSERT_EQ(tool->waitForWindow(QStringLiteral("^Tonarten")).toStdString(), "");
    tool->key(QStringLiteral("Right"));
    tool->key(QStringLiteral("F5"));
    const std::vector<int> gMajor{55, 59, 62};
    const sound::SoundSettings settings;
    const auto sound = capturedChord(wav, gMajor, settings);
    ASSERT_TRUE(sound.has_value()) << "no complete sound in " << wav;
    EXPECT_EQ(sound::checkChordSound(sound->samples, sound->sampleRate, 0, gMajor, settings), "");
}

TEST_F(FeaturesEndToEnd, SoundOnWithoutServerOrDeviceStillAnswers) {
    const ScopedVariable noServer("PULSE_SERVER", "unix:/nonexistent/pulse");
    const ScopedVariable noDevice("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf");
    startTool({"--sound"});
    const QImage first = clickAnswer({13});
    EXPECT_TRUE(showsAnAnswer(first));
    // A second answer after the failed output: still answered, still running.
    const QImage second = clickAnswer({9, 14});
    EXPECT_TRUE(showsAnAnswer(second));
    EXPECT_FALSE(answerAreaOf(second) == answerAreaOf(first));
    EXPECT_TRUE(tool->isRunning()) << tool->errorOutput().toStdString();
}

TEST_F(FeaturesEndToEnd, AChordPlayedIntoTheMidiInputShowsAsTheSameChordClicked) {
    const std::string fifo = scratch.filePath("keyboard").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    startTool({"--midi-input", QString::fromStdString(fifo)});
    // G7 by the mouse: "G", "Sept", "Grundakkord"; then "C" and "Moll", which empty the answer.
    const QImage clicked = clickAnswer({9, 19, 13});
    for (const int control : {5, 20}) {
        tool->click(pointToClick(control));
    }
    tool->parkPointer();
    ASSERT_FALSE(showsAnAnswer(settledClient(false)));

    const int writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    // g h d f pressed one after the other, with running status.
    const std::vector<std::uint8_t> g7{0x90, 55, 90, 59, 90, 62, 90, 65, 90};
    EXPECT_EQ(::write(writer, g7.data(), g7.size()), static_cast<::ssize_t>(g7.size()));
    ::close(writer);
    const QImage played = tool->waitForClient(
        [&](const QImage& image) { return answerAreaOf(image) == answerAreaOf(clicked); });
    EXPECT_TRUE(answerAreaOf(played) == answerAreaOf(clicked)) << "not the clicked G7's answer";
    EXPECT_TRUE(tool->isRunning());
}

// The stored sound switch as the settings file says it: nullopt without one.
std::optional<bool> storedSoundOn(const QString& configHome) {
    QFile file(configHome + QStringLiteral("/klanglupe/klanglupe.conf"));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    if (text.contains("\non=true")) {
        return true;
    }
    if (text.contains("\non=false")) {
        return false;
    }
    return std::nullopt;
}

// F6 F6 pressed 1 ms apart while the program is busy (stopped, so that the keys wait in its
// queue), again and again: every press counts, so after each pair sound is off as before it.
// Qt takes a release followed within 10 ms by a press of the same key for a held key's repeat
// when it finds the press already queued, which happens on some of the rounds.
TEST_F(FeaturesEndToEnd, FunctionKeysPressedAMillisecondApartEachCount) {
    startTool({});
    XWatch watch(session->display());
    ASSERT_TRUE(watch.isConnected());
    const auto pid = static_cast<pid_t>(tool->processId());
    const std::uint32_t window = tool->windowId().toUInt();
    // The tool's keys are taken once its features are made, after the first frame: one press
    // stored, and one more, before the rounds begin.
    for (const bool on : {true, false}) {
        tool->keyWithDelay({"F6"}, 1);
        QElapsedTimer waited;
        waited.start();
        while (storedSoundOn(scratch.path()) != on && waited.elapsed() < 10000) {
            QThread::msleep(5);
        }
        ASSERT_EQ(storedSoundOn(scratch.path()), on) << "F6 never took effect";
    }
    constexpr int Rounds = 30;
    for (int round = 1; round <= Rounds; ++round) {
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        tool->keyWithDelay({"F6", "F6"}, 1);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        // Twice: Qt answers a ping while it takes the events in, and hands the keys that came
        // before it to the widgets later in the same turn of its event loop.
        for (int ping = 0; ping < 2; ++ping) {
            ASSERT_TRUE(watch.pingAnswered(window, 10000)) << "round " << round;
        }
        ASSERT_EQ(storedSoundOn(scratch.path()), false) << "a press was lost in round " << round;
    }
}

// The help, settings, practice and dictionary windows are the program's own: F9 opens the
// dictionary with none of the tool's modules loaded, and the sound module loads only for sound.
TEST_F(FeaturesEndToEnd, TheWindowsOpenWithoutLoadingAModule) {
    startTool({});
    tool->key(QStringLiteral("F9"));
    ASSERT_EQ(tool->waitForWindow(QStringLiteral("^Akkordlexikon")).toStdString(), "");
    EXPECT_FALSE(tool->hasLoaded(QStringLiteral(KLANGLUPE_SOUND_MODULE_FILE)));
    backToMainWindow();
    tool->key(QStringLiteral("alt+F4"));
    EXPECT_EQ(tool->waitForExit(10000), 0) << tool->errorOutput().toStdString();
}

// The tool's keys in its other windows: F6 switches the sound from each, F8, F7 and F1 open the
// windows from one another.
TEST_F(FeaturesEndToEnd, TheToolsKeysActInEveryWindow) {
    startTool({});
    const QImage mainBefore = tool->clientImage();
    struct Step {
        const char* opener;
        const char* title;
        bool soundOn; // after F6 there
    };
    for (const Step& step : {Step{"F8", "^Einstellungen", true}, Step{"F7", "^Üben", false},
                             Step{"F1", "^Hilfe", true}}) {
        tool->key(QString::fromLatin1(step.opener));
        ASSERT_EQ(tool->waitForWindow(QString::fromUtf8(step.title)).toStdString(), "")
            << step.opener;
        tool->key(QStringLiteral("F6"));
        QElapsedTimer clock;
        clock.start();
        while (storedSoundOn(scratch.path()) != step.soundOn && clock.elapsed() < 10000) {
            QThread::msleep(20);
        }
        EXPECT_EQ(storedSoundOn(scratch.path()), step.soundOn) << "F6 in " << step.title;
    }
    backToMainWindow();
    EXPECT_TRUE(tool->clientImage() == mainBefore) << "the main window is as it was";
}

// The first icon of a window's _NET_WM_ICON (width, height, then ARGB pixels row by row); null
// when the window has none, as with the toolkit's blank icon.
QImage netWmIcon(XSession& session, const QString& windowId) {
    const auto read = session.run("xprop", {"-id", windowId, "-notype", "-f", "_NET_WM_ICON", "32c",
                                            "=$0+\n", "_NET_WM_ICON"});
    if (!read || !read->contains('=')) {
        return {};
    }
    QList<quint32> values;
    for (const QString& number : read->section('=', 1).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        values << number.trimmed().toUInt(&ok);
        if (!ok) {
            return {};
        }
    }
    if (values.size() < 2 || values[0] == 0 || values[1] == 0 ||
        values.size() < 2 + qsizetype(values[0]) * qsizetype(values[1])) {
        return {};
    }
    QImage icon(static_cast<int>(values[0]), static_cast<int>(values[1]), QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            icon.setPixel(x, y, values[2 + y * icon.width() + x]);
        }
    }
    return icon;
}

// Each of the tool's windows carries its icon, which the taskbar and the window list show; the
// practice window and the dictionary are windows of their own there, not a dialog's of the
// main window.
TEST_F(FeaturesEndToEnd, EveryWindowCarriesTheToolsIcon) {
    startTool({});
    struct Opened {
        const char* key; // empty: the main window, open at start
        const char* title;
        bool ownTaskbarEntry;
    };
    for (const Opened& opened : {Opened{"", "^KLANGLUPE$", true}, Opened{"F1", "^Hilfe", false},
                                 Opened{"F8", "^Einstellungen", false}, Opened{"F7", "^Üben", true},
                                 Opened{"F9", "^Akkordlexikon", true}}) {
        SCOPED_TRACE(opened.title);
        if (*opened.key != '\0') {
            tool->key(QString::fromLatin1(opened.key));
        }
        ASSERT_EQ(tool->waitForWindow(QString::fromUtf8(opened.title)).toStdString(), "");
        const QImage icon = netWmIcon(*session, tool->windowId());
        ASSERT_FALSE(icon.isNull()) << "no _NET_WM_ICON";
        EXPECT_EQ(icon.size(), QSize(32, 32));
        // The tool's icon: opaque pale yellow behind its keyboard.
        EXPECT_EQ(icon.pixel(0, 0), qRgba(255, 255, 153, 255));
        if (opened.ownTaskbarEntry) {
            const auto properties = session->run("xprop", {"-id", tool->windowId()});
            ASSERT_TRUE(properties.has_value());
            EXPECT_FALSE(properties->contains(QLatin1String("WM_TRANSIENT_FOR")));
            EXPECT_FALSE(properties->contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")));
            EXPECT_TRUE(properties->contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL")));
        }
    }
}

// A settings folder that cannot be written: F6 switches the sound on for this run, the main
// window looks as before, the settings window says the change is not kept, the program says it
// once on standard error, and the blocked folder stays as it was.
TEST_F(FeaturesEndToEnd, AChangeThatCannotBeKeptIsSaidInTheSettingsWindow) {
    QFile blocker(scratch.filePath("klanglupe"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("no folder");
    blocker.close();
    startTool({});
    const QImage before = tool->clientImage();
    tool->keyWithDelay({"F6", "F6", "F6"}, 60);
    tool->key(QStringLiteral("F8"));
    ASSERT_EQ(tool->waitForWindow(QStringLiteral("^Einstellungen")).toStdString(), "");
    EXPECT_FALSE(tool->waitForClient([](const QImage& image) { return !image.isNull(); }).isNull());
    backToMainWindow();
    EXPECT_TRUE(tool->clientImage() == before) << "the main window tells nothing itself";
    EXPECT_TRUE(tool->isRunning());
    tool->key(QStringLiteral("alt+F4"));
    ASSERT_EQ(tool->waitForExit(10000), 0);
    const QString said = tool->errorOutput();
    EXPECT_EQ(said.count(QStringLiteral("lassen sich nicht speichern")), 1) << said.toStdString();
    QFile kept(scratch.filePath("klanglupe"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("no folder"));
}
// A7 (a cis e g) played key by key with human gaps, with and without a bass note held by the
// pedal, on a quiet and on a loaded machine. The answer area is watched straight from the X
// server while the keys come and for a second after: it goes from empty to A7 once, showing no
// triad on the way and no second answer when the hand has finished.
struct MainHandRow {
    std::string name;
    int apartMs;
    bool bassWithPedal;
    bool underLoad;
};

void PrintTo(const MainHandRow& row, std::ostream* os) {
    *os << row.name;
}

class MainWindowByHand : public FeaturesEndToEnd,
                         public ::testing::WithParamInterface<MainHandRow> {};

TEST_P(MainWindowByHand, ShowsTheSeventhChordOnce) {
    const std::string fifo = scratch.filePath("keyboard").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    startTool({"--midi-input", QString::fromStdString(fifo)});
    const QImage clicked =
        clickAnswer({gadget::AButton, gadget::SeventhCheckBox, gadget::RootPositionButton});
    for (const int control : {gadget::CButton, gadget::MinorCheckBox}) {
        tool->click(pointToClick(control));
    }
    tool->parkPointer();
    ASSERT_FALSE(showsAnAnswer(settledClient(false)));
    const int writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    XWatch watch(session->display());
    ASSERT_TRUE(watch.isConnected());
    const std::optional<QRect> client = tool->clientRect();
    ASSERT_TRUE(client.has_value());
    const QRect area(client->x(), client->y() + 240, 710, 260);
    const QImage empty = watch.grabScreen(area);
    ASSERT_FALSE(empty.isNull());

    const std::vector<TimedMessage> keys =
        handPlayingA7(GetParam().apartMs, GetParam().bassWithPedal);
    std::unique_ptr<harness::BusyLoad> load;
    if (GetParam().underLoad) {
        load = std::make_unique<harness::BusyLoad>();
        ASSERT_TRUE(load->isRunning());
    }
    std::atomic<bool> played = false;
    std::atomic<bool> playedWhole = false;
    std::thread hand([&] {
        playedWhole = playInto(writer, keys);
        played = true;
    });
    // Every picture of the area that two grabs in a row agree on, in order (a grab may catch a
    // repaint half done).
    std::vector<QImage> standing;
    QImage previous;
    QElapsedTimer clock;
    clock.start();
    qint64 playedAt = -1;
    while (clock.elapsed() < 20000 && (playedAt < 0 || clock.elapsed() - playedAt < 1000)) {
        if (played && playedAt < 0) {
            playedAt = clock.elapsed();
        }
        const QImage now = watch.grabScreen(area);
        if (now == previous && (standing.empty() || standing.back() != now)) {
            standing.push_back(now);
        }
        previous = now;
    }
    hand.join();
    ::close(writer);
    EXPECT_TRUE(playedWhole);
    load.reset();

    const QImage shown = settledClient(true);
    EXPECT_TRUE(answerAreaOf(shown) == answerAreaOf(clicked)) << "not the clicked A7's answer";
    const QImage answered = watch.grabScreen(area);
    std::string seen; // e: empty, a: the A7 answer, ?: anything else that stood on the screen
    for (const QImage& picture : standing) {
        seen += picture == empty ? 'e' : picture == answered ? 'a' : '?';
    }
    EXPECT_EQ(seen, "ea");
}

INSTANTIATE_TEST_SUITE_P(
    Hands, MainWindowByHand,
    ::testing::Values(MainHandRow{"Apart80ms", 80, false, false},
                      MainHandRow{"Apart30ms", 30, false, false},
                      MainHandRow{"Apart10ms", 10, false, false},
                      MainHandRow{"Apart2ms", 2, false, false},
                      MainHandRow{"BassHeldByThePedalThenApart80ms", 80, true, false},
                      MainHandRow{"Apart80msUnderLoad", 80, false, true},
                      MainHandRow{"BassHeldByThePedalUnderLoad", 30, true, true}),
    [](const ::testing::TestParamInfo<MainHandRow>& row) { return row.param.name; });

} // namespace
} // namespace klanglupe::e2e
