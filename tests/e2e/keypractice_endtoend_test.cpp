// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Tonarten üben" of the real program under a private X server of 1024 x 768:
// `--key-practice --seed N`, a cadence played into it through the MIDI pipe as a hand plays (keys
// 0 to 1,000 ms apart, the bass held by the pedal, a slip put right, a wrong voicing) and its last
// chord clicked on the keyboard picture at the window's coordinates; the round given up to its
// end, and the cards then found in the settings file. Screenshots for the README, at 1x and 1.5x.

#include "tests/e2e/midipipe.h"
#include "tests/e2e/toolwindow.h"

#include "harness/monitorrecorder.h"
#include "harness/pulseserver.h"
#include "harness/xsession.h"
#include "keypractice/cadencejudge.h"
#include "keypractice/keydeck.h"
#include "keypractice/keyquestions.h"
#include "tests/support/scopedvariable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe::e2e {
namespace {

constexpr std::uint64_t Seed = 11;
const QSize Screen{1024, 768};
// "Tonarten üben – KLANGLUPE", matched without its non-ASCII letters.
const QString Title = QStringLiteral("^Tonarten .+ben .+ KLANGLUPE$");
constexpr int LowestMidiNote = 36; // the window's keyboard: four octaves from C
constexpr QRgb CKey = qRgb(204, 255, 255);

QString docsPath(const char* name) {
    return QDir(KLANGLUPE_DOCS_DIR).filePath(QString::fromLatin1(name));
}

// Where the window's keyboard stands in a client image: found by its four light c keys.
struct KeyboardPlace {
    double left = 0;
    double whiteWidth = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] QPoint centreOf(int midiNote) const {
        constexpr std::array<int, 12> White{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
        constexpr std::array<bool, 12> Black{false, true,  false, true,  false, false,
                                             true,  false, true,  false, true,  false};
        const int height = midiNote - LowestMidiNote;
        const auto semitone = static_cast<std::size_t>(height % 12);
        const int whiteKey = height / 12 * 7 + White[semitone];
        const int length = bottom - top;
        if (Black[semitone]) {
            return {static_cast<int>(left + (whiteKey + 1) * whiteWidth), top + length * 3 / 10};
        }
        return {static_cast<int>(left + (whiteKey + 0.5) * whiteWidth), top + length * 9 / 10};
    }
};

std::optional<KeyboardPlace> findKeyboard(const QImage& image) {
    for (int y = image.height() - 1; y >= 0; --y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != CKey) {
                continue;
            }
            if (!runs.empty() && runs.back().second == x - 1) {
                runs.back().second = x;
            } else {
                runs.push_back({x, x});
            }
        }
        if (runs.size() != 4) {
            continue;
        }
        KeyboardPlace place;
        place.whiteWidth = (runs[3].first - runs[0].first) / 21.0;
        place.left = runs[0].first - 1;
        place.bottom = y;
        int top = y;
        while (top > 0 && image.pixel(runs[0].first + 1, top - 1) == CKey) {
            --top;
        }
        place.top = top;
        return place;
    }
    return std::nullopt;
}

// The pixels above the keyboard in the verdicts' colours: green for right, red for wrong.
struct VerdictPixels {
    int right = 0;
    int wrong = 0;
};

VerdictPixels verdictPixels(const QImage& image, int above) {
    VerdictPixels count;
    for (int y = 0; y < std::min(above, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count.right += qGreen(pixel) > 100 && qRed(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
            count.wrong += qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
        }
    }
    return count;
}

class KeyPracticeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.isValid()); }

    void startTool(const QStringList& more = {}, const QProcessEnvironment& extra = {}) {
        session = std::make_unique<harness::XSession>(Screen);
        ASSERT_TRUE(session->isReady()) << session->failure().toStdString();
        tool = std::make_unique<ToolWindow>(
            *session, KLANGLUPE_BINARY,
            QStringList{"--key-practice", "--seed", QString::number(Seed)} + more, extra);
        ASSERT_EQ(tool->waitForWindow(Title).toStdString(), "");
        tool->parkPointer();
    }

    void TearDown() override {
        tool.reset();
        session.reset();
    }

    // The client once two screenshots in a row agree and accept() holds for them.
    QImage settled(const ToolWindow::Acceptance& accept) const {
        QImage last;
        return tool->waitForClient([&](const QImage& image) {
            const bool done = image == last && accept(image);
            last = image;
            return done;
        });
    }

    // The verdicts shown once the keyboard stands and the count of verdict pixels says so.
    QImage verdictsUntil(const std::function<bool(const VerdictPixels&)>& accept) const {
        return settled([&](const QImage& image) {
            const std::optional<KeyboardPlace> keyboard = findKeyboard(image);
            return keyboard && accept(verdictPixels(image, keyboard->top));
        });
    }

    [[nodiscard]] std::string storedCards() const {
        const QSettings kept(scratch.filePath("klanglupe/klanglupe.conf"), QSettings::IniFormat);
        return kept.value("keypractice/cadence-cards").toString().toStdString();
    }

    QTemporaryDir scratch;
    const test::ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    std::unique_ptr<harness::XSession> session;
    std::unique_ptr<ToolWindow> tool;
};

// The first cadence of the seeded round, as the schedule draws it: its bass taken and held by
// the pedal, then the right hand up to a second apart; the next chord with a slip lifted and put
// right; the third in a voicing not asked (judged wrong: screenshot); the last clicked on the
// picture and judged by Return. The other questions given up; then the round is in the file.
TEST_F(KeyPracticeEndToEnd, ACadenceIsPlayedOnTheMidiKeyboardAndClickedAndTheRoundKept) {
    const std::string fifo = scratch.filePath("keyboard").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    startTool({"--midi-input", QString::fromStdString(fifo)});
    KeySchedule schedule(KeyDeck{}, keyCardNames(KeyFamily::All, {0, 1, 2, 3}), Seed);
    schedule.beginRound();
    const std::optional<KeyCard> card = parseKeyCard(schedule.next().value_or(""), CadenceCount);
    ASSERT_TRUE(card);
    const std::vector<CadenceChord> cadence =
        keyCadence(card->key, card->number, drawnLage(Seed, 0));
    ASSERT_EQ(cadence.size(), 4U);

    tool->key("alt+s");
    const QImage asked =
        verdictsUntil([](const VerdictPixels& seen) { return seen.right == 0 && seen.wrong == 0; });
    const std::optional<KeyboardPlace> keyboard = findKeyboard(asked);
    ASSERT_TRUE(keyboard) << "no keyboard on the cadence's page";
    const int writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;
    const auto note = [](int midi) { return static_cast<std::uint8_t>(midi); };

    // 1: the bass, the pedal down, the bass up; the right hand 0 to 1,000 ms apart; all up.
    const std::vector<int> tonic = cadenceChordNotes(cadence[0]);
    std::vector<TimedMessage> hand{
        {0, {0x90, note(tonic[0]), 80}}, sustainPedal(true, 60), keyUp(note(tonic[0]), 150)};
    const std::array<int, 3> gapsMs{1000, 0, 320};
    for (std::size_t i = 1; i < tonic.size(); ++i) {
        hand.push_back({gapsMs[i - 1], {0x90, note(tonic[i]), 80}});
    }
    for (std::size_t i = 1; i < tonic.size(); ++i) {
        hand.push_back(keyUp(note(tonic[i]), 40));
    }
    hand.push_back(sustainPedal(false, 200));
    ASSERT_TRUE(playInto(writer, hand));
    VerdictPixels before = verdictPixels(asked, keyboard->top);
    QImage shown =
        verdictsUntil([&](const VerdictPixels& seen) { return seen.right > before.right; });
    EXPECT_EQ(verdictPixels(shown, keyboard->top).wrong, 0) << "the tonic was judged wrong";

    // 2: a slip beside the second voice, lifted after 250 ms, the right key struck; all up.
    const std::vector<int> second = cadenceChordNotes(cadence[1]);
    hand = {{0, {0x90, note(second[0]), 80}}, {250, {0x90, note(second[3]), 80}},
            {0, {0x90, note(second[2]), 80}}, {400, {0x90, note(second[1] + 1), 80}},
            keyUp(note(second[1] + 1), 250),  {700, {0x90, note(second[1]), 80}}};
    for (const int key : second) {
        hand.push_back(keyUp(note(key), 30));
    }
    ASSERT_TRUE(playInto(writer, hand));
    before = verdictPixels(shown, keyboard->top);
    shown = verdictsUntil([&](const VerdictPixels& seen) { return seen.right > before.right; });
    EXPECT_EQ(verdictPixels(shown, keyboard->top).wrong, 0) << "the slip was not put right";

    // 3: the right hand's lowest voice an octave up: a voicing not asked.
    std::vector<int> third = cadenceChordNotes(cadence[2]);
    third[1] += 12;
    std::sort(third.begin() + 1, third.end());
    hand = keyByKey(third, 90);
    for (const int key : third) {
        hand.push_back(keyUp(note(key), 10));
    }
    ASSERT_TRUE(playInto(writer, hand));
    const QImage wrong = verdictsUntil([](const VerdictPixels& seen) { return seen.wrong > 0; });
    EXPECT_TRUE(wrong.save(docsPath("screenshot-keypractice.png"), "PNG"));

    // 4: clicked on the picture at the window's coordinates, then Return.
    for (const int key : cadenceChordNotes(cadence[3])) {
        tool->click(keyboard->centreOf(key));
    }
    tool->parkPointer();
    before = verdictPixels(wrong, keyboard->top);
    tool->key("Return");
    shown = verdictsUntil([&](const VerdictPixels& seen) { return seen.right > before.right; });
    EXPECT_EQ(storedCards(), "") << "written before the round was finished";

    // The rest given up: Aufgeben, then Weiter by Return, each once the page shows it.
    for (int question = 2; question <= 6; ++question) {
        tool->key("Return");
        (void)verdictsUntil([](const VerdictPixels& seen) { return seen.wrong == 0; });
        tool->key("alt+a");
        (void)verdictsUntil([](const VerdictPixels& seen) { return seen.wrong > 0; });
    }
    tool->key("Return");
    const QImage end = settled([](const QImage& image) { return !findKeyboard(image); });
    EXPECT_FALSE(findKeyboard(end)) << "the round did not end";
    const KeyDeck stored = parseKeyDeck(storedCards());
    EXPECT_EQ(stored.questionCount(), 6);
    EXPECT_EQ(stored.state(keyCardName(*card)).value_or(CardState{}).right, 0);
    ::close(writer);
    EXPECT_TRUE(tool->isRunning());
}

// At one and a half times the pixels the window stands whole on a 1024 x 768 screen, its cadence
// page with the keyboard in view.
TEST_F(KeyPracticeEndToEnd, TheWindowFitsTheScreenAtOneAndAHalfTimesThePixels) {
    QProcessEnvironment scaled;
    scaled.insert("QT_SCALE_FACTOR", "1.5");
    startTool({}, scaled);
    const std::optional<QRect> frame = tool->frameRect();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(QRect(QPoint(0, 0), Screen).contains(*frame))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    tool->key("alt+s");
    const QImage page =
        settled([](const QImage& image) { return findKeyboard(image).has_value(); });
    EXPECT_TRUE(findKeyboard(page)) << "the keyboard is not in view";
    EXPECT_TRUE(page.save(docsPath("screenshot-keypractice-scaled.png"), "PNG"));
}

// Stufen erkennen with its chords played, on a real PulseAudio server: chosen with the keyboard
// (Alt+E, the way of showing by Alt+R and Down), the round started, the tonic and the chord
// heard on the sink's monitor (silent before it).
TEST(KeyPracticeSound, AChordToNameIsHeardOnARealServer) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const test::ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    harness::PulseServer server;
    ASSERT_TRUE(server.isReady()) << server.failure().toStdString();
    const test::ScopedVariable soundServer{"PULSE_SERVER", server.address().toStdString()};
    harness::XSession session(Screen);
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    ToolWindow tool(session, KLANGLUPE_BINARY, QStringList{"--sound", "--key-practice"});
    ASSERT_EQ(tool.waitForWindow(Title).toStdString(), "");
    const harness::MonitorRecorder recorder(server.address());
    ASSERT_TRUE(recorder.isRecording());
    const auto heardFrom = [&recorder](std::size_t from) {
        QElapsedTimer listening;
        listening.start();
        while (!recorder.firstSoundFrom(from) && listening.elapsed() < 10000) {
            QThread::msleep(10);
        }
        return recorder.firstSoundFrom(from).has_value();
    };
    (void)tool.waitForClient([](const QImage& image) { return !image.isNull(); });
    tool.key("alt+e");
    tool.key("alt+r");
    tool.key("Down");
    const std::size_t from = recorder.sampleCount();
    tool.key("alt+s");
    // The page of the question: the keyboard shown, no key marked (a chord to hear).
    (void)tool.waitForClient([](const QImage& image) { return findKeyboard(image).has_value(); });
    EXPECT_TRUE(heardFrom(from)) << "the question was not heard";
    EXPECT_TRUE(tool.isRunning()) << tool.errorOutput().toStdString();
}

} // namespace
} // namespace klanglupe::e2e
