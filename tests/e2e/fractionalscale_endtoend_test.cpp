// SPDX-License-Identifier: GPL-3.0-or-later
// The real program at QT_SCALE_FACTOR=1.5 on a 1024 x 768 screen: its keyboard picture drawn
// crisp (every line one width, black keys of one width, nothing blended) and the circles of a
// chord clicked with the pointer on their keys' fills. The screenshots go to the shots folder.

#include "tests/e2e/toolwindow.h"
#include "tests/e2e/windowpoints.h"

#include "controls/gadgetnumber.h"
#include "tests/support/colourruns.h"

#include <QDir>
#include <QImage>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace klanglupe::e2e {
namespace {

constexpr double Scale = 1.5;
// The picture in the client area's device pixels: 750 x 240 from (0, 495).
const QRect DevicePicture(0, 495, 750, 240);
constexpr int AcrossWhiteKeys = 495 + 180; // picture row 120, where the white keys' marks are
constexpr int AcrossBlackKeys = 495 + 105; // picture row 70, where the black keys' marks are

QPoint scaled(QPoint logical) {
    return (QPointF(logical) * Scale).toPoint();
}

QString shotPath(const char* name) {
    return QDir(QStringLiteral(KLANGLUPE_SHOTS_DIR)).filePath(QString::fromLatin1(name));
}

struct ChordMark {
    KeyIndex key;
    QRgb colour;
};

// Empty when the disc of this colour near the key's mark is 30 device pixels across and lies
// wholly on the fill that the bare picture shows at its centre.
std::string discOnItsKey(const QImage& marked, const QImage& bare, const ChordMark& mark) {
    const QPoint near = scaled(markOf(mark.key));
    QRect disc;
    for (int y = near.y() - 20; y <= near.y() + 20; ++y) {
        for (int x = near.x() - 20; x <= near.x() + 20; ++x) {
            if (marked.pixel(x, y) == mark.colour) {
                disc |= QRect(x, y, 1, 1);
            }
        }
    }
    if (disc.size() != QSize(30, 30)) {
        return "disc of " + std::to_string(disc.width()) + " x " + std::to_string(disc.height());
    }
    const QRgb fill = bare.pixel(disc.center());
    for (int y = disc.top(); y <= disc.bottom(); ++y) {
        for (int x = disc.left(); x <= disc.right(); ++x) {
            if (marked.pixel(x, y) == mark.colour && bare.pixel(x, y) != fill) {
                return "disc over something else than its key's fill at " + std::to_string(x) +
                       ", " + std::to_string(y);
            }
        }
    }
    return {};
}

TEST(FractionalScaleEndToEnd, PictureIsCrispAndTheChordsCirclesStandOnItsKeys) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KLANGLUPE_SHOTS_DIR)));
    XSession session(QSize(1024, 768));
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    QProcessEnvironment scale;
    scale.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(Scale));
    ToolWindow tool(session, KLANGLUPE_BINARY, {}, scale);
    ASSERT_EQ(tool.waitForWindow().toStdString(), "");
    tool.parkPointer();
    const QImage bare = tool.waitForClient([](const QImage& image) {
        return image.pixel(scaled({550, 370})) == qRgb(255, 0, 0) &&
               image.pixel(scaled({550, 408})) == qRgb(0, 255, 0);
    });
    ASSERT_FALSE(bare.isNull());
    EXPECT_TRUE(tool.screenImage().save(shotPath("fractional-scale-start.png"), "PNG"));

    const std::vector<int> lines = test::lengthsOf(
        test::runsAlong(bare, DevicePicture, AcrossWhiteKeys, true), qRgb(88, 88, 88));
    EXPECT_EQ(lines.size(), 14U) << test::listed(lines);
    EXPECT_EQ(std::set<int>(lines.begin(), lines.end()), std::set<int>{2}) << test::listed(lines);
    const std::vector<int> blackKeys =
        test::lengthsOf(test::runsAlong(bare, DevicePicture, AcrossBlackKeys, true), qRgb(0, 0, 0));
    // The keys of 24 picture pixels (fis, dis', fis') one device pixel wider than those of 23.
    EXPECT_EQ(blackKeys, (std::vector<int>{35, 35, 36, 35, 35, 35, 36, 36, 35, 35}))
        << test::listed(blackKeys);

    for (const int control :
         {gadget::GButton, gadget::SeventhCheckBox, gadget::RootPositionButton}) {
        tool.click(scaled(pointToClick(control)));
    }
    tool.parkPointer();
    const QImage marked = tool.waitForClient([](const QImage& image) {
        return image.pixel(scaled(markOf(18))) == qRgb(0, 255, 0); // f' green: the answer drawn
    });
    EXPECT_TRUE(tool.screenImage().save(shotPath("fractional-scale-g7.png"), "PNG"));
    for (const ChordMark& mark :
         {ChordMark{8, qRgb(255, 0, 0)}, ChordMark{12, qRgb(0, 100, 255)},
          ChordMark{15, qRgb(0, 100, 255)}, ChordMark{18, qRgb(0, 255, 0)}}) {
        EXPECT_EQ(discOnItsKey(marked, bare, mark), "") << "key " << mark.key;
    }
}

} // namespace
} // namespace klanglupe::e2e
