// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/keyboardrenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <array>

namespace klanglupe {

namespace {

constexpr int PictureWidth = 500;
constexpr int PictureHeight = 160;

// The keyboard's edges; keys fill the rows between the top and the bottom edge.
constexpr int LeftEdge = 2;
constexpr int RightEdge = 498;
constexpr int TopEdge = 2;
constexpr int BottomEdge = 157;

// Black keys reach from the top edge down to this row; the row below is their soft lower edge.
constexpr int BlackKeyLastRow = 96;

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb LightCyan = qRgb(204, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb LeftShadow = qRgb(247, 247, 247);
constexpr QRgb BottomShadow = qRgb(246, 246, 246);
constexpr QRgb LineGrey = qRgb(88, 88, 88);
constexpr QRgb RightEdgeGrey = qRgb(111, 111, 111);
// The top and bottom edges darken whatever key they border by these factors (of 255).
constexpr int TopEdgeShade = 88;
constexpr int BottomEdgeShade = 96;
// How much black the soft sides and the soft lower edge of a black key carry (of 255).
constexpr int BlackKeySideAlpha = 128;
constexpr int BlackKeyFootAlpha = 64;
constexpr int BlackKeyFootCornerAlpha = 32;

struct WhiteKey {
    int firstColumn;
    int lastColumn;
    QRgb fill;
    const char* label;
};

// Each key's dividing line is the column after its last fill column.
constexpr std::array<WhiteKey, 14> WhiteKeys{{
    {3, 36, LightCyan, "c"},
    {38, 72, White, "d"},
    {74, 107, White, "e"},
    {109, 142, White, "f"},
    {144, 178, White, "g"},
    {180, 213, White, "a"},
    {215, 249, White, "h / b"},
    {251, 284, LightCyan, "c"},
    {286, 320, White, "d"},
    {322, 355, White, "e"},
    {357, 390, White, "f"},
    {392, 426, White, "g"},
    {428, 461, White, "a"},
    {463, 497, White, "h / b"},
}};

struct BlackKey {
    int firstColumn;
    int lastColumn;
    char flatLetter;
    char sharpLetter;
};

constexpr std::array<BlackKey, 10> BlackKeys{{
    {26, 48, 'd', 'c'},
    {62, 84, 'e', 'd'},
    {132, 155, 'g', 'f'},
    {168, 190, 'a', 'g'},
    {203, 225, 'b', 'a'},
    {274, 296, 'd', 'c'},
    {309, 332, 'e', 'd'},
    {380, 403, 'g', 'f'},
    {416, 438, 'a', 'g'},
    {451, 473, 'b', 'a'},
}};

// Label type: a letter size with an x-height of about 9 and ascenders of about 11 pixels, and
// a small size for the raised accidentals.
constexpr int LetterPixelSize = 15;
constexpr int AccidentalPixelSize = 10;
constexpr int WhiteLabelBaselineRow = 150;
// Black-key labels: two lines, each a letter with a raised accidental to its right.
constexpr int LabelInset = 2;
constexpr std::array<int, 2> BlackLabelTopRows{7, 32};
constexpr std::array<int, 2> BlackLabelBaselineRows{20, 45};
constexpr int AccidentalGap = 1;

int scaled(int channel, int factor) {
    return (channel * factor + 127) / 255;
}

QRgb shade(QRgb colour, int factor) {
    return qRgb(scaled(qRed(colour), factor), scaled(qGreen(colour), factor),
                scaled(qBlue(colour), factor));
}

// Black laid over colour with the given coverage (of 255).
QRgb darken(QRgb colour, int alpha) {
    return shade(colour, 255 - alpha);
}

class Canvas {
public:
    Canvas() : image_(PictureWidth, PictureHeight, QImage::Format_RGB32) { image_.fill(White); }

    QRgb at(int x, int y) const { return image_.pixel(x, y); }
    void set(int x, int y, QRgb colour) { image_.setPixel(x, y, colour); }
    void fillColumns(int firstColumn, int lastColumn, int firstRow, int lastRow, QRgb colour) {
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int x = firstColumn; x <= lastColumn; ++x) {
                set(x, y, colour);
            }
        }
    }
    void darkenPixel(int x, int y, int alpha) { set(x, y, darken(at(x, y), alpha)); }
    QImage& image() { return image_; }

private:
    QImage image_;
};

void drawSurround(Canvas& canvas) {
    canvas.fillColumns(1, 1, TopEdge, BottomEdge, LeftShadow);
    canvas.fillColumns(LeftEdge, RightEdge - 1, BottomEdge + 1, BottomEdge + 1, BottomShadow);
}

void drawWhiteKeysAndLines(Canvas& canvas) {
    for (std::size_t i = 0; i < WhiteKeys.size(); ++i) {
        const WhiteKey& key = WhiteKeys[i];
        canvas.fillColumns(key.firstColumn, key.lastColumn, TopEdge + 1, BottomEdge - 1, key.fill);
        if (i + 1 < WhiteKeys.size()) {
            canvas.fillColumns(key.lastColumn + 1, key.lastColumn + 1, TopEdge + 1, BottomEdge - 1,
                               LineGrey);
        }
    }
}

// The top and bottom edges are the key fills darkened, so they take a tint over the cyan keys;
// over a dividing line they are the line's own grey.
void drawOutline(Canvas& canvas) {
    for (int x = LeftEdge + 1; x < RightEdge; ++x) {
        const QRgb inside =
            canvas.at(x, TopEdge + 1) == LineGrey ? White : canvas.at(x, TopEdge + 1);
        canvas.set(x, TopEdge, shade(inside, TopEdgeShade));
        canvas.set(x, BottomEdge, shade(inside, BottomEdgeShade));
    }
    canvas.fillColumns(LeftEdge, LeftEdge, TopEdge, BottomEdge, LineGrey);
    canvas.fillColumns(RightEdge, RightEdge, TopEdge, BottomEdge, RightEdgeGrey);
}

// Solid from the top edge down, with a half-covered column on each side and a faint lower edge.
void drawBlackKeys(Canvas& canvas) {
    for (const BlackKey& key : BlackKeys) {
        canvas.fillColumns(key.firstColumn, key.lastColumn, TopEdge, BlackKeyLastRow, Black);
        for (int y = TopEdge; y <= BlackKeyLastRow; ++y) {
            canvas.darkenPixel(key.firstColumn - 1, y, BlackKeySideAlpha);
            canvas.darkenPixel(key.lastColumn + 1, y, BlackKeySideAlpha);
        }
        const int foot = BlackKeyLastRow + 1;
        for (int x = key.firstColumn; x <= key.lastColumn; ++x) {
            canvas.darkenPixel(x, foot, BlackKeyFootAlpha);
        }
        canvas.darkenPixel(key.firstColumn - 1, foot, BlackKeyFootCornerAlpha);
        canvas.darkenPixel(key.lastColumn + 1, foot, BlackKeyFootCornerAlpha);
    }
}

class LabelWriter {
public:
    LabelWriter(QImage& image, const QString& fontFamily)
        : painter_(&image), letterFont_(makeFont(fontFamily, LetterPixelSize)),
          accidentalFont_(makeFont(fontFamily, AccidentalPixelSize)) {
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }

    // Centred on the key's fill, on the label baseline.
    void writeWhiteKeyLabel(const WhiteKey& key) {
        const QString text = QString::fromLatin1(key.label);
        const QRectF ink = QFontMetricsF(letterFont_).tightBoundingRect(text);
        const double centre = (key.firstColumn + key.lastColumn + 1) / 2.0;
        write(text, letterFont_, Qt::black, centre - ink.width() / 2.0 - ink.left(),
              baselineOf(WhiteLabelBaselineRow));
    }

    // The flat name over the sharp name, each letter followed by its raised accidental.
    void writeBlackKeyLabel(const BlackKey& key) {
        const std::array<QString, 2> letters{QString(QChar::fromLatin1(key.flatLetter)),
                                             QString(QChar::fromLatin1(key.sharpLetter))};
        const std::array<QString, 2> accidentals{QStringLiteral("b"), QStringLiteral("#")};
        for (std::size_t line = 0; line < 2; ++line) {
            const QRectF letterInk = QFontMetricsF(letterFont_).tightBoundingRect(letters[line]);
            const double letterX = key.firstColumn + LabelInset - letterInk.left();
            write(letters[line], letterFont_, Qt::white, letterX,
                  baselineOf(BlackLabelBaselineRows[line]));

            const QRectF accidentalInk =
                QFontMetricsF(accidentalFont_).tightBoundingRect(accidentals[line]);
            const double accidentalX =
                letterX + letterInk.right() + AccidentalGap - accidentalInk.left();
            write(accidentals[line], accidentalFont_, Qt::white, accidentalX,
                  BlackLabelTopRows[line] - accidentalInk.top());
        }
    }

private:
    static QFont makeFont(const QString& family, int pixelSize) {
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setStyleStrategy(
            QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
        return font;
    }

    // Glyphs stand on the baseline, so ink that ends in a row has its baseline at the row's
    // lower border.
    static double baselineOf(int row) { return row + 1.0; }

    void write(const QString& text, const QFont& font, Qt::GlobalColor colour, double x,
               double baseline) {
        painter_.setFont(font);
        painter_.setPen(colour);
        // Whole pixel positions keep the glyphs' hinted shapes.
        painter_.drawText(QPointF(qRound(x), qRound(baseline)), text);
    }

    QPainter painter_;
    QFont letterFont_;
    QFont accidentalFont_;
};

void drawLabels(QImage& image, const QString& fontFamily) {
    LabelWriter writer(image, fontFamily);
    for (const WhiteKey& key : WhiteKeys) {
        writer.writeWhiteKeyLabel(key);
    }
    for (const BlackKey& key : BlackKeys) {
        writer.writeBlackKeyLabel(key);
    }
}

} // namespace

QImage renderKeyboardPicture(const QString& fontFamily) {
    Canvas canvas;
    drawSurround(canvas);
    drawWhiteKeysAndLines(canvas);
    drawOutline(canvas);
    drawBlackKeys(canvas);
    drawLabels(canvas.image(), fontFamily);
    return canvas.image();
}

} // namespace klanglupe
