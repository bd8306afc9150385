// SPDX-License-Identifier: GPL-3.0-or-later
// The real program as a native Wayland client of weston (headless, started by each test): its
// client area pixel for pixel as under X11, at start and after a chord clicked through the
// compositor's pointer; its title and app id as the compositor has them; its other windows opened
// by their keys and options; its end when the compositor goes; and scale 2 drawn at the density.
// The X11 pictures it is held against are taken once, from the same program under Xvfb.

#include "tests/e2e/toolwindow.h"
#include "tests/e2e/windowpoints.h"

#include "controls/gadgetnumber.h"
#include "harness/westonsession.h"
#include "harness/xsession.h"
#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"
#include "tests/support/rowname.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe::e2e {
namespace {

using harness::WestonSession;

constexpr QSize ClientSize{710, 500};
const QString MainTitle = QStringLiteral("KLANGLUPE");
constexpr int WaitMs = 15000;
constexpr int PollMs = 50;

// The chord every picture test clicks: "G", "Sept", "Grundakkord" (G7 in root position).
const std::vector<int> ChordClicks = {gadget::GButton, gadget::SeventhCheckBox,
                                      gadget::RootPositionButton};

// The tool's own windows beyond the main one, each opened by a key and by a command-line option.
// A new window joins with one row.
struct ExtraWindow {
    const char* name;
    int key;            // Linux input code
    const char* option; // opens it at start
    QString title;
};
const std::vector<ExtraWindow> ExtraWindows = {
    {"Practice", KEY_F7, "--practice", QStringLiteral("Üben – KLANGLUPE")},
    {"Dictionary", KEY_F9, "--dictionary", QStringLiteral("Akkordlexikon – KLANGLUPE")},
};

// Counts the pixels in which two equally large images differ; -1 when their sizes differ.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Whether part shows in whole exactly, with its top-left corner at at (both RGB32).
bool showsAt(const QImage& whole, const QImage& part, QPoint at) {
    if (!QRect(QPoint(), whole.size()).contains(QRect(at, part.size()))) {
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
    for (int y = 0; y < part.height(); ++y) {
        const auto* shown = reinterpret_cast<const QRgb*>(whole.constScanLine(at.y() + y)) + at.x();
        if (std::memcmp(shown, part.constScanLine(y), rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

// The main window's client area on X11, at start and after the chord; at scale 2 the same with
// the toolkit's scale factor at 2.
struct X11Pictures {
    QImage atStart;
    QImage afterChord;
};

X11Pictures takeX11Pictures(int scale) {
    X11Pictures pictures;
    harness::XSession session(QSize(1280, 1024) * scale);
    if (!session.isReady()) {
        ADD_FAILURE() << session.failure().toStdString();
        return pictures;
    }
    QProcessEnvironment scaled;
    if (scale != 1) {
        scaled.insert("QT_SCALE_FACTOR", QString::number(scale));
    }
    ToolWindow tool(session, KLANGLUPE_BINARY, {}, scaled);
    if (const QString failure = tool.waitForWindow(); !failure.isEmpty()) {
        ADD_FAILURE() << failure.toStdString();
        return pictures;
    }
    tool.parkPointer();
    // The legend is the last thing the start-up draws: once it is there, the picture is final.
    pictures.atStart = tool.waitForClient([scale](const QImage& image) {
        return image.pixel(550 * scale, 370 * scale) == qRgb(255, 0, 0) &&
               image.pixel(550 * scale, 408 * scale) == qRgb(0, 255, 0);
    });
    for (const int control : ChordClicks) {
        tool.click(pointToClick(control) * scale);
    }
    tool.parkPointer();
    pictures.afterChord = tool.waitForClient([scale](const QImage& image) {
        return image.pixel(markOf(18) * scale) == qRgb(0, 255, 0); // f' green: the answer drawn
    });
    return pictures;
}

const X11Pictures& x11Pictures(int scale) {
    static std::map<int, X11Pictures> taken;
    if (!taken.contains(scale)) {
        taken[scale] = takeX11Pictures(scale);
    }
    return taken[scale];
}

// The tool under weston, its main window found on the desktop.
class WaylandTool {
public:
    explicit WaylandTool(WestonSession& session, const QStringList& arguments = {})
        : session_(session), process_(session.startClient(KLANGLUPE_BINARY, arguments)) {}

    // Waits until a window with this title is mapped; empty when it is, else why not.
    QString waitForWindow(const QString& title) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < WaitMs) {
            if (process_.state() == QProcess::NotRunning) {
                return "the program ended: " +
                       QString::fromLocal8Bit(process_.readAllStandardError());
            }
            if (window(title)) {
                return {};
            }
            QThread::msleep(PollMs);
        }
        return "no window titled " + title;
    }

    [[nodiscard]] std::optional<WestonSession::Window> window(const QString& title) const {
        const auto windows = session_.windows();
        if (windows) {
            for (const auto& window : *windows) {
                if (window.title == title) {
                    return window;
                }
            }
        }
        return std::nullopt;
    }

    // Finds where in the main window, in device pixels, the client area shows the picture:
    // the toolkit draws the window's frame itself, so the client area lies somewhere inside it.
    std::optional<QPoint> findClient(const QImage& expected, int scale) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < WaitMs) {
            const auto main = window(MainTitle);
            const QImage screen = session_.screenshot();
            if (main && !screen.isNull()) {
                const QRect frame(main->geometry.topLeft() * scale, main->geometry.size() * scale);
                for (int dy = 0; dy + expected.height() <= frame.height(); ++dy) {
                    for (int dx = 0; dx + expected.width() <= frame.width(); ++dx) {
                        const QPoint at = frame.topLeft() + QPoint(dx, dy);
                        if (showsAt(screen, expected, at)) {
                            clientTopLeft_ = at;
                            return at;
                        }
                    }
                }
            }
            QThread::msleep(PollMs);
        }
        return std::nullopt;
    }

    // The client area found before, in device pixels.
    [[nodiscard]] QImage client(QSize deviceSize) const {
        return session_.screenshot().copy(QRect(clientTopLeft_, deviceSize));
    }

    // Takes the client area until it equals expected, for a while at most; returns the last.
    QImage waitForClient(const QImage& expected) const {
        QElapsedTimer clock;
        clock.start();
        QImage shown;
        do {
            shown = client(expected.size());
            if (differingPixels(shown, expected) == 0) {
                break;
            }
            QThread::msleep(PollMs);
        } while (clock.elapsed() < WaitMs);
        return shown;
    }

    // A click at client coordinates, in the desktop's (logical) pixels.
    void click(QPoint client, int scale) const { session_.click(clientTopLeft_ / scale + client); }

    // The pointer off the window, so that the compositor draws no cursor over it.
    void parkPointer() const { session_.movePointer({2, 760}); }

    std::optional<int> waitForExit(int timeoutMs) {
        if (!process_.waitForFinished(timeoutMs) && process_.state() != QProcess::NotRunning) {
            return std::nullopt;
        }
        if (process_.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return process_.exitCode();
    }

    [[nodiscard]] bool isRunning() const { return process_.state() != QProcess::NotRunning; }

private:
    WestonSession& session_;
    QProcess& process_;
    QPoint clientTopLeft_;
};

class Wayland : public ::testing::Test {
protected:
    void start(int scale = 1, const QStringList& arguments = {}) {
        session_ = std::make_unique<WestonSession>(QSize(1024, 768), scale);
        ASSERT_TRUE(session_->isReady()) << session_->failure().toStdString();
        tool_ = std::make_unique<WaylandTool>(*session_, arguments);
        ASSERT_EQ(tool_->waitForWindow(MainTitle).toStdString(), "");
        tool_->parkPointer();
    }

    // Starts the tool and opens the window by its key (Linux input code); empty when it opened.
    std::string startAndOpenByKey(int key, const QString& title) {
        start();
        if (!tool_->findClient(x11Pictures(1).atStart, 1).has_value()) {
            return "the main window's client area is not on the screen";
        }
        // A click on the picture gives the window the keyboard, as a user's would.
        tool_->click(harness::OnThePicture, 1);
        session_->key(key);
        return tool_->waitForWindow(title).toStdString();
    }

    void TearDown() override {
        tool_.reset();
        session_.reset();
    }

    std::unique_ptr<WestonSession> session_;
    std::unique_ptr<WaylandTool> tool_;
};

TEST_F(Wayland, ClientAreaIsTheX11OneAtStartAndAfterAChord) {
    const X11Pictures& x11 = x11Pictures(1);
    ASSERT_EQ(x11.atStart.size(), ClientSize);
    start();
    ASSERT_TRUE(tool_->findClient(x11.atStart, 1).has_value())
        << "the X11 client area at start is nowhere in the window";
    for (const int control : ChordClicks) {
        tool_->click(pointToClick(control), 1);
    }
    tool_->parkPointer();
    const QImage shown = tool_->waitForClient(x11.afterChord);
    EXPECT_EQ(differingPixels(shown, x11.afterChord), 0) << "pixels unlike the X11 answer";
}

TEST_F(Wayland, CompositorHasTheTitleAndTheAppIdThatNamesTheDesktopEntry) {
    start();
    const auto main = tool_->window(MainTitle);
    ASSERT_TRUE(main.has_value());
    EXPECT_GE(main->geometry.width(), ClientSize.width());
    // A Wayland window carries no icon of its own: the desktop shows the icon of the desktop entry
    // the app id names.
    const QString entry = QStringLiteral(KLANGLUPE_DESKTOP_DIR "/") + main->appId + ".desktop";
    ASSERT_TRUE(QFile::exists(entry)) << main->appId.toStdString();
    const QSettings desktopEntry(entry, QSettings::IniFormat);
    EXPECT_EQ(desktopEntry.value("Desktop Entry/Icon").toString(), main->appId);
}

// The caption the toolkit draws starts with the window's icon: the tool's, pale yellow behind its
// keyboard. How many of its pixels the start of the caption of the window at `frame` shows.
int iconGroundInCaption(const QImage& screen, const QRect& frame) {
    const QImage caption = screen.copy(QRect(frame.topLeft(), QSize(40, 30)));
    int iconGround = 0;
    for (int y = 0; y < caption.height(); ++y) {
        for (int x = 0; x < caption.width(); ++x) {
            iconGround += caption.pixel(x, y) == qRgb(255, 255, 153) ? 1 : 0;
        }
    }
    return iconGround;
}

constexpr int IconGroundInCaption = 40;

TEST_F(Wayland, CaptionShowsTheToolsIcon) {
    start();
    ASSERT_TRUE(tool_->findClient(x11Pictures(1).atStart, 1).has_value());
    const auto main = tool_->window(MainTitle);
    ASSERT_TRUE(main.has_value());
    EXPECT_GE(iconGroundInCaption(session_->screenshot(), main->geometry), IconGroundInCaption)
        << "no icon at the start of the caption";
}

// Every further window's caption shows the tool's icon too, opened by its key.
struct CaptionedWindow {
    const char* name;
    friend void PrintTo(const CaptionedWindow& row, std::ostream* os) { *os << row.name; }
    int key; // Linux input code
    QString title;
};
const std::vector<CaptionedWindow> CaptionedWindows = {
    {"Help", KEY_F1, QStringLiteral("Hilfe – KLANGLUPE")},
    {"Settings", KEY_F8, QStringLiteral("Einstellungen – KLANGLUPE")},
    {"Practice", KEY_F7, QStringLiteral("Üben – KLANGLUPE")},
    {"Dictionary", KEY_F9, QStringLiteral("Akkordlexikon – KLANGLUPE")},
};

class WaylandCaptions : public Wayland, public ::testing::WithParamInterface<CaptionedWindow> {};

TEST_P(WaylandCaptions, ShowTheToolsIcon) {
    ASSERT_EQ(startAndOpenByKey(GetParam().key, GetParam().title), "");
    const auto opened = tool_->window(GetParam().title);
    ASSERT_TRUE(opened.has_value());
    EXPECT_GE(iconGroundInCaption(session_->screenshot(), opened->geometry), IconGroundInCaption)
        << "no icon at the start of the caption";
}

INSTANTIATE_TEST_SUITE_P(Rows, WaylandCaptions, ::testing::ValuesIn(CaptionedWindows),
                         [](const auto& row) { return std::string(row.param.name); });

class WaylandWindows : public Wayland, public ::testing::WithParamInterface<ExtraWindow> {};

TEST_P(WaylandWindows, OpensByItsKey) {
    EXPECT_EQ(startAndOpenByKey(GetParam().key, GetParam().title), "");
}

TEST_P(WaylandWindows, OpensByItsOptionAtStart) {
    start(1, {GetParam().option});
    EXPECT_EQ(tool_->waitForWindow(GetParam().title).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, WaylandWindows, ::testing::ValuesIn(ExtraWindows),
                         [](const auto& row) { return std::string(row.param.name); });

// Weston's desktop shell draws no frames: the toolkit draws the window's own, with its close
// button at the right end of the caption.
TEST_F(Wayland, CloseButtonOfTheCaptionEndsTheToolWithZero) {
    start();
    const auto main = tool_->window(MainTitle);
    ASSERT_TRUE(main.has_value());
    session_->click({main->geometry.right() - 17, main->geometry.top() + 15});
    EXPECT_EQ(tool_->waitForExit(10000), std::optional<int>(0));
}

TEST_F(Wayland, EndsWhenTheCompositorGoes) {
    start();
    session_->stopServer();
    const auto exitCode = tool_->waitForExit(5000);
    ASSERT_FALSE(tool_->isRunning()) << "still running without its compositor";
    ASSERT_TRUE(exitCode.has_value()) << "crashed";
    EXPECT_NE(*exitCode, 0);
}

// At scale 2 the window is drawn at twice the density, exactly as the toolkit draws it at scale
// factor 2 under X11, and not enlarged by the compositor: the picture's pixels are 2 x 2 blocks,
// the texts finer than the scale-1 texts doubled.
TEST_F(Wayland, ScaleTwoIsDrawnAtTheDensity) {
    const X11Pictures& x11 = x11Pictures(2);
    ASSERT_EQ(x11.atStart.size(), ClientSize * 2);
    start(2);
    ASSERT_TRUE(tool_->findClient(x11.atStart, 2).has_value())
        << "the X11 client area at scale factor 2 is nowhere in the window";
    const QImage shown = tool_->client(ClientSize * 2);

    const Image bare = loadKeyboardPicture();
    ASSERT_FALSE(bare.isEmpty());
    int unlikePicture = 0;
    for (int y = 0; y < bare.height * 2; ++y) {
        for (int x = 0; x < bare.width * 2; ++x) {
            unlikePicture += shown.pixel(x, 660 + y) != bare.pixel(x / 2, y / 2);
        }
    }
    EXPECT_EQ(unlikePicture, 0) << "picture pixels that are not 2 x 2 blocks of the picture's";

    const QImage enlarged = x11Pictures(1).atStart.scaled(ClientSize * 2);
    EXPECT_GT(differingPixels(shown, enlarged), 1000) << "the scale-1 picture enlarged";

    for (const int control : ChordClicks) {
        tool_->click(pointToClick(control), 2);
    }
    tool_->parkPointer();
    EXPECT_EQ(differingPixels(tool_->waitForClient(x11.afterChord), x11.afterChord), 0);
}

} // namespace
} // namespace klanglupe::e2e
