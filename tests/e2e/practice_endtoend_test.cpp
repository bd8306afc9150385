// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window of the real program under a private X server of 1024 x 768: `--practice
// --seed N`, the questions answered by clicks at the window's coordinates, in both directions,
// the verdict, the marks and the pages read from screenshots, which the README shows.

#include "tests/e2e/midipipe.h"
#include "tests/e2e/toolwindow.h"
#include "tests/e2e/windowpoints.h"

#include "chord/chordbuilder.h"
#include "chord/keytable.h"
#include "controls/gadgetnumber.h"
#include "harness/busyload.h"
#include "harness/xsession.h"
#include "keyboard/chordmarking.h"
#include "keyboard/tonecolours.h"
#include "practice/carddeck.h"
#include "practice/choicestorage.h"
#include "practice/furtherkinds.h"
#include "practice/practicechoice.h"
#include "practice/practicechord.h"
#include "practice/reviewschedule.h"
#include "tests/support/scopedvariable.h"
#include "ui/practicewindow/practiceboard.h"
#include "ui/practicewindow/practicestaves.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::e2e {
namespace {

using namespace practiceboard;

constexpr std::uint64_t Seed = 14;
const QSize Screen{1024, 768};
// A desktop panel takes about this much of the screen's height.
constexpr int PanelRoom = 32;
// "Üben – KLANGLUPE"; matched without its non-ASCII letters, which xdotool's patterns may take
// byte by byte.
const QString PracticeTitle = QStringLiteral("^.+ben .+ KLANGLUPE$");
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 100, 255);
constexpr QRgb Neutral = qRgb(NeutralMark.red, NeutralMark.green, NeutralMark.blue);
constexpr QRgb Ring = qRgb(AnswerRing.red, AnswerRing.green, AnswerRing.blue);

QRgb toQRgb(Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

QString docsPath(const char* name) {
    return QDir(KLANGLUPE_DOCS_DIR).filePath(QString::fromLatin1(name));
}

// The share of the verdict line's pixels in colour, 0 to 1.
double verdictShare(const QImage& client, Rgb colour) {
    int count = 0;
    for (int y = VerdictPlace.top(); y <= VerdictPlace.bottom(); ++y) {
        for (int x = VerdictPlace.left(); x <= VerdictPlace.right(); ++x) {
            count += client.pixel(x, y) == toQRgb(colour) ? 1 : 0;
        }
    }
    return static_cast<double>(count) / (VerdictPlace.width() * VerdictPlace.height());
}

std::vector<KeyIndex> keysOf(const ChordResult& chord) {
    std::vector<KeyIndex> keys{chord.rootKey, chord.thirdKey, chord.fifthKey};
    if (chord.hasSeventh) {
        keys.push_back(chord.seventhKey);
    }
    return keys;
}

// The keys held on the MIDI keyboard, shown on the picture as played (neutral) before judging.
std::string heldMarksMismatch(const QImage& client, const std::vector<KeyIndex>& keys) {
    for (const KeyIndex key : keys) {
        if (auto mismatch = discMismatch(client, markOf(key), Neutral); !mismatch.empty()) {
            return "held key " + std::to_string(key) + ": " + mismatch;
        }
    }
    return {};
}

// Empty when the keyboard shows the chord's keys in one neutral colour, or with the roles'
// colours: root red, third and fifth blue.
std::string marksMismatch(const QImage& client, const ChordResult& chord, bool roles) {
    const std::vector<KeyIndex> keys = keysOf(chord);
    for (std::size_t i = 0; i < 3; ++i) {
        const QRgb colour = !roles ? Neutral : i == 0 ? Red : Blue;
        if (auto mismatch = discMismatch(client, markOf(keys[i]), colour); !mismatch.empty()) {
            return "key " + std::to_string(keys[i]) + ": " + mismatch;
        }
    }
    return {};
}

// Whether key carries the ring of the learner's answer: its colour 16 pixels left and right.
bool ringed(const QImage& client, KeyIndex key) {
    const QPoint centre = markOf(key);
    return client.pixel(centre + QPoint(-16, 0)) == Ring &&
           client.pixel(centre + QPoint(16, 0)) == Ring;
}

ChordSelection rootOneUp(ChordSelection chord) {
    chord.root = chord.root % 12 + 1;
    return chord;
}

// Debian's libfaketime: the wall clock of the process it is preloaded into, set by FAKETIME.
const QString FakeClockLibrary =
    QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");

class PracticeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.isValid()); }

    void startTool(const std::optional<PracticeChoice>& stored = {}, QSize screen = Screen,
                   const QStringList& more = {}, const QProcessEnvironment& extra = {}) {
        if (stored) {
            QSettings kept(scratch.filePath("klanglupe/klanglupe.conf"), QSettings::IniFormat);
            kept.setValue("practice/choice", QString::fromStdString(serializeChoice(*stored)));
        }
        session = std::make_unique<harness::XSession>(screen);
        ASSERT_TRUE(session->isReady()) << session->failure().toStdString();
        tool = std::make_unique<ToolWindow>(
            *session, KLANGLUPE_BINARY,
            QStringList{"--practice", "--seed", QString::number(Seed)} + more, extra);
        ASSERT_EQ(tool->waitForWindow(PracticeTitle).toStdString(), "");
        tool->parkPointer();
    }

    void TearDown() override {
        tool.reset();
        session.reset();
    }

    // Chooses the answer by clicks on the controls at their places and clicks "Prüfen".
    void clickAnswer(const ChordSelection& chord) const {
        tool->click(pointToClick(gadget::NoteButtonOfRoot[static_cast<std::size_t>(chord.root)]));
        if (chord.minor) {
            tool->click(pointToClick(gadget::MinorCheckBox));
        }
        if (chord.seventh) {
            tool->click(pointToClick(gadget::SeventhCheckBox));
            if (chord.majorSeventh) {
                tool->click(pointToClick(gadget::MajorSeventhOption));
            }
        }
        tool->click(pointToClick(gadget::RootPositionButton + chord.inversion));
        tool->click(CheckPlace.center());
        tool->parkPointer();
    }

    // The client area once two screenshots in a row agree and accept() holds for them.
    // Once every held key shows on the picture as played, the learner says so: Return.
    void judgeWhenHeld(const std::vector<KeyIndex>& keys) const {
        (void)settled([&](const QImage& image) { return heldMarksMismatch(image, keys).empty(); });
        tool->key(QStringLiteral("Return"));
    }

    QImage settled(const ToolWindow::Acceptance& accept) const {
        QImage last;
        return tool->waitForClient([&](const QImage& image) {
            const bool done = image == last && accept(image);
            last = image;
            return done;
        });
    }

    QImage settledScreen() const {
        QImage last;
        return tool->waitForScreen([&](const QImage& image) {
            const bool done = image == last;
            last = image;
            return done;
        });
    }

    QTemporaryDir scratch;
    const test::ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    const KeyTable table = loadKeyTable();
    std::unique_ptr<harness::XSession> session;
    std::unique_ptr<ToolWindow> tool;
};

// On a 1024 x 768 screen the window and its frame stand whole on the screen, with room below for
// a panel; the board has the main window's size, so that its controls are where they are there.
TEST_F(PracticeEndToEnd, TheWindowFitsTheScreenWithRoomForAPanel) {
    startTool();
    const std::optional<QRect> frame = tool->frameRect();
    const std::optional<QRect> client = tool->clientRect();
    ASSERT_TRUE(frame && client);
    EXPECT_TRUE(QRect(QPoint(0, 0), Screen).contains(*frame))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    EXPECT_LE(frame->bottom(), Screen.height() - PanelRoom);
    EXPECT_EQ(client->size(), QSize(710, 500));
    EXPECT_FALSE(settledScreen().isNull());
    const QImage choice = tool->clientImage();
    EXPECT_TRUE(choice.save(docsPath("screenshot-practice-choice.png"), "PNG"));
}

// On an 800 x 600 screen too, and made smaller still the board scales down with the window, its
// marks on their keys.
TEST_F(PracticeEndToEnd, TheWindowFitsASmallScreenAndTheBoardScales) {
    const QSize small{800, 600};
    startTool({}, small);
    std::optional<QRect> frame = tool->frameRect();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(QRect(QPoint(0, 0), small).contains(*frame))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    tool->key("alt+s");
    ASSERT_TRUE(tool->windowCommand("windowsize", {"568", "400"}));
    const std::optional<QRect> client = tool->clientRect();
    ASSERT_TRUE(client);
    ReviewSchedule schedule(CardDeck{}, allowedChords(PracticeChoice{}), Seed);
    const PracticeRound round = startReviewRound(schedule, 10);
    const ChordResult first = buildChord(round.currentQuestion().value_or(ChordSelection{}), table)
                                  .value_or(ChordResult{});
    // The board at the largest scale the client holds, centred in it: every mark there.
    const auto onBoard = [](const QImage& image, QPoint point) {
        const qreal scale = std::min(image.width() / 710.0, image.height() / 500.0);
        const QPoint origin((image.width() - qRound(710 * scale)) / 2,
                            (image.height() - qRound(500 * scale)) / 2);
        return origin + (QPointF(point) * scale).toPoint();
    };
    const QImage shown = settled([&](const QImage& image) {
        return image.width() < 710 && image.pixel(onBoard(image, markOf(first.rootKey))) == Neutral;
    });
    EXPECT_LT(shown.width(), 710) << "the window was not made smaller";
    for (const KeyIndex key : keysOf(first)) {
        EXPECT_EQ(describe(shown.pixel(onBoard(shown, markOf(key)))).toStdString(),
                  describe(Neutral).toStdString())
            << "key " << key;
    }
    EXPECT_TRUE(shown.save(docsPath("screenshot-practice-small.png"), "PNG"));
}

// With no choice kept, the round is drawn from the default choice by the cards' schedule with
// the seed. The first question answered right, the second wrong: the verdict, the marks in the
// roles' colours with the learner's keys ringed, then the rest given up, the end page with a
// missed question opened again, and the statistics.
TEST_F(PracticeEndToEnd, ARoundByClicksFromTheQuestionsToTheStatistics) {
    // The end page and the statistics show when the round was played: the tool's clock starts at
    // one fixed moment, so that their screenshots are the same on every run. Only the wall clock
    // is set; the timers' monotonic clock is left as it is.
    ASSERT_TRUE(QFileInfo::exists(FakeClockLibrary))
        << FakeClockLibrary.toStdString() << " is missing (bash scripts/install-deps.sh test)";
    QProcessEnvironment fixedClock;
    fixedClock.insert("LD_PRELOAD", FakeClockLibrary);
    fixedClock.insert("FAKETIME", "@2026-12-20 10:00:00");
    fixedClock.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // A program built with the address sanitizer wants its runtime first; the clock's library,
    // which only wraps the time calls, may come before it.
    const QString asanOptions = qEnvironmentVariable("ASAN_OPTIONS");
    fixedClock.insert("ASAN_OPTIONS", asanOptions + (asanOptions.isEmpty() ? "" : ":") +
                                          "verify_asan_link_order=0");
    startTool({}, Screen, {}, fixedClock);
    ReviewSchedule schedule(CardDeck{}, allowedChords(PracticeChoice{}), Seed);
    PracticeRound round = startReviewRound(schedule, 10);

    tool->key("alt+s"); // "Start"
    const ChordSelection firstQuestion = round.currentQuestion().value_or(ChordSelection{});
    const ChordResult first = buildChord(firstQuestion, table).value_or(ChordResult{});
    QImage client = settled([&](const QImage& image) {
        return marksMismatch(image, first, false).empty() && !showsAnAnswer(image);
    });
    ASSERT_EQ(marksMismatch(client, first, false), "") << "the first question is not neutral";
    EXPECT_TRUE(client.save(docsPath("screenshot-practice-question.png"), "PNG"));

    clickAnswer(firstQuestion);
    client = settled([&](const QImage& image) {
        return verdictShare(image, RightVerdictColour) > 0.5 && showsAnAnswer(image);
    });
    EXPECT_GT(verdictShare(client, RightVerdictColour), 0.5) << "no right verdict";
    EXPECT_EQ(marksMismatch(client, first, true), "") << "the roles' colours with the verdict";
    round.answer(firstQuestion);
    goOnWithReview(round, schedule);

    tool->click(NextPlace.center());
    tool->parkPointer();
    const ChordSelection secondQuestion = round.currentQuestion().value_or(ChordSelection{});
    const ChordResult second = buildChord(secondQuestion, table).value_or(ChordResult{});
    client = settled([&](const QImage& image) {
        return marksMismatch(image, second, false).empty() && !showsAnAnswer(image) &&
               verdictShare(image, RightVerdictColour) == 0.0;
    });
    ASSERT_EQ(marksMismatch(client, second, false), "") << "the second question is not neutral";

    const ChordSelection wrong = rootOneUp(secondQuestion);
    clickAnswer(wrong);
    client = settled([](const QImage& image) {
        return verdictShare(image, WrongVerdictColour) > 0.3 && showsAnAnswer(image);
    });
    EXPECT_GT(verdictShare(client, WrongVerdictColour), 0.3) << "no wrong verdict";
    EXPECT_EQ(marksMismatch(client, second, true), "") << "the question in the roles' colours";
    for (const KeyIndex key : keysOf(buildChord(wrong, table).value_or(ChordResult{}))) {
        EXPECT_TRUE(ringed(client, key)) << "the learner's key " << key << " is not ringed";
    }
    EXPECT_TRUE(client.save(docsPath("screenshot-practice.png"), "PNG"));

    // The rest given up, "Weiter" after each.
    tool->click(NextPlace.center());
    for (int i = 2; i < 10; ++i) {
        tool->click(GiveUpPlace.center());
        tool->click(NextPlace.center());
    }
    tool->parkPointer();
    // The end page: Shift+Tab from "Noch einmal" goes to the missed questions and opens the
    // first, the question missed by a wrong answer.
    client = settled([](const QImage& image) { return !image.isNull(); });
    tool->key("shift+Tab");
    const ChordResult missed = second;
    const QImage end = settled([](const QImage& image) { return !image.isNull(); });
    bool marksShown = false;
    for (int y = 0; y < end.height() && !marksShown; ++y) {
        for (int x = 0; x < end.width(); ++x) {
            if (end.pixel(x, y) == Red) {
                marksShown = true;
                break;
            }
        }
    }
    EXPECT_TRUE(marksShown) << "the opened question " << missed.nameText << " is not marked";
    EXPECT_TRUE(end.save(docsPath("screenshot-practice-end.png"), "PNG"));

    // "Statistik": four Tabs on, past "Noch einmal", "Neue Runde" and "Andere Auswahl".
    for (int i = 0; i < 4; ++i) {
        tool->key("Tab");
    }
    tool->key("space");
    const QImage statistics = settled([&](const QImage& image) { return image != end; });
    EXPECT_NE(statistics, end) << "the statistics did not open";
    EXPECT_TRUE(statistics.save(docsPath("screenshot-practice-statistics.png"), "PNG"));
}

// A round given up whole brings missed cards back within it; "Noch einmal" asks each missed card
// once, and the history keeps the retake as one, under the deck of Sehen.
TEST_F(PracticeEndToEnd, ARetakeAsksEachMissedCardOnceAndIsKeptAsARetake) {
    // Seven cards for ten questions.
    PracticeChoice sevenCards;
    sevenCards.roots = RootSet::WhiteKeys;
    sevenCards.minor = false;
    sevenCards.inversions = {true, false, false, false, false};
    startTool(sevenCards);
    ReviewSchedule schedule(CardDeck{}, allowedChords(sevenCards), Seed);
    PracticeRound round = startReviewRound(schedule, 10);
    // A picture that stands still is no proof that the clicks were taken: a busy tool paints
    // nothing. So each question is waited for as what only a new one shows, its name field
    // empty, and another picture than the question before (its counter); the end page by the
    // white list of missed questions where that field stood.
    const auto fieldEmpty = [](const QImage& image) {
        const QRect inside = NameField.adjusted(4, 4, -4, -4);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (image.pixel(x, y) != AnswerBackground) {
                    return false;
                }
            }
        }
        return true;
    };
    QImage question;
    const auto nextQuestion = [&] {
        const QImage before = question;
        question =
            settled([&](const QImage& image) { return fieldEmpty(image) && image != before; });
    };
    const auto endShown = [](const QImage& image) {
        return image.pixel(NameField.center()) == qRgb(255, 255, 255);
    };
    tool->key("alt+s"); // "Start"
    for (int i = 0; i < 10; ++i) {
        nextQuestion();
        tool->click(GiveUpPlace.center());
        tool->click(NextPlace.center());
        round.giveUp();
        goOnWithReview(round, schedule);
    }
    const PracticeRound again = round.again();
    ASSERT_LT(again.size(), round.missed().size()) << "the round asks no card twice";
    tool->parkPointer();
    settled(endShown);
    tool->key("space"); // "Noch einmal", which has the focus
    question = QImage();
    for (const AskedQuestion& asked : again.asked()) {
        nextQuestion();
        clickAnswer(asked.question);
        tool->click(NextPlace.center());
    }
    tool->parkPointer();
    const QImage end = settled([](const QImage& image) { return !image.isNull(); });
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KLANGLUPE_SHOTS_DIR)));
    EXPECT_TRUE(
        end.save(QDir(QStringLiteral(KLANGLUPE_SHOTS_DIR)).filePath("practice-retake.png")));
    tool.reset(); // its settings written
    const QSettings kept(scratch.filePath("klanglupe/klanglupe.conf"), QSettings::IniFormat);
    const QStringList history =
        kept.value("practice/history").toString().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(history.size(), 2);
    const QString total = QString::number(again.size());
    EXPECT_TRUE(history[1].endsWith("|" + total + "|" + total + "|retake"))
        << history[1].toStdString();
    EXPECT_TRUE(history[0].endsWith("|0|10")) << history[0].toStdString();
    EXPECT_EQ(
        parseDeck(kept.value("practice/cards-sight").toString().toStdString()).questionCount(),
        static_cast<std::int64_t>(10 + again.size()));
    EXPECT_FALSE(kept.contains("practice/cards")) << "the deck kept for every way is not written";
}

// The other direction: the chord is named, the learner clicks its keys on the picture, one of
// them wrong, then "Prüfen"; the verdict names what was wrong, the keys played are ringed and
// the chord marked in the roles' colours.
TEST_F(PracticeEndToEnd, AChordNamedIsPlayedOnThePictureKeys) {
    PracticeChoice playing;
    playing.mode = PracticeMode::Play;
    startTool(playing);
    ReviewSchedule schedule(CardDeck{}, allowedChords(playing), Seed);
    const PracticeRound round = startReviewRound(schedule, 10);
    const ChordSelection question = round.currentQuestion().value_or(ChordSelection{});
    const ChordResult chord = buildChord(question, table).value_or(ChordResult{});

    tool->key("alt+s");
    QImage client = settled([](const QImage& image) { return !showsAnAnswer(image); });
    // All the chord's keys but the last, and the key one above it instead.
    std::vector<KeyIndex> played = keysOf(chord);
    played.back() = played.back() % KeyTableLastColumn + 1;
    for (const KeyIndex key : played) {
        tool->click(markOf(key));
    }
    tool->parkPointer();
    client = settled([&](const QImage& image) {
        return discMismatch(image, markOf(played.front()), Neutral).empty();
    });
    for (const KeyIndex key : played) {
        EXPECT_EQ(discMismatch(client, markOf(key), Neutral), "") << "key " << key;
    }

    tool->click(CheckPlace.center());
    tool->parkPointer();
    client = settled([](const QImage& image) {
        return verdictShare(image, WrongVerdictColour) > 0.3 && showsAnAnswer(image);
    });
    EXPECT_GT(verdictShare(client, WrongVerdictColour), 0.3) << "no wrong verdict";
    EXPECT_EQ(marksMismatch(client, chord, true), "");
    for (const KeyIndex key : played) {
        EXPECT_TRUE(ringed(client, key)) << "the played key " << key << " is not ringed";
    }
    EXPECT_TRUE(client.save(docsPath("screenshot-practice-play.png"), "PNG"));
}

void send(int writer, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<::ssize_t>(bytes.size()));
}

// A chord to play, played on a MIDI keyboard through the pipe as a hand plays it: the keys one
// after another with a human's gaps, the bass first. The verdict comes right, the chord marked.
TEST_F(PracticeEndToEnd, AChordNamedIsPlayedOnTheMidiKeyboard) {
    const std::string fifo = scratch.filePath("keyboard").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PracticeChoice playing;
    playing.mode = PracticeMode::Play;
    startTool(playing, Screen, {"--midi-input", QString::fromStdString(fifo)});
    ReviewSchedule schedule(CardDeck{}, allowedChords(playing), Seed);
    const PracticeRound round = startReviewRound(schedule, 10);
    const ChordSelection question = round.currentQuestion().value_or(ChordSelection{});
    const ChordResult chord = buildChord(question, table).value_or(ChordResult{});
    tool->key("alt+s");
    settled([](const QImage& image) { return !showsAnAnswer(image); });

    const int writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    std::vector<KeyIndex> keys = keysOf(chord);
    std::sort(keys.begin(), keys.end()); // the inversion's bass first, as a hand starts
    const std::vector<int> gapsMs{0, 140, 60};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QThread::msleep(static_cast<unsigned long>(gapsMs[i % gapsMs.size()]));
        send(writer, {0x90, static_cast<std::uint8_t>(47 + keys[i]), 80});
    }
    judgeWhenHeld(keys);
    const QImage right = settled([](const QImage& image) {
        return verdictShare(image, RightVerdictColour) > 0.5 && showsAnAnswer(image);
    });
    EXPECT_GT(verdictShare(right, RightVerdictColour), 0.5) << "the hand was not judged right";
    EXPECT_EQ(marksMismatch(right, chord, true), "");
    for (const KeyIndex key : keys) {
        send(writer, {0x80, static_cast<std::uint8_t>(47 + key), 0});
    }
    ::close(writer);
    EXPECT_TRUE(tool->isRunning());
}

// A7 (a cis e g) played key by key into the MIDI pipe, as a learner builds it, with and without
// a bass note held by the pedal, on a quiet and on a loaded machine: the question is judged by the
// whole hand, not by the triad on the way.
struct HandRow {
    std::string name;
    int apartMs;
    bool bassWithPedal; // a taken first and held by the pedal, then cis e g above
    bool underLoad;
    const char* chosenSetting = ""; // a switch turned on in the settings file
};

void PrintTo(const HandRow& row, std::ostream* os) {
    *os << row.name;
}

class PracticeByHand : public PracticeEndToEnd, public ::testing::WithParamInterface<HandRow> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_NE(seed, NoSeed) << "no seed asks A7 first";
        // The choice kept as the practice window keeps it.
        QSettings(scratch.filePath(QStringLiteral("klanglupe/klanglupe.conf")),
                  QSettings::IniFormat)
            .setValue(QStringLiteral("practice/choice"),
                      QString::fromStdString(serializeChoice(sevenths())));
        fifo = scratch.filePath(QStringLiteral("keyboard")).toStdString();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        session = std::make_unique<harness::XSession>();
        ASSERT_TRUE(session->isReady()) << session->failure().toStdString();
        tool =
            std::make_unique<ToolWindow>(*session, KLANGLUPE_BINARY,
                                         QStringList{"--practice", "--seed", QString::number(seed),
                                                     "--midi-input", QString::fromStdString(fifo)});
        ASSERT_EQ(tool->waitForWindow(PracticeTitle).toStdString(), "");
        tool->parkPointer();
    }

    void TearDown() override {
        if (writer >= 0) {
            ::close(writer);
        }
        PracticeEndToEnd::TearDown();
    }

    // Seventh chords "7" of every root in root position, named to be played.
    static PracticeChoice sevenths() {
        PracticeChoice choice;
        choice.mode = PracticeMode::Play;
        choice.minor = false;
        choice.triads = false;
        choice.sevenths = true;
        choice.inversions = {true, false, false, false};
        return choice;
    }

    static constexpr std::uint64_t NoSeed = ~std::uint64_t{0};
    // The first question of a round drawn from seed, with no card asked before, as the window
    // draws it.
    static ChordSelection firstQuestion(std::uint64_t seed) {
        ReviewSchedule schedule(CardDeck{}, allowedChords(sevenths()), seed);
        return startReviewRound(schedule, 10).currentQuestion().value_or(ChordSelection{});
    }

    // The first seed whose round asks A7 first.
    static std::uint64_t seedAskingA7() {
        const ChordSelection a7{10, false, true, false, 0};
        for (std::uint64_t candidate = 0; candidate < 10000; ++candidate) {
            if (firstQuestion(candidate) == a7) {
                return candidate;
            }
        }
        return NoSeed;
    }

    // "Start", then the hand's writer on the pipe.
    void startRound() {
        tool->key("alt+s");
        (void)settled([](const QImage& image) { return !showsAnAnswer(image); });
        writer = openMidiWriter(fifo);
        ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    }

    const std::uint64_t seed = seedAskingA7();
    std::string fifo;
    int writer = -1;
};

TEST_P(PracticeByHand, TheSeventhChordKeyByKeyIsRight) {
    const ChordResult asked = buildChord(firstQuestion(seed), table).value_or(ChordResult{});
    ASSERT_NO_FATAL_FAILURE(startRound());

    const std::vector<TimedMessage> keys =
        handPlayingA7(GetParam().apartMs, GetParam().bassWithPedal);
    {
        std::unique_ptr<harness::BusyLoad> load;
        if (GetParam().underLoad) {
            load = std::make_unique<harness::BusyLoad>();
            ASSERT_TRUE(load->isRunning());
        }
        ASSERT_TRUE(playInto(writer, keys));
        judgeWhenHeld(keysOf(asked));
        const QImage client = settled([](const QImage& image) {
            return showsAnAnswer(image) && (verdictShare(image, RightVerdictColour) > 0.5 ||
                                            verdictShare(image, WrongVerdictColour) > 0.5);
        });
        EXPECT_GT(verdictShare(client, RightVerdictColour), 0.5) << "not judged right";
        EXPECT_EQ(verdictShare(client, WrongVerdictColour), 0.0) << "judged by the triad";
        EXPECT_EQ(marksMismatch(client, asked, true), "");
    }
    EXPECT_TRUE(tool->isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Hands, PracticeByHand,
    ::testing::Values(HandRow{"Apart80ms", 80, false, false},
                      HandRow{"Apart30ms", 30, false, false},
                      HandRow{"Apart10ms", 10, false, false}, HandRow{"Apart2ms", 2, false, false},
                      HandRow{"BassHeldByThePedalThenApart80ms", 80, true, false},
                      HandRow{"Apart80msUnderLoad", 80, false, true},
                      HandRow{"Apart2msUnderLoad", 2, false, true},
                      HandRow{"BassHeldByThePedalUnderLoad", 30, true, true}),
    [](const ::testing::TestParamInfo<HandRow>& row) { return row.param.name; });

// The learner who chose to say "Prüfen" on the keyboard: by holding the keys still for the hold
// time (1 s), or with the sustain pedal. No Return: the verdict comes from the hand, A7 key by
// key; held still after a neighbour of the top key struck and lifted again.
class PracticeByHandAlone : public PracticeByHand {
protected:
    void SetUp() override {
        QSettings(scratch.filePath(QStringLiteral("klanglupe/klanglupe.conf")),
                  QSettings::IniFormat)
            .setValue(QString::fromLatin1(GetParam().chosenSetting), true);
        PracticeByHand::SetUp();
    }
};

TEST_P(PracticeByHandAlone, TheHandIsJudgedRightWithoutReturn) {
    const ChordResult asked = buildChord(firstQuestion(seed), table).value_or(ChordResult{});
    ASSERT_NO_FATAL_FAILURE(startRound());
    std::vector<TimedMessage> hand = keyByKey({57, 61, 64, 67}, GetParam().apartMs);
    if (std::string_view(GetParam().chosenSetting) == "practice/pedalChecks") {
        hand.push_back(sustainPedal(true, 800));
    } else {
        hand.push_back({300, {0x90, 68, 100}});
        hand.push_back(keyUp(68, 600));
    }
    ASSERT_TRUE(playInto(writer, hand));
    const QImage client = settled([](const QImage& image) {
        return showsAnAnswer(image) && (verdictShare(image, RightVerdictColour) > 0.5 ||
                                        verdictShare(image, WrongVerdictColour) > 0.5);
    });
    EXPECT_GT(verdictShare(client, RightVerdictColour), 0.5) << "not judged right";
    EXPECT_EQ(marksMismatch(client, asked, true), "");
}

INSTANTIATE_TEST_SUITE_P(
    Hands, PracticeByHandAlone,
    ::testing::Values(HandRow{"HeldStillApart700msSlipCorrected", 700, false, false,
                              "practice/judgeHeldStill"},
                      HandRow{"ThePedal", 300, false, false, "practice/pedalChecks"}),
    [](const ::testing::TestParamInfo<HandRow>& row) { return row.param.name; });

} // namespace
} // namespace klanglupe::e2e

namespace klanglupe::e2e {
namespace {

// Dark pixels within the place: the ink of a staff's lines, clefs and notes.
int inkIn(const QImage& client, const QRect& place) {
    int ink = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            ink += qGray(client.pixel(x, y)) < 90 ? 1 : 0;
        }
    }
    return ink;
}

// A grand staff's ten lines alone, 90 pixels or so each, are far more ink than this.
constexpr int StaffInk = 600;

// Whether any key of the picture carries a mark of the neutral colour.
bool anyKeyMarked(const QImage& client) {
    for (KeyIndex key = 1; key <= KeyTableLastColumn; ++key) {
        if (client.pixel(markOf(key)) == Neutral) {
            return true;
        }
    }
    return false;
}

// Noten lesen: the chords read from the staff, as the window draws them from the seed, each
// question answered another way, and the screenshots of the question and of a verdict.
class ReadingEndToEnd : public PracticeEndToEnd {
protected:
    static PracticeChoice reading() {
        PracticeChoice choice;
        choice.mode = PracticeMode::Read;
        return choice;
    }

    void SetUp() override {
        PracticeEndToEnd::SetUp();
        fifo = scratch.filePath("keyboard").toStdString();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }

    void TearDown() override {
        if (writer >= 0) {
            ::close(writer);
        }
        PracticeEndToEnd::TearDown();
    }

    // Waits for a new question: its chord on the staff, no answer beside it, no key marked, the
    // name field empty, and another picture than the last one waited for (its counter).
    QImage nextQuestion() {
        const QImage before = shown;
        shown = settled([&](const QImage& image) {
            return image != before && inkIn(image, AskedStaffPlace) > StaffInk &&
                   inkIn(image, AnsweredStaffPlace) == 0 && !showsAnAnswer(image) &&
                   !anyKeyMarked(image) && verdictShare(image, RightVerdictColour) == 0.0 &&
                   verdictShare(image, WrongVerdictColour) == 0.0;
        });
        return shown;
    }

    // Waits for the verdict in its colour, with the answer written on the staff beside the
    // chord asked and the chord named in the fields.
    QImage verdict(Rgb colour) {
        shown = settled([&](const QImage& image) {
            return verdictShare(image, colour) > 0.3 && showsAnAnswer(image) &&
                   inkIn(image, AnsweredStaffPlace) > StaffInk;
        });
        return shown;
    }

    // The learner's keys played as a hand plays them through the pipe: the bass, a neighbour
    // struck by mistake and lifted, the pedal, the other keys 0 to 400 ms apart.
    void playByHand(const std::vector<KeyIndex>& keys) {
        if (writer < 0) {
            writer = openMidiWriter(fifo);
            ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
        }
        const auto note = [](KeyIndex key) { return static_cast<std::uint8_t>(47 + key); };
        KeyIndex slip = keys.front() + 1;
        while (std::find(keys.begin(), keys.end(), slip) != keys.end()) {
            ++slip;
        }
        std::vector<TimedMessage> hand{{0, {0x90, note(keys.front()), 80}},
                                       {90, {0x90, note(slip), 60}},
                                       keyUp(note(slip), 150),
                                       sustainPedal(true, 60)};
        const std::vector<int> gapsMs{400, 0, 230};
        for (std::size_t i = 1; i < keys.size(); ++i) {
            hand.push_back({gapsMs[(i - 1) % gapsMs.size()], {0x90, note(keys[i]), 80}});
        }
        ASSERT_TRUE(playInto(writer, hand));
        judgeWhenHeld(keys);
    }

    // Clicks the keys on the picture, and once each shows as played, "Prüfen".
    void clickKeysAndCheck(const std::vector<KeyIndex>& keys) const {
        for (const KeyIndex key : keys) {
            tool->click(markOf(key));
        }
        tool->parkPointer();
        (void)settled([&](const QImage& image) { return heldMarksMismatch(image, keys).empty(); });
        tool->click(CheckPlace.center());
        tool->parkPointer();
    }

    // Lifts the hand and the pedal.
    void liftHand(const std::vector<KeyIndex>& keys) {
        std::vector<TimedMessage> lift;
        for (const KeyIndex key : keys) {
            lift.push_back(keyUp(47 + key, 20));
        }
        lift.push_back(sustainPedal(false, 30));
        ASSERT_TRUE(playInto(writer, lift));
    }

    // Names a triad with the computer's keyboard alone, as the window takes it: from the first
    // note button the arrows choose the root; Tab goes on, one stop for the notes and one for
    // the inversions, as the page reads: Moll, the inversions (the arrows choose, first up to the
    // root position, where they stop), Sept, then past the greyed kinds of seventh to Prüfen.
    void typeTriad(const ChordSelection& chord) const {
        QStringList keys;
        for (int i = 1; i < chord.root; ++i) {
            keys << "Right";
        }
        keys << "space"
             << "Tab";
        if (chord.minor) {
            keys << "space";
        }
        keys << "Tab"
             << "Up"
             << "Up"
             << "Up";
        for (int i = 0; i < chord.inversion; ++i) {
            keys << "Down";
        }
        keys << "space"
             << "Tab"
             << "Tab"
             << "space";
        tool->keyWithDelay(keys, 30);
    }

    std::string fifo;
    int writer = -1;
    QImage shown;
};

// Four questions: named by clicks (wrong), played by clicks on the picture's keys, named with
// the keyboard alone, and played on the MIDI keyboard with a slip and the pedal; each waited for
// as a new question, each verdict with both staves.
TEST_F(ReadingEndToEnd, ChordsAreReadAndAnsweredByMouseKeyboardAndMidi) {
    startTool(reading(), Screen, {"--midi-input", QString::fromStdString(fifo)});
    ReviewSchedule schedule(CardDeck{}, allowedChords(reading()), Seed);
    PracticeRound round = startReviewRound(schedule, 10);
    const auto goOn = [&](const ChordSelection& answered) {
        round.answer(answered);
        goOnWithReview(round, schedule);
        tool->click(NextPlace.center());
        tool->parkPointer();
    };
    tool->key("alt+s");

    ChordSelection asked = round.currentQuestion().value_or(ChordSelection{});
    EXPECT_TRUE(nextQuestion().save(docsPath("screenshot-practice-read-question.png"), "PNG"));
    const ChordSelection wrong = rootOneUp(asked);
    clickAnswer(wrong);
    QImage judged = verdict(WrongVerdictColour);
    EXPECT_EQ(marksMismatch(judged, buildChord(asked, table).value_or(ChordResult{}), true), "");
    EXPECT_TRUE(judged.save(docsPath("screenshot-practice-read.png"), "PNG"));
    goOn(wrong);

    asked = round.currentQuestion().value_or(ChordSelection{});
    (void)nextQuestion();
    const std::vector<KeyIndex> keys = practiceKeys(asked);
    clickKeysAndCheck(keys);
    judged = verdict(RightVerdictColour);
    for (const KeyIndex key : keys) {
        EXPECT_TRUE(ringed(judged, key)) << "the clicked key " << key << " is not ringed";
    }
    goOn(asked);

    asked = round.currentQuestion().value_or(ChordSelection{});
    (void)nextQuestion();
    typeTriad(asked);
    (void)verdict(RightVerdictColour);
    goOn(asked);

    asked = round.currentQuestion().value_or(ChordSelection{});
    (void)nextQuestion();
    const std::vector<KeyIndex> hand = practiceKeys(asked);
    playByHand(hand);
    judged = verdict(RightVerdictColour);
    EXPECT_EQ(verdictShare(judged, WrongVerdictColour), 0.0) << "judged with the slip";
    liftHand(hand);
    EXPECT_TRUE(tool->isRunning());
}

// Spielen nach Noten: the chord to play written where its name would stand, played by clicks
// on the picture's keys; the verdict writes the keys played beside it.
TEST_F(ReadingEndToEnd, SpielenNachNotenIsPlayedFromTheStaff) {
    PracticeChoice fromNotes;
    fromNotes.mode = PracticeMode::Play;
    fromNotes.playFromNotes = true;
    startTool(fromNotes);
    ReviewSchedule schedule(CardDeck{}, allowedChords(fromNotes), Seed);
    const ChordSelection asked =
        startReviewRound(schedule, 10).currentQuestion().value_or(ChordSelection{});
    tool->key("alt+s");
    const QImage question = settled([](const QImage& image) {
        return inkIn(image, ChordToPlayStaffPlace) > StaffInk && !showsAnAnswer(image);
    });
    EXPECT_TRUE(question.save(docsPath("screenshot-practice-play-notes-question.png"), "PNG"));
    const std::vector<KeyIndex> keys = practiceKeys(asked);
    clickKeysAndCheck(keys);
    const QImage judged = verdict(RightVerdictColour);
    EXPECT_GT(verdictShare(judged, RightVerdictColour), 0.5) << "not judged right";
    EXPECT_GT(inkIn(judged, AskedStaffPlace), StaffInk);
    EXPECT_GT(inkIn(judged, ChordToPlayStaffPlace), StaffInk) << "the question stays";
    EXPECT_TRUE(judged.save(docsPath("screenshot-practice-play-notes.png"), "PNG"));
}

// At QT_SCALE_FACTOR=1.5 the question and the verdict show the staves whole in the window the
// choice had, no larger; answered by MIDI and Return, which need no coordinates.
TEST_F(ReadingEndToEnd, FitsTheScreenAtOneAndAHalf) {
    QProcessEnvironment scale;
    scale.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    startTool(reading(), Screen, {"--midi-input", QString::fromStdString(fifo)}, scale);
    const QImage choice = settled([](const QImage& image) { return !image.isNull(); });
    EXPECT_TRUE(choice.save(docsPath("screenshot-practice-read-choice-1.5.png"), "PNG"));
    // Pixels of a colour anywhere in the client area: the board is scaled to fit the window.
    const auto count = [](const QImage& image, QRgb colour) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                found += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return found;
    };
    tool->key("alt+s");
    const QImage question = settled([&](const QImage& image) {
        return image.size() == choice.size() && image != choice && count(image, Neutral) == 0;
    });
    ReviewSchedule schedule(CardDeck{}, allowedChords(reading()), Seed);
    const ChordSelection asked =
        startReviewRound(schedule, 10).currentQuestion().value_or(ChordSelection{});
    const std::vector<KeyIndex> keys = practiceKeys(asked);
    writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    std::vector<int> notes;
    for (const KeyIndex key : keys) {
        notes.push_back(47 + key);
    }
    ASSERT_TRUE(playInto(writer, keyByKey(notes, 120)));
    // Each held key's disc, some 700 device pixels, before Return.
    (void)settled([&](const QImage& image) {
        return count(image, Neutral) > 500 * static_cast<int>(keys.size());
    });
    tool->key(QStringLiteral("Return"));
    const QImage judged = settled(
        [&](const QImage& image) { return count(image, toQRgb(RightVerdictColour)) > 5000; });
    EXPECT_GT(count(judged, toQRgb(RightVerdictColour)), 5000) << "no right verdict";
    EXPECT_EQ(judged.size(), choice.size()) << "the staves made the window larger";
    EXPECT_TRUE(question.save(docsPath("screenshot-practice-read-question-1.5.png"), "PNG"));
    EXPECT_TRUE(judged.save(docsPath("screenshot-practice-read-1.5.png"), "PNG"));
}

} // namespace
} // namespace klanglupe::e2e

namespace klanglupe::e2e {
namespace {

// The centres of the empty check boxes' white squares (8 to 16 pixels a side) in the image,
// row by row from the top, each row from the left. Radio buttons are round, the lists' white
// far wider: neither counts.
std::vector<std::vector<QPoint>> emptyCheckBoxRows(const QImage& client) {
    const QRgb white = qRgb(255, 255, 255);
    const auto isWhite = [&](int x, int y) {
        return client.rect().contains(x, y) && client.pixel(x, y) == white;
    };
    std::vector<std::vector<QPoint>> rows;
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            if (!isWhite(x, y) || isWhite(x - 1, y) || isWhite(x, y - 1)) {
                continue;
            }
            int width = 0;
            while (isWhite(x + width, y)) {
                ++width;
            }
            int height = 0;
            while (isWhite(x, y + height)) {
                ++height;
            }
            if (width < 8 || width > 16 || std::abs(width - height) > 1 ||
                !isWhite(x + width - 1, y + height - 1)) {
                continue;
            }
            const QPoint centre(x + width / 2, y + height / 2);
            if (rows.empty() || std::abs(rows.back().front().y() - centre.y()) > 3) {
                rows.emplace_back();
            }
            rows.back().push_back(centre);
        }
    }
    return rows;
}

// The further kinds' boxes on the choice page, in FurtherKinds order, then the fourth
// inversion's: the two rows of seven boxes.
std::vector<QPoint> furtherKindBoxes(const QImage& client) {
    std::vector<QPoint> boxes;
    for (std::vector<QPoint>& row : emptyCheckBoxRows(client)) {
        if (row.size() == 7) {
            std::sort(row.begin(), row.end(),
                      [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
            boxes.insert(boxes.end(), row.begin(), row.end());
        }
    }
    return boxes;
}

// Empty when the keyboard shows the further chord's keys in the roles' colours as the dictionary
// gives them: the root red, third and fifth blue, the seventh green, the added tones orange.
std::string furtherMarksMismatch(const QImage& client, const ChordSelection& question) {
    for (const PracticeTone& tone : practiceTones(question)) {
        const QRgb colour = toQRgb(colourOfRole(tone.role));
        if (auto mismatch = discMismatch(client, markOf(tone.key), colour); !mismatch.empty()) {
            return tone.name + " on key " + std::to_string(tone.key) + ": " + mismatch;
        }
    }
    return {};
}

constexpr std::size_t DiminishedSeventh = 7; // in FurtherKinds
constexpr std::size_t Ninth = 10;

// Spielen kept from before, nothing but the first inversion and no kind: "Start" waits for one.
PracticeChoice playingFirstInversions() {
    PracticeChoice choice;
    choice.mode = PracticeMode::Play;
    choice.triads = false;
    choice.inversions = {false, true, false, false, false};
    return choice;
}

// The first question of a round of the choice, as the window draws it from the seed.
ChordSelection firstQuestionOf(const PracticeChoice& choice) {
    ReviewSchedule schedule(CardDeck{}, allowedChords(choice), Seed);
    return startReviewRound(schedule, 10).currentQuestion().value_or(ChordSelection{});
}

// A further kind ticked by a click on the choice page, a chord of it named, played by clicks on
// the picture's keys, "Prüfen": the verdict is right and the chord marked in its roles' colours.
TEST_F(PracticeEndToEnd, AFurtherKindIsChosenAndPlayedOnThePictureKeys) {
    startTool(playingFirstInversions());
    const QImage choice = settledScreen().isNull() ? QImage() : tool->clientImage();
    const std::vector<QPoint> boxes = furtherKindBoxes(choice);
    ASSERT_EQ(boxes.size(), FurtherKindCount + 1) << "the further kinds are not offered";
    const std::optional<QRect> client = tool->clientRect();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->size(), QSize(710, 500)) << "the page keeps the board's height";
    tool->click(boxes[DiminishedSeventh]);
    tool->parkPointer();
    (void)settled(
        [&](const QImage& image) { return furtherKindBoxes(image).size() < boxes.size(); });
    EXPECT_TRUE(
        tool->clientImage().save(docsPath("screenshot-practice-further-choice.png"), "PNG"));

    PracticeChoice chosen = playingFirstInversions();
    chosen.furtherKinds[DiminishedSeventh] = true;
    const ChordSelection question = firstQuestionOf(chosen);
    ASSERT_TRUE(asksFurtherKind(question));
    tool->key("alt+s");
    (void)settled([](const QImage& image) { return !showsAnAnswer(image); });
    const std::vector<PracticeTone> tones = practiceTones(question);
    for (const PracticeTone& tone : tones) {
        tool->click(markOf(tone.key));
    }
    tool->parkPointer();
    (void)settled([&](const QImage& image) {
        return discMismatch(image, markOf(tones.back().key), Neutral).empty();
    });
    tool->click(CheckPlace.center());
    tool->parkPointer();
    const QImage judged = settled([](const QImage& image) {
        return showsAnAnswer(image) && (verdictShare(image, RightVerdictColour) > 0.5 ||
                                        verdictShare(image, WrongVerdictColour) > 0.3);
    });
    EXPECT_GT(verdictShare(judged, RightVerdictColour), 0.5) << "not judged right";
    EXPECT_EQ(furtherMarksMismatch(judged, question), "");
    for (const PracticeTone& tone : tones) {
        EXPECT_TRUE(ringed(judged, tone.key)) << "the played key " << tone.key << " is not ringed";
    }
    EXPECT_TRUE(judged.save(docsPath("screenshot-practice-further.png"), "PNG"));
}

// A ninth chord in its fourth inversion played on a MIDI keyboard through the pipe: the ninth
// taken first and held by the pedal, the other four keys 0 to 200 ms apart. Judged right.
TEST_F(PracticeEndToEnd, AFurtherKindIsPlayedOnTheMidiKeyboardWithThePedal) {
    const std::string fifo = scratch.filePath("keyboard").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PracticeChoice ninths = playingFirstInversions();
    ninths.furtherKinds[Ninth] = true;
    ninths.inversions = {false, false, false, false, true};
    startTool(ninths, Screen, {"--midi-input", QString::fromStdString(fifo)});
    const ChordSelection question = firstQuestionOf(ninths);
    ASSERT_TRUE(asksFurtherKind(question));
    tool->key("alt+s");
    (void)settled([](const QImage& image) { return !showsAnAnswer(image); });

    const int writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    const std::vector<PracticeTone> tones = practiceTones(question);
    ASSERT_EQ(tones.size(), 5U);
    ASSERT_EQ(tones.front().role, ToneRole::Ninth);
    const auto note = [](const PracticeTone& tone) {
        return static_cast<std::uint8_t>(47 + tone.key);
    };
    std::vector<TimedMessage> hand{
        {0, {0x90, note(tones[0]), 80}}, sustainPedal(true, 60), keyUp(note(tones[0]), 120)};
    const std::vector<int> gapsMs{200, 140, 0, 90};
    for (std::size_t i = 1; i < tones.size(); ++i) {
        hand.push_back({gapsMs[i - 1], {0x90, note(tones[i]), 80}});
    }
    ASSERT_TRUE(playInto(writer, hand));
    std::vector<KeyIndex> held;
    for (const PracticeTone& tone : tones) {
        held.push_back(tone.key);
    }
    judgeWhenHeld(held);
    const QImage client = settled([](const QImage& image) {
        return showsAnAnswer(image) && (verdictShare(image, RightVerdictColour) > 0.5 ||
                                        verdictShare(image, WrongVerdictColour) > 0.3);
    });
    EXPECT_GT(verdictShare(client, RightVerdictColour), 0.5) << "the hand was not judged right";
    EXPECT_EQ(furtherMarksMismatch(client, question), "");
    ::close(writer);
    EXPECT_TRUE(tool->isRunning());
}

} // namespace
} // namespace klanglupe::e2e
