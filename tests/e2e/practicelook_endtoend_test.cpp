// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window of the real program at QT_SCALE_FACTOR=1.5 on a 1024 x 768 screen: the
// window and its frame whole on the screen, and the board's keyboard picture drawn crisp, read
// from a screenshot of a chord to play (no marks on the picture). The screenshots go to the
// shots folder.

#include "tests/e2e/toolwindow.h"

#include "keyboard/keyboardpicture.h"
#include "practice/choicestorage.h"
#include "practice/practicechoice.h"
#include "tests/support/colourruns.h"
#include "tests/support/scopedvariable.h"

#include <QDir>
#include <QImage>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace klanglupe::e2e {
namespace {

const QSize Screen{1024, 768};
const QString PracticeTitle = QStringLiteral("^.+ben .+ KLANGLUPE$");
constexpr QRgb LineGrey = qRgb(88, 88, 88);
constexpr QRgb Black = qRgb(0, 0, 0);

QString shotPath(const char* name) {
    return QDir(QStringLiteral(KLANGLUPE_SHOTS_DIR)).filePath(QString::fromLatin1(name));
}

QRgb pictureColour(const Image& picture, int x, int y) {
    return 0xFF000000u | picture.pixel(x, y);
}

// Where the pixels of one colour lie in an image, or in the picture.
QRect boundsOf(const QImage& image, QRgb colour) {
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

QRect boundsOf(const Image& picture, QRgb colour) {
    QRect found;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (pictureColour(picture, x, y) == colour) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

TEST(PracticeLookEndToEnd, AtOneAndAHalfTheWindowFitsAndTheBoardsPictureIsCrisp) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KLANGLUPE_SHOTS_DIR)));
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const test::ScopedVariable ownSettings{"XDG_CONFIG_HOME", scratch.path().toStdString()};
    PracticeChoice play;
    play.mode = PracticeMode::Play;
    {
        QSettings kept(scratch.filePath("klanglupe/klanglupe.conf"), QSettings::IniFormat);
        kept.setValue("practice/choice", QString::fromStdString(serializeChoice(play)));
    }
    harness::XSession session(Screen);
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    QProcessEnvironment scale;
    scale.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    ToolWindow tool(session, KLANGLUPE_BINARY, {"--practice", "--seed", "14"}, scale);
    ASSERT_EQ(tool.waitForWindow(PracticeTitle).toStdString(), "");
    tool.parkPointer();
    const std::optional<QRect> frame = tool.frameRect();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(QRect(QPoint(0, 0), Screen).contains(*frame))
        << "frame " << frame->width() << " x " << frame->height() << " at " << frame->x() << ", "
        << frame->y();

    // The chord to play: the picture without marks.
    const Image bare = loadKeyboardPicture();
    ASSERT_FALSE(bare.isEmpty());
    const QRgb cKeys = pictureColour(bare, 10, 120); // the fill of c and c'
    tool.key(QStringLiteral("alt+s"));
    const QImage asked = tool.waitForClient(
        [cKeys](const QImage& image) { return !boundsOf(image, cKeys).isEmpty(); });
    ASSERT_FALSE(asked.isNull());
    // The keys to play have the focus, and frame the key the arrow keys reached: Tab moves on.
    tool.key(QStringLiteral("Tab"));
    const QImage shown = tool.waitForClient([&](const QImage& image) { return image != asked; });
    ASSERT_NE(shown, asked);
    EXPECT_TRUE(tool.screenImage().save(shotPath("practice-scaled-play.png"), "PNG"));

    // The picture's place on the screenshot, from the fill of its two c keys.
    const QRect ownFill = boundsOf(bare, cKeys);
    const QRect shownFill = boundsOf(shown, cKeys);
    ASSERT_FALSE(shownFill.isEmpty());
    const double factor = static_cast<double>(shownFill.height()) / ownFill.height();
    EXPECT_GT(factor, 1.0);
    EXPECT_LT(factor, 1.5);
    const auto deviceX = [&](double x) {
        return shownFill.left() + static_cast<int>(std::lround((x - ownFill.left()) * factor));
    };
    const auto deviceY = [&](double y) {
        return shownFill.top() + static_cast<int>(std::lround((y - ownFill.top()) * factor));
    };
    // The picture within its outline (the place found may be a device pixel off at its edges).
    const QRect inside(QPoint(deviceX(1), deviceY(1)),
                       QPoint(deviceX(bare.width - 1) - 1, deviceY(bare.height - 1) - 1));

    std::set<QRgb> own;
    for (int y = 0; y < bare.height; ++y) {
        for (int x = 0; x < bare.width; ++x) {
            own.insert(pictureColour(bare, x, y));
        }
    }
    int blended = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            blended += own.count(shown.pixel(x, y)) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(blended, 0) << "pixels of colours the picture does not have, in " << inside.width()
                          << " x " << inside.height();

    // Every key line one device width; the black keys of one width on the picture one on the
    // screen.
    const std::vector<int> lines =
        test::lengthsOf(test::runsAlong(shown, inside, deviceY(120.5), true), LineGrey);
    EXPECT_GE(lines.size(), 13U) << test::listed(lines);
    EXPECT_EQ(std::set<int>(lines.begin(), lines.end()).size(), 1U) << test::listed(lines);
    const std::vector<int> blackKeys =
        test::lengthsOf(test::runsAlong(shown, inside, deviceY(70.5), true), Black);
    std::vector<int> ownWidths;
    int run = 0;
    for (int x = 0; x <= bare.width; ++x) {
        if (x < bare.width && pictureColour(bare, x, 70) == Black) {
            ++run;
        } else if (run > 0) {
            ownWidths.push_back(run);
            run = 0;
        }
    }
    ASSERT_EQ(blackKeys.size(), ownWidths.size()) << test::listed(blackKeys);
    std::map<int, std::set<int>> widthsOf;
    for (std::size_t i = 0; i < blackKeys.size(); ++i) {
        widthsOf[ownWidths[i]].insert(blackKeys[i]);
    }
    for (const auto& [ownWidth, widths] : widthsOf) {
        EXPECT_EQ(widths.size(), 1U)
            << "black keys of " << ownWidth << " px: " << test::listed(blackKeys);
    }
}

} // namespace
} // namespace klanglupe::e2e
