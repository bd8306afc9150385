// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/marklegend.h"

#include "keyboard/tonecolours.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace klanglupe {

// Builds a one-row legend of coloured circles with a word beside each, and can later put its words
// into another language. makeMarkLegend creates one swatch and one label per entry of ToneColours;
// nameMarkLegend finds them again by type and object name and pairs them by position. The children
// must therefore be created in the table's order. A swatch paints itself in the colour given at
// construction and takes its size from its font.
MarkSwatch::MarkSwatch(Rgb colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MarkSwatch::sizeHint() const {
    const int side = fontMetrics().height();
    return {side, side};
}

void MarkSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour(colour_.red, colour_.green, colour_.blue);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(colour);
    // The pixel taken off leaves room for the rim, which the pen draws centred on the circle's
    // edge: a swatch of 16 by 16 gets a radius of 7.
    const double radius = std::min(width(), height()) / 2.0 - 1;
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
}

QWidget* makeMarkLegend(QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("legend"));
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const ToneColour& entry : ToneColours) {
        auto* swatch = new MarkSwatch(entry.colour, legend);
        auto* label = new QLabel(
            QString::fromStdString(toneColourLegend(entry, NoteLanguage::German)), legend);
        label->setObjectName(QStringLiteral("legendLabel"));
        swatch->setAccessibleName(label->text());
        layout->addWidget(swatch);
        layout->addWidget(label);
        layout->addSpacing(label->fontMetrics().averageCharWidth() * 2);
    }
    layout->addStretch(1);
    return legend;
}

void nameMarkLegend(QWidget& legend, NoteLanguage language) {
    const QList<QLabel*> labels = legend.findChildren<QLabel*>(QStringLiteral("legendLabel"));
    const QList<MarkSwatch*> swatches = legend.findChildren<MarkSwatch*>();
    // Index i means the same entry in the labels, the swatches and ToneColours, as makeMarkLegend
    // adds them in step.
    for (qsizetype i = 0; i < labels.size() && i < static_cast<qsizetype>(ToneColours.size());
         ++i) {
        const ToneColour& entry = ToneColours[static_cast<std::size_t>(i)];
        QString name = QString::fromStdString(toneColourLegend(entry, language));
        // The test for an empty name keeps name[0] in range.
        if (language == NoteLanguage::English && !name.isEmpty()) {
            name[0] = name[0].toUpper();
        }
        labels[i]->setText(name);
        if (i < swatches.size()) {
            swatches[i]->setAccessibleName(name);
        }
    }
}

} // namespace klanglupe
