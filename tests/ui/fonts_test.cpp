// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/fontface.h"

#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"
#include "controls/gadgetnumber.h"
#include "keyboard/keyboardpicture.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/platform/centredfield.h"
#include "ui/platform/font.h"
#include "ui/platform/imageobject.h"
#include "ui/platform/window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klanglupe::platform {
namespace {

// The expected pixels are points * dpi / 72, worked out by hand, so the table doesn't repeat the
// formula in code.
TEST(FontHeight, PointsTimesDotsPerInchOver72Rounded) {
    struct Row {
        int points;
        double dpi;
        int pixels;
    };
    // The rows round both ways: 14 points at 96 dpi is 18.67 and becomes 19, while 26 at 120 is
    // 43.33 and becomes 43, so neither cutting off nor rounding up would pass. 14 at 144 comes out
    // exact at 28, and zero points stay zero.
    const Row rows[] = {{14, 96, 19},  {26, 96, 35}, {8, 96, 11}, {26, 120, 43},
                        {14, 144, 28}, {10, 72, 10}, {9, 96, 12}, {0, 96, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(pixelHeight(row.points, row.dpi), row.pixels) << row.points << "pt " << row.dpi;
    }
}

TEST(FontFaces, RequestedFacesResolveToInstalledMetricCompatibleOnes) {
    struct Row {
        std::string name;
        const char* face;
        int points;
        const char* installed;
        int pixels; // at the 96 dots per inch of the test screen
    };
    // The last row asks for a face under its installed name and expects it back unchanged; its 10
    // points are 13.33 pixels, rounded to 13.
    const std::vector<Row> rows = {
        {"NoteFont", "Arial", 14, "Liberation Sans", 19},
        {"AnswerFont", "MS Serif", 26, "Liberation Serif", 35},
        {"UnknownFacePassesThrough", "DejaVu Sans", 10, "DejaVu Sans", 13},
    };
    // The pixel column holds at this resolution only, so another one ends the test here instead of
    // failing row by row.
    ASSERT_EQ(verticalDotsPerInch(), 96.0);
    for (const Row& row : rows) {
        const Font font(row.face, row.points);
        const QFont& qfont = font.qFont();
        EXPECT_EQ(qfont.pixelSize(), row.pixels) << row.name;
        // QFontInfo tells which font was really matched; the QFont's own family would just repeat
        // the name asked for. The result therefore depends on the fonts installed.
        EXPECT_EQ(QFontInfo(qfont).family(), QString::fromLatin1(row.installed)) << row.name;
        EXPECT_EQ(qfont.weight(), QFont::Normal) << row.name;
        EXPECT_FALSE(qfont.italic() || qfont.underline() || qfont.strikeOut()) << row.name;
    }
    EXPECT_EQ(QFontInfo(defaultGuiFont()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(defaultGuiFont().pixelSize(), 11);
}

// The rectangle a control's text has to fit in, as the style lays the control out.
QRect textRoom(const QWidget* widget) {
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = widget->rect();
    // widget must be a button of some kind, as the cast is used unchecked; the caller below skips
    // everything else.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    option.text = button->text();
    // Check boxes and option buttons have their own contents rectangle, which leaves out the
    // indicator beside the text. Measured as push buttons they would seem to have more room than
    // they do.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(widget)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(widget)) {
        element = QStyle::SE_RadioButtonContents;
    }
    return widget->style()->subElementRect(element, &option, widget);
}

TEST(TextsFit, EveryControlTextFitsItsControlAfterOpening) {
    Window window;
    const Font noteFont("Arial", 14);
    const Image image = loadKeyboardPicture();
    const ImageObject picture(image);
    ASSERT_TRUE(openMainWindow(window, noteFont, &picture));
    for (int number = 1; number <= gadget::LastGadget; ++number) {
        // The cast gives null both for a number without a control and for a control that is no
        // button, so one test skips both.
        const auto* button = qobject_cast<const QAbstractButton*>(window.control(number));
        if (button == nullptr) {
            continue;
        }
        const QFontMetrics metrics(button->font());
        const QRect room = textRoom(button);
        EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width())
            << button->text().toStdString();
        EXPECT_LE(metrics.height(), room.height()) << button->text().toStdString();
    }
    // Labels are no buttons, so the loop above passed them over.
    for (const int label : {gadget::RootLegendLabel, gadget::SeventhLegendLabel}) {
        const QWidget* widget = window.control(label);
        // Only the part of the label inside the window counts, since text beyond the window's edge
        // would be cut off.
        const QRect visible = widget->geometry().intersected(window.widget()->rect());
        EXPECT_LE(QFontMetrics(widget->font())
                      .horizontalAdvance(qobject_cast<const QLabel*>(widget)->text()),
                  visible.width());
        EXPECT_LE(QFontMetrics(widget->font()).height(), visible.height());
    }
}

// Every line of the text lies inside the field's edge, its letters whole.
void expectFits(const CentredField& field, const std::string& what) {
    const QFontMetrics metrics(field.font());
    const QRect contents = field.contentsRect();
    const QStringList lines = field.text().split(QLatin1Char('\n'));
    // The lines start at the top of the contents, raised by the field's lift.
    int top = contents.top() - field.lift();
    for (const QString& line : lines) {
        // An empty line has no ink, and contains() is false for a null rectangle; it still takes
        // up its height below.
        if (!line.isEmpty()) {
            const int width = metrics.horizontalAdvance(line);
            const int left = contents.left() + (contents.width() - width) / 2;
            // tightBoundingRect is relative to the baseline's start, so it is moved down by the
            // ascent as well as by top.
            const QRect ink =
                metrics.tightBoundingRect(line).translated(left, top + metrics.ascent());
            EXPECT_TRUE(contents.contains(ink))
                << what << ": line '" << line.toStdString() << "' has its ink at " << ink.left()
                << ".." << ink.right() << " x " << ink.top() << ".." << ink.bottom()
                << " in a field of " << contents.width() << " x " << contents.height();
            // The advance includes the space around the letters, so it can be too wide even where
            // the ink fits.
            EXPECT_LE(width, contents.width()) << what;
        }
        top += metrics.lineSpacing();
    }
}

TEST(TextsFit, EveryAnswerOfEveryChordFitsItsFieldInTheAnswerFont) {
    Window window;
    ASSERT_TRUE(window.open("fit", 710, 500));
    const Font answerFont("MS Serif", 26);
    const KeyTable table = loadKeyTable();
    for (const ChordSelection& selection : everyChordSelection()) {
        const std::optional<ChordResult> chord = buildChord(selection, table);
        ASSERT_TRUE(chord.has_value());
        // Both fields are created again for each chord under the same numbers, so the checks below
        // ask the window for the current control instead of keeping a pointer.
        window.createControl(gadget::NameField, ControlKind::CentredField, {10, 240, 200, 80},
                             chord->nameText);
        // This has to come before expectFits, which measures with the font the field has at that
        // moment.
        window.setFont(gadget::NameField, answerFont);
        window.createControl(gadget::NotesField, ControlKind::CentredField, {250, 240, 240, 80},
                             chord->notesText);
        window.setFont(gadget::NotesField, answerFont);
        expectFits(*qobject_cast<CentredField*>(window.control(gadget::NameField)),
                   "name of root " + std::to_string(selection.root));
        expectFits(*qobject_cast<CentredField*>(window.control(gadget::NotesField)),
                   "notes of root " + std::to_string(selection.root));
    }
}

} // namespace
} // namespace klanglupe::platform
