// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"
#include "keyboard/colour.h"

#include <QWidget>

namespace klanglupe {

// One entry of the keyboard's legend: a circle in the mark's colour.
class MarkSwatch : public QWidget {
    Q_OBJECT

public:
    explicit MarkSwatch(Rgb colour, QWidget* parent = nullptr);

    [[nodiscard]] Rgb colour() const { return colour_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb colour_;
};

// The legend of every colour the keyboards of the dictionary and the practice window use, in
// one row.
[[nodiscard]] QWidget* makeMarkLegend(QWidget* parent = nullptr);

// The legend's words in the language (German as made).
void nameMarkLegend(QWidget& legend, NoteLanguage language);

} // namespace klanglupe
