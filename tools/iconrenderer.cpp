// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/iconrenderer.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace klanglupe {

namespace {

constexpr double GridUnits = 32.0;

constexpr QRgb Background = qRgb(255, 255, 153);
constexpr QRgb KeyWhite = qRgb(252, 254, 252);
constexpr QRgb KeyBlack = qRgb(4, 2, 4);
constexpr QRgb Shadow = qRgb(132, 130, 132);
constexpr std::array<QRgb, 3> NoteColours{qRgb(0, 37, 214), qRgb(207, 0, 188), qRgb(38, 163, 0)};

// The keyboard in grid units: the outline covers columns 1 to 29 and rows 11 to 29; inside it
// seven white keys of three units with one-unit lines between them; the shadow lies on column 30
// and row 30.
constexpr int KeyboardLeft = 1;
constexpr int KeyboardTop = 11;
constexpr int KeyboardRight = 29;
constexpr int KeyboardBottom = 29;
constexpr int WhiteKeyPitch = 4;
constexpr int BlackKeyLastRow = 21;
// Black keys, three units wide, stand on the lines after white keys 1, 2, 4, 5 and 6.
constexpr std::array<int, 5> BlackKeyLines{1, 2, 4, 5, 6};

// The grid cells first..last (inclusive) in both directions.
QRectF cells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    return {QPointF(firstColumn, firstRow), QPointF(lastColumn + 1, lastRow + 1)};
}

void drawKeyboard(QPainter& painter) {
    painter.fillRect(
        cells(KeyboardLeft + 1, KeyboardBottom + 1, KeyboardRight + 1, KeyboardBottom + 1),
        QColor(Shadow));
    painter.fillRect(cells(KeyboardRight + 1, KeyboardTop + 1, KeyboardRight + 1, KeyboardBottom),
                     QColor(Shadow));
    painter.fillRect(cells(KeyboardLeft, KeyboardTop, KeyboardRight, KeyboardBottom),
                     QColor(KeyBlack));
    for (int key = 0; key < 7; ++key) {
        const int left = KeyboardLeft + 1 + key * WhiteKeyPitch;
        painter.fillRect(cells(left, KeyboardTop + 1, left + WhiteKeyPitch - 2, KeyboardBottom - 1),
                         QColor(KeyWhite));
    }
    for (const int line : BlackKeyLines) {
        const int centre = KeyboardLeft + line * WhiteKeyPitch;
        painter.fillRect(cells(centre - 1, KeyboardTop + 1, centre + 1, BlackKeyLastRow),
                         QColor(KeyBlack));
    }
}

// An eighth note whose one-unit stem has its left side at stemX and its foot at footY; the
// tilted head sits left of the foot and the flag swings down to the right from the stem's top.
QPainterPath eighthNote(int stemX, int footY) {
    constexpr int StemHeight = 7;
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 2.3, 1.6);
    const QPainterPath tiltedHead =
        QTransform().translate(stemX - 1.0, footY - 0.6).rotate(-25).map(head);
    const int top = footY - StemHeight;
    QPainterPath stem;
    stem.addRect(stemX, top, 1, StemHeight);
    QPainterPath flag;
    flag.moveTo(stemX + 1, top);
    flag.cubicTo(stemX + 1.5, top + 2.0, stemX + 4.5, top + 2.0, stemX + 3.5, top + 5.5);
    flag.cubicTo(stemX + 3.5, top + 3.8, stemX + 2.5, top + 3.3, stemX + 1, top + 3.0);
    flag.closeSubpath();
    return tiltedHead.united(stem).united(flag);
}

void drawNotes(QPainter& painter) {
    constexpr std::array<int, 3> StemX{6, 15, 24};
    constexpr std::array<int, 3> FootY{9, 8, 7};
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < NoteColours.size(); ++i) {
        painter.setBrush(QColor(NoteColours[i]));
        painter.drawPath(eighthNote(StemX[i], FootY[i]));
    }
}

} // namespace

QImage renderIcon(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Background);
    QPainter painter(&image);
    // At multiples of 32 pixels the keyboard's edges fall on pixel borders and stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size / GridUnits, size / GridUnits);
    drawKeyboard(painter);
    drawNotes(painter);
    return image;
}

} // namespace klanglupe
