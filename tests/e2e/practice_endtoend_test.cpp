// The practice window of the real program under a private X server: `--practice --seed N`, the
// questions answered by clicks at the window's coordinates, the verdict and the question read
// from screenshots.

#include "tests/e2e/busyload.h"
#include "tests/e2e/midipipe.h"
#include "tests/e2e/toolwindow.h"
#include "tests/e2e/windowpoints.h"

#include "chord/keytable.h"
#include "controls/gadgetnumber.h"
#include "harness/xsession.h"
#include "practice/choicestorage.h"
#include "practice/practicechoice.h"
#include "practice/questionchord.h"
#include "practice/questiondraw.h"
#include "tests/support/scopedvariable.h"
#include "ui/practicewindow/practiceboard.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::e2e {
namespace {

using namespace practiceboard;

constexpr std::uint64_t Seed = 14;
// "Üben – KLANGLUPE"; matched without its non-ASCII letters, which xdotool's patterns may take
// byte by byte.
const QString PracticeTitle = QStringLiteral("^.+ben .+ KLANGLUPE$");
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 100, 255);

QRgb toQRgb(Rgb colour) {
    return qRgb(colour.red, colour.green, colour.blue);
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

// Empty when the keyboard shows the chord's root red and its third and fifth blue.
std::string marksMismatch(const QImage& client, const ChordResult& chord) {
    for (const auto& [key, colour] :
         {std::pair{chord.rootKey, Red}, std::pair{chord.thirdKey, Blue},
          std::pair{chord.fifthKey, Blue}}) {
        if (auto mismatch = discMismatch(client, markOf(key), colour); !mismatch.empty()) {
            return "key " + std::to_string(key) + ": " + mismatch;
        }
    }
    return {};
}

ChordSelection rootOneUp(ChordSelection chord) {
    chord.root = chord.root % 12 + 1;
    return chord;
}

class PracticeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        session = std::make_unique<harness::XSession>();
        ASSERT_TRUE(session->isReady()) << session->failure().toStdString();
        tool = std::make_unique<ToolWindow>(
            *session, KLANGLUPE_BINARY, QStringList{"--practice", "--seed", QString::number(Seed)});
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
        tool->click(pointToClick(gadget::RootPositionButton + chord.inversion));
        tool->click(CheckPlace.center());
        tool->parkPointer();
    }

    // The client area once two screenshots in a row agree and accept() holds for them.
    QImage settled(const ToolWindow::Acceptance& accept) const {
        QImage last;
        return tool->waitForClient([&](const QImage& image) {
            const bool done = image == last && accept(image);
            last = image;
            return done;
        });
    }

    QTemporaryDir scratch;
    const test::ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    std::unique_ptr<harness::XSession> session;
    std::unique_ptr<ToolWindow> tool;
};

// With no choice kept, the round is drawn from the default choice; the seed makes it the one
// drawQuestions gives. The first question answered right, the second wrong.
TEST_F(PracticeEndToEnd, OneQuestionRightAndOneWrongByClicks) {
    const KeyTable table = loadKeyTable();
    const std::vector<ChordSelection> questions = drawQuestions(PracticeChoice{}, Seed);
    ASSERT_GE(questions.size(), 2U);

    tool->key("alt+s"); // "Start"
    const ChordResult first = questionChord(questions[0], table).value_or(ChordResult{});
    QImage client = settled([&](const QImage& image) {
        return marksMismatch(image, first).empty() && !showsAnAnswer(image);
    });
    ASSERT_EQ(marksMismatch(client, first), "") << "the first question is not marked";

    clickAnswer(questions[0]);
    client = settled([](const QImage& image) {
        return verdictShare(image, RightVerdictColour) > 0.5 && showsAnAnswer(image);
    });
    EXPECT_GT(verdictShare(client, RightVerdictColour), 0.5) << "no right verdict";
    EXPECT_TRUE(showsAnAnswer(client));
    EXPECT_EQ(marksMismatch(client, first), "");

    tool->click(NextPlace.center());
    tool->parkPointer();
    const ChordResult second = questionChord(questions[1], table).value_or(ChordResult{});
    client = settled([&](const QImage& image) {
        return marksMismatch(image, second).empty() && !showsAnAnswer(image) &&
               verdictShare(image, RightVerdictColour) == 0.0;
    });
    ASSERT_EQ(marksMismatch(client, second), "") << "the second question is not marked";

    clickAnswer(rootOneUp(questions[1]));
    client = settled([](const QImage& image) {
        return verdictShare(image, WrongVerdictColour) > 0.5 && showsAnAnswer(image);
    });
    EXPECT_GT(verdictShare(client, WrongVerdictColour), 0.5) << "no wrong verdict";
    EXPECT_EQ(verdictShare(client, RightVerdictColour), 0.0);
    EXPECT_EQ(marksMismatch(client, second), "") << "the question stays marked";

    const QString path = QDir(KLANGLUPE_DOCS_DIR).filePath("screenshot-practice.png");
    EXPECT_TRUE(client.save(path, "PNG")) << path.toStdString();
}

// A7 (a cis e g) played key by key into the MIDI pipe, as a learner builds it, with and without
// a bass note held by the pedal, on a quiet and on a loaded machine: the question is judged by the
// whole hand, not by the triad on the way.
struct HandRow {
    std::string name;
    int apartMs;
    bool bassWithPedal; // a taken first and held by the pedal, then cis e g above
    bool underLoad;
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

    // Seventh chords "7" of every root in root position.
    static PracticeChoice sevenths() {
        PracticeChoice choice;
        choice.minor = false;
        choice.triads = false;
        choice.sevenths = true;
        choice.inversions = {true, false, false, false};
        return choice;
    }

    static constexpr std::uint64_t NoSeed = ~std::uint64_t{0};
    // The first seed whose round asks A7 first.
    static std::uint64_t seedAskingA7() {
        const ChordSelection a7{10, false, true, false, 0};
        for (std::uint64_t candidate = 0; candidate < 10000; ++candidate) {
            const std::vector<ChordSelection> questions = drawQuestions(sevenths(), candidate);
            if (!questions.empty() && questions.front() == a7) {
                return candidate;
            }
        }
        return NoSeed;
    }

    const std::uint64_t seed = seedAskingA7();
    std::string fifo;
    int writer = -1;
};

TEST_P(PracticeByHand, TheSeventhChordKeyByKeyIsRight) {
    const KeyTable table = loadKeyTable();
    const ChordResult asked =
        questionChord(drawQuestions(sevenths(), seed).front(), table).value_or(ChordResult{});
    tool->key("alt+s"); // "Start"
    (void)settled([&](const QImage& image) {
        return marksMismatch(image, asked).empty() && !showsAnAnswer(image);
    });
    writer = openMidiWriter(fifo);
    ASSERT_GE(writer, 0) << "the tool never opened " << fifo;

    const std::vector<TimedMessage> keys =
        handPlayingA7(GetParam().apartMs, GetParam().bassWithPedal);
    {
        std::unique_ptr<BusyLoad> load;
        if (GetParam().underLoad) {
            load = std::make_unique<BusyLoad>();
            ASSERT_TRUE(load->isRunning());
        }
        ASSERT_TRUE(playInto(writer, keys));
        const QImage client = settled([](const QImage& image) {
            return showsAnAnswer(image) && (verdictShare(image, RightVerdictColour) > 0.5 ||
                                            verdictShare(image, WrongVerdictColour) > 0.5);
        });
        EXPECT_GT(verdictShare(client, RightVerdictColour), 0.5) << "not judged right";
        EXPECT_EQ(verdictShare(client, WrongVerdictColour), 0.0) << "judged by the triad";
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

} // namespace
} // namespace klanglupe::e2e
