// SPDX-License-Identifier: GPL-3.0-or-later
// A MIDI keyboard played as hands play it, on the started tool: the keys written into a named
// pipe one by one from a thread of their own with the gaps of human playing, while the tool's
// event loop runs; and inputs that flood the tool without end.

#include "tests/ui/featuretool.h"
#include "tests/ui/featuretestsupport.h"

#include "chord/chordbuilder.h"
#include "controls/gadgetnumber.h"
#include "midi/openmidiinput.h"
#include "practice/choicestorage.h"
#include "practice/practicechoice.h"
#include "practice/practicechord.h"
#include "sound/chordnotes.h"
#include "ui/app/midilistener.h"
#include "ui/mainwindow/answerobserver.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practicekeyboard.h"
#include "ui/practicewindow/practicequestionpage.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/dialogs/settingsdialog.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/options/toolkeys.h"
#include "ui/options/toolsettings.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe {
namespace {

using test::Input;

// One message, and how long after the one before it comes.
struct Timed {
    int afterMs;
    std::vector<std::uint8_t> bytes;
};

Timed press(int note, int afterMs) {
    return {afterMs, {0x90, static_cast<std::uint8_t>(note), 100}};
}
Timed release(int note, int afterMs) {
    return {afterMs, {0x80, static_cast<std::uint8_t>(note), 0}};
}
Timed pedal(bool down, int afterMs) {
    return {afterMs, {0xB0, 64, static_cast<std::uint8_t>(down ? 127 : 0)}};
}

// The keys one after the other, apart ms between them.
std::vector<Timed> keyByKey(const std::vector<int>& notes, int apart, int firstAfter = 0) {
    std::vector<Timed> keys;
    for (const int note : notes) {
        keys.push_back(press(note, keys.empty() ? firstAfter : apart));
    }
    return keys;
}

std::vector<Timed> operator+(std::vector<Timed> first, const std::vector<Timed>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// a cis e g: the seventh chord of the learner who builds it key by key.
const std::vector<int> A7{57, 61, 64, 67};
constexpr ChordSelection A7Chord{10, false, true, false, 0};
// The chord the main window shows at start-up.
constexpr ChordSelection G7Chord{8, false, true, false, 0};

// The answers the main window shows, counted on their way to the sound.
struct AnswerCount : AnswerObserver {
    void answerShown(const ChordResult& chord) override {
        ++shown;
        if (next != nullptr) {
            next->answerShown(chord);
        }
    }
    void answerCleared() override {
        if (next != nullptr) {
            next->answerCleared();
        }
    }

    AnswerObserver* next = nullptr;
    int shown = 0;
};

// The tool listening to a named pipe, with sound on, its answers counted; a keyboard player
// writing into the pipe from a thread of its own.
class HandPlayedChords : public test::ToolWithMidiPipe {
protected:
    void startListening(RunOptions options = {}) {
        options.soundOn = true;
        listenToPipe(options);
        answers.next = tool->answerObserver;
        tool->answerObserver = &answers;
    }

    void TearDown() override {
        if (tool && tool->answerObserver == &answers) {
            tool->answerObserver = answers.next;
        }
        test::ToolWithMidiPipe::TearDown();
    }

    AnswerCount answers;

    // The practice window of a run with a fixed seed, its first question open; the questions
    // asked as mode asks them.
    PracticeWindow* startPractising(PracticeMode mode = PracticeChoice{}.mode) {
        PracticeChoice choice;
        choice.mode = mode;
        ToolSettings().setPracticeChoice(serializeChoice(choice));
        RunOptions options;
        options.practice = true;
        options.practiceSeed = 14;
        startListening(options);
        PracticeWindow* practice = features->practiceWindow();
        if (practice != nullptr) {
            EXPECT_TRUE(test::showActive(*practice)); // the window in front takes the keys
            QTest::mouseClick(&practice->choicePanel().startButton(), Qt::LeftButton);
        }
        return practice;
    }

    // A chord's keys from the lowest up.
    std::vector<int> keysOf(const ChordSelection& chord) const {
        std::vector<int> notes = sound::midiNotesOf(*buildChord(chord, tool->keyTable));
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    // Plays the messages with their gaps (the event loop runs meanwhile), then waits until the
    // hand has finished and nothing more is pending.
    void play(const std::vector<Timed>& messages) {
        playTimed(messages);
        test::deleteRetiredWidgets();
    }

    // The learner says the keys are the answer: Return on the keys to play.
    static void judge(PracticeWindow& practice) {
        ASSERT_TRUE(practice.questionPage().keyboard().hasFocus());
        test::typeKey(Qt::Key_Return);
    }

    [[nodiscard]] static std::string verdictOf(const PracticeWindow& practice) {
        return practice.questionPage().verdictLabel().text().toStdString();
    }

    [[nodiscard]] std::size_t chordsPlayed() const {
        return player != nullptr ? player->plays.size() : 0;
    }
};

struct GapRow {
    std::string name;
    int apartMs;
};

void PrintTo(const GapRow& row, std::ostream* os) {
    *os << row.name;
}

class KeysApart : public HandPlayedChords, public ::testing::WithParamInterface<GapRow> {};

// The main window shows the seventh chord once, and never the triad on the way; the keyboard
// sounds it itself, so the tool does not play it back.
TEST_P(KeysApart, TheMainWindowShowsTheChordOnce) {
    startListening();
    play(keyByKey(A7, GetParam().apartMs));
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "Grundakkord\rA7");
    EXPECT_EQ(answers.shown, 1);
    EXPECT_EQ(chordsPlayed(), 0U) << "played back over the keyboard's own sound";

    // Held on, then released: nothing more.
    play({release(57, 300), release(61, 5), release(64, 5), release(67, 5)});
    EXPECT_EQ(answers.shown, 1);
    EXPECT_EQ(chordsPlayed(), 0U);
}

// A bass note taken with the left hand and held by the pedal, then the chord above.
TEST_P(KeysApart, ABassNoteHeldByThePedalCounts) {
    startListening();
    play(std::vector<Timed>{press(45, 0), pedal(true, 50), release(45, 200)} +
         keyByKey({61, 64, 67}, GetParam().apartMs, 300) + std::vector<Timed>{pedal(false, 800)});
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "Grundakkord\rA7");
    EXPECT_EQ(answers.shown, 1);
    EXPECT_EQ(chordsPlayed(), 0U);
}

// After a chord played on the keyboard the main window sounds as before: a click plays its
// answer, F5 the chord shown; a clicked answer still sounding stops when a played chord is shown.
TEST_F(HandPlayedChords, ClicksStillSoundAfterAPlayedChord) {
    startListening();
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return chordsPlayed() == 1; }, 5000));
    const int stopsBefore = player->stops;
    play(keyByKey(A7, 30) +
         std::vector<Timed>{release(57, 300), release(61, 5), release(64, 5), release(67, 5)});
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "Grundakkord\rA7");
    EXPECT_EQ(chordsPlayed(), 1U);
    EXPECT_GT(player->stops, stopsBefore) << "the clicked chord sounds on under the hand";

    test::raise(*tool, gadget::RootPositionButton + 1, Input::Click);
    ASSERT_TRUE(QTest::qWaitFor([this] { return chordsPlayed() == 2; }, 5000))
        << "a click after a played chord is not heard";
    pressKey(Qt::Key_F5);
    EXPECT_EQ(chordsPlayed(), 3U);
}

INSTANTIATE_TEST_SUITE_P(Gaps, KeysApart,
                         ::testing::Values(GapRow{"AtOnce", 0}, GapRow{"Apart2ms", 2},
                                           GapRow{"Apart10ms", 10}, GapRow{"Apart30ms", 30},
                                           GapRow{"Apart80ms", 80}, GapRow{"Apart200ms", 200}),
                         test::RowName());

class PracticeKeysApart : public HandPlayedChords, public ::testing::WithParamInterface<GapRow> {};

// The practice window waits for the learner: the question's chord key by key, however slowly, is
// shown on the picture as it is held and judged only on Return, then right.
TEST_P(PracticeKeysApart, APracticeQuestionPlayedKeyByKeyIsJudgedWhenTheLearnerSaysSo) {
    PracticeWindow* practice = startPractising(PracticeMode::Play);
    ASSERT_NE(practice, nullptr);
    ASSERT_EQ(practice->page(), PracticeWindow::Page::Question);
    const std::string mainWindowBefore = test::fieldText(*tool, gadget::NameField);
    const std::vector<int> keys = keysOf(*practice->session().round().currentQuestion());

    play(keyByKey(keys, GetParam().apartMs));
    EXPECT_EQ(verdictOf(*practice), "") << "judged before the learner said so";
    EXPECT_EQ(practice->questionPage().keyboard().playedKeys().size(), keys.size())
        << "the held keys are shown as played";
    judge(*practice);
    EXPECT_EQ(verdictOf(*practice), "Richtig!");
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), mainWindowBefore)
        << "the main window answered a chord meant for the question";
}

INSTANTIATE_TEST_SUITE_P(Gaps, PracticeKeysApart,
                         ::testing::Values(GapRow{"AtOnce", 0}, GapRow{"Apart40ms", 40},
                                           GapRow{"Apart300ms", 300}, GapRow{"Apart700ms", 700},
                                           GapRow{"Apart1000ms", 1000}),
                         test::RowName());

// A hand as learners play it: one key pressed and let go is no answer; a wrong key lifted again
// is corrected; the last key found after a search of 2 s still counts.
TEST_F(HandPlayedChords, APlayedAnswerWaitsThroughSlipsAndSearches) {
    PracticeWindow* practice = startPractising(PracticeMode::Play);
    ASSERT_NE(practice, nullptr);
    const std::vector<int> keys = keysOf(*practice->session().round().currentQuestion());
    const int wrong = keys.back() + 1;

    play({press(keys.front(), 0), release(keys.front(), 300)});
    EXPECT_EQ(verdictOf(*practice), "") << "one key let go is judged";
    EXPECT_TRUE(practice->session().questionOpen());

    play(keyByKey(keys, 120) + std::vector<Timed>{press(wrong, 150), release(wrong, 400)});
    EXPECT_EQ(verdictOf(*practice), "") << "judged at the lift of the wrong finger";
    EXPECT_EQ(practice->questionPage().keyboard().playedKeys().size(), keys.size());

    // Lifted, then the chord found again with a long search for the last key.
    std::vector<Timed> search;
    for (const int key : keys) {
        search.push_back(release(key, 5));
    }
    std::vector<int> first(keys.begin(), keys.end() - 1);
    play(search + keyByKey(first, 100, 200) + std::vector<Timed>{press(keys.back(), 2000)});
    EXPECT_EQ(verdictOf(*practice), "") << "judged during the search";
    judge(*practice);
    EXPECT_EQ(verdictOf(*practice), "Richtig!");
}

// The learner's own ways of saying "Prüfen" on the keyboard, as chosen in the settings: keys
// held still for the hold time, or the sustain pedal.
struct JudgingRow {
    std::string name;
    bool heldStill;
    bool pedalChecks;
    std::vector<Timed> (*hand)(const std::vector<int>& keys);
    std::string verdict; // how the verdict begins; "" while the question waits for Return
};

void PrintTo(const JudgingRow& row, std::ostream* os) {
    *os << row.name;
}

class PatientJudging : public HandPlayedChords, public ::testing::WithParamInterface<JudgingRow> {};

TEST_P(PatientJudging, TheHandIsJudgedWhenTheLearnerSaysSoOnTheKeyboard) {
    ToolSettings chosen;
    chosen.setValue(SettingId::JudgeHeldStill, GetParam().heldStill ? 1 : 0);
    chosen.setValue(SettingId::PedalChecks, GetParam().pedalChecks ? 1 : 0);
    PracticeWindow* practice = startPractising(PracticeMode::Play);
    ASSERT_NE(practice, nullptr);
    const std::vector<int> keys = keysOf(*practice->session().round().currentQuestion());

    play(GetParam().hand(keys));
    const std::string verdict = verdictOf(*practice);
    if (GetParam().verdict.empty()) {
        EXPECT_EQ(verdict, "");
    } else {
        EXPECT_EQ(verdict.rfind(GetParam().verdict, 0), 0U) << verdict;
    }
    EXPECT_EQ(practice->session().questionOpen(), GetParam().verdict.empty());
}

// Key by key 700 ms apart, then held.
std::vector<Timed> slowly(const std::vector<int>& keys) {
    return keyByKey(keys, 700);
}
// A neighbour of the top key struck by mistake and lifted again half a second later.
std::vector<Timed> slipCorrected(const std::vector<int>& keys) {
    return keyByKey(keys, 150) +
           std::vector<Timed>{press(keys.back() + 1, 100), release(keys.back() + 1, 500)};
}
// All but the last key, then a search of 2 s for it.
std::vector<Timed> searched(const std::vector<int>& keys) {
    return keyByKey(std::vector<int>(keys.begin(), keys.end() - 1), 100) +
           std::vector<Timed>{press(keys.back(), 2000)};
}
std::vector<Timed> thenThePedal(const std::vector<int>& keys) {
    return keyByKey(keys, 120) + std::vector<Timed>{pedal(true, 600)};
}

INSTANTIATE_TEST_SUITE_P(
    Hands, PatientJudging,
    ::testing::Values(JudgingRow{"HeldStillSlowly", true, false, slowly, "Richtig!"},
                      JudgingRow{"HeldStillSlipCorrected", true, false, slipCorrected, "Richtig!"},
                      JudgingRow{"NotHeldStillUnlessChosen", false, false, slowly, ""},
                      // The keys found so far are held still through the search, and judged.
                      JudgingRow{"HeldStillThroughASearch", true, false, searched, "Falsch"},
                      JudgingRow{"ThePedal", false, true, thenThePedal, "Richtig!"},
                      JudgingRow{"ThePedalUnlessChosen", false, false, thenThePedal, ""}),
    test::RowName());

// A chord to play answered on the keyboard with keys that form no chord at all: the hand is
// judged once it has finished, and the verdict names the keys too many.
TEST_F(HandPlayedChords, AChordToPlayAnsweredWithKeysThatFormNoChordIsJudgedWrong) {
    PracticeWindow* practice = startPractising(PracticeMode::Play);
    ASSERT_NE(practice, nullptr);
    ASSERT_EQ(practice->page(), PracticeWindow::Page::Question);
    std::vector<int> keys = keysOf(*practice->session().round().currentQuestion());
    keys.push_back(keys.back() + 1); // a neighbour of the top key too: a cluster, no chord
    play(keyByKey(keys, 40));
    judge(*practice);
    const std::string verdict = practice->questionPage().verdictLabel().text().toStdString();
    EXPECT_EQ(verdict.rfind("Falsch", 0), 0U) << verdict;
}

// A wrong chord played on purpose and held is judged as played: wrong.
TEST_F(HandPlayedChords, AWrongChordHeldIsJudgedWrong) {
    PracticeWindow* practice = startPractising(PracticeMode::Play);
    ASSERT_NE(practice, nullptr);
    ChordSelection wrong = *practice->session().round().currentQuestion();
    wrong.root = wrong.root % 12 + 1;
    play(keyByKey(keysOf(wrong), 40));
    judge(*practice);
    EXPECT_EQ(practice->questionPage().verdictLabel().text().toStdString().rfind("Falsch", 0), 0U)
        << practice->questionPage().verdictLabel().text().toStdString();
}

struct ModeRow {
    std::string name;
    PracticeMode mode;
    bool playedAnswers; // whether the question asks for a chord to play
};

void PrintTo(const ModeRow& row, std::ostream* os) {
    *os << row.name;
}

class PlayedInMode : public HandPlayedChords, public ::testing::WithParamInterface<ModeRow> {};

// The question's own keys played: an answer only where the learner is asked to play. Where the
// chord is shown or heard and its name asked, playing the marked keys names nothing, and the
// main window does not name it either.
TEST_P(PlayedInMode, TheQuestionsKeysAnswerOnlyAChordToPlay) {
    PracticeWindow* practice = startPractising(GetParam().mode);
    ASSERT_NE(practice, nullptr);
    ASSERT_EQ(practice->page(), PracticeWindow::Page::Question);
    const std::string mainWindowBefore = test::fieldText(*tool, gadget::NameField);

    play(keyByKey(keysOf(*practice->session().round().currentQuestion()), 40));
    if (GetParam().playedAnswers) {
        judge(*practice);
    }
    const std::string verdict = verdictOf(*practice);
    if (GetParam().playedAnswers) {
        EXPECT_EQ(verdict, "Richtig!");
    } else {
        EXPECT_EQ(verdict, "");
        EXPECT_TRUE(practice->session().questionOpen());
    }
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), mainWindowBefore);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayedInMode,
                         ::testing::Values(ModeRow{"See", PracticeMode::See, false},
                                           ModeRow{"Hear", PracticeMode::Hear, false},
                                           ModeRow{"Both", PracticeMode::Both, false},
                                           ModeRow{"Play", PracticeMode::Play, true}),
                         test::RowName());

// A chord played while another window is in front is not the hidden question's answer.
TEST_F(HandPlayedChords, AChordPlayedBehindTheDictionaryLeavesTheQuestionOpen) {
    PracticeWindow* practice = startPractising(PracticeMode::Play);
    ASSERT_NE(practice, nullptr);
    pressKey(Qt::Key_F9);
    ASSERT_NE(features->dictionaryWindow(), nullptr);
    ASSERT_TRUE(test::showActive(*features->dictionaryWindow()));
    ASSERT_FALSE(practice->isActiveWindow());

    play(keyByKey(keysOf(*practice->session().round().currentQuestion()), 40));
    EXPECT_TRUE(practice->session().questionOpen());
    EXPECT_EQ(verdictOf(*practice), "");
    EXPECT_TRUE(practice->questionPage().keyboard().playedKeys().empty())
        << "the keys held for the dictionary are not the question's";
    EXPECT_EQ(practice->session().round().rightCount(), 0);
}

// F5 in the practice window replays its question, not the chord the main window shows.
TEST_F(HandPlayedChords, F5InThePracticeWindowReplaysItsQuestion) {
    PracticeWindow* practice = startPractising(PracticeMode::Hear);
    ASSERT_NE(practice, nullptr);
    ASSERT_EQ(chordsPlayed(), 1U) << "the question is heard as it opens";
    const std::vector<int> asked = player->plays.back().notes;
    ASSERT_NE(asked, keysOf(G7Chord)) << "a question other than the main window's chord";

    test::typeKey(Qt::Key_F5);
    ASSERT_EQ(chordsPlayed(), 2U);
    EXPECT_EQ(player->plays.back().notes, asked);
}

// 1 MB of random bytes leave keys "held", as any stream of note-ons would; the silence after
// them ends those (random bytes hold Active Sensing), and the README's G7 is shown.
TEST_F(HandPlayedChords, AfterAMegabyteOfRandomBytesTheReadmesG7IsShown) {
    startListening();
    std::mt19937 random(7);
    std::vector<std::uint8_t> garbage(1 << 20);
    for (std::uint8_t& byte : garbage) {
        byte = static_cast<std::uint8_t>(random());
    }
    std::atomic<bool> written = false;
    std::thread sender([&] {
        std::size_t at = 0;
        while (at < garbage.size()) {
            pollfd room{writer, POLLOUT, 0};
            (void)::poll(&room, 1, 1000); // the pipe is full until the tool reads
            const ::ssize_t count = ::write(writer, garbage.data() + at, garbage.size() - at);
            if (count > 0) {
                at += static_cast<std::size_t>(count);
            }
        }
        written = true;
    });
    const bool read = QTest::qWaitFor([&] { return written && midiDone(); }, 30000);
    sender.join();
    ASSERT_TRUE(read) << "the garbage was not read, or keys stay pending";
    play({{0, {0x90, 0x37, 0x64, 0x90, 0x3b, 0x64, 0x90, 0x3e, 0x64, 0x90, 0x41, 0x64}}});
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "Grundakkord\rG7");
}

// Inputs that never end: the tool goes on answering clicks and keys while it reads them.
class FloodingInput : public test::ToolWithFeatures,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(FloodingInput, ClicksAndKeysAreAnsweredMeanwhile) {
    services.openMidi = [] { return midi::openRawMidiInput(GetParam()); };
    start();
    ASSERT_TRUE(features->midiListening());
    ASSERT_TRUE(QTest::qWaitFor([this] { return features->midiBusy(); }, 5000))
        << "the flood is not being read";
    // The click comes through the event loop, as the window system's would.
    const int eventsBefore = events;
    QTimer::singleShot(0, tool->window->widget(),
                       [this] { test::raise(*tool, gadget::GButton, Input::Click); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return events > eventsBefore; }, 5000))
        << "the click was never handled";
    bool opened = false;
    QTimer::singleShot(0, tool->window->widget(), [&] {
        features->act(ToolAction::Settings);
        opened = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000)) << "F8 never opened";
    ASSERT_NE(features->settingsWindow(), nullptr);
    EXPECT_TRUE(features->midiBusy()) << "the flood should still be read";
    const std::string status = features->settingsWindow()->midiStatusLabel().text().toStdString();
    if (std::string(GetParam()) == "/dev/zero") {
        EXPECT_NE(status.find("„/dev/zero“ sendet Bytes, aber keinen MIDI-Befehl."),
                  std::string::npos)
            << status;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, FloodingInput, ::testing::Values("/dev/zero", "/dev/urandom"),
                         [](const ::testing::TestParamInfo<const char*>& device) {
                             return std::string(device.param).substr(5);
                         });

// A big file of chords: read slice after slice with the event loop turning in between, and its
// last chord answered.
TEST(MidiListenerFile, ABigFileIsReadInSlicesAndItsLastChordTaken) {
    QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("chords.mid")).toStdString();
    constexpr int Chords = 100000; // 1.8 MB
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < Chords; ++i) {
            const bool last = i + 1 == Chords;
            const std::vector<int> notes =
                last ? std::vector<int>{55, 59, 62, 65} : std::vector<int>{48, 52, 55};
            for (const int note : notes) {
                out << '\x90' << static_cast<char>(note) << '\x64';
            }
            if (!last) {
                for (const int note : notes) {
                    out << '\x80' << static_cast<char>(note) << '\x00';
                }
            }
        }
    }
    std::vector<midi::PlayedChord> chords;
    MidiListener listener([&](const midi::PlayedChord& chord) { chords.push_back(chord); });
    listener.start([&] { return midi::openRawMidiInput(file); });
    // A timer of the loop counts its turns while the file is read: read at once, a flood of
    // chords, it is answered by its last chord once it is over, and the loop ran between slices.
    int turnsWhileReading = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, &turn,
                     [&] { turnsWhileReading += listener.isBusy() ? 1 : 0; });
    turn.start(0);
    const ChordSelection g7{8, false, true, false, 0};
    const std::vector<int> g7Keys{55, 59, 62, 65};
    const midi::PlayedChord finished{midi::ChordMoment::Finished, g7, g7Keys};
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !chords.empty() && chords.back() == finished; }, 30000));
    turn.stop();
    EXPECT_FALSE(listener.isBusy()) << "a timer runs on after the last chord";
    EXPECT_GT(turnsWhileReading, 10) << "the file was read in too few goes";
    ASSERT_GE(chords.size(), 2U);
    EXPECT_EQ(chords[chords.size() - 2],
              (midi::PlayedChord{midi::ChordMoment::Settled, g7, g7Keys}));
    // Each slice answers at most once per moment, not once per chord in it.
    EXPECT_LT(chords.size(), static_cast<std::size_t>(Chords) / 10);
}

} // namespace
} // namespace klanglupe
