// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/decimalvalue.h"
#include "chord/keytable.h"
#include "controls/gadgetnumber.h"
#include "harness/clickpoint.h"
#include "tests/support/controlplaces.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>

// Points of the main window's client area the end-to-end tests click and look at.
namespace klanglupe::e2e {

inline constexpr QRgb AnswerBackground = qRgb(0, 180, 180);
inline const QRect NameField{10, 240, 200, 80};

// Where the user clicks control n at its place in the main window, in client coordinates; the
// practice window has the answer controls at the same places.
inline QPoint pointToClick(gadget::GadgetNumber n) {
    const test::ControlPlace& place = test::placeOf(n);
    return harness::pointToClick(n, {place.left, place.top, place.width, place.height});
}

// The centre of the mark of key k in the main window's client area, from the built-in key table.
inline QPoint markOf(KeyIndex key) {
    static const KeyTable table = loadKeyTable();
    return {decimalValue(keyText(table, MarkXRow, key)),
            decimalValue(keyText(table, MarkYRow, key))};
}

inline QString describe(QRgb colour) {
    return QString("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// A filled disc of radius 10 at centre: its middle and points 7 pixels out in the four
// directions carry the colour, points 12 pixels out do not.
inline std::string discMismatch(const QImage& image, QPoint centre, QRgb colour) {
    for (const QPoint offset :
         {QPoint(0, 0), QPoint(-7, 0), QPoint(7, 0), QPoint(0, -7), QPoint(0, 7)}) {
        const QRgb seen = image.pixel(centre + offset);
        if (seen != colour) {
            return QString("at (%1, %2) %3 instead of %4")
                .arg(centre.x() + offset.x())
                .arg(centre.y() + offset.y())
                .arg(describe(seen), describe(colour))
                .toStdString();
        }
    }
    for (const QPoint offset : {QPoint(-12, 0), QPoint(12, 0), QPoint(0, -12), QPoint(0, 12)}) {
        if (image.pixel(centre + offset) == colour) {
            return QString("disc at (%1, %2) reaches 12 pixels out")
                .arg(centre.x())
                .arg(centre.y())
                .toStdString();
        }
    }
    return {};
}

// Whether the name field shows text on its coloured ground: at least 40 pixels of ink.
inline bool showsAnAnswer(const QImage& client) {
    int ink = 0;
    const QRect inside = NameField.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ink += client.pixel(x, y) != AnswerBackground ? 1 : 0;
        }
    }
    return ink >= 40;
}

} // namespace klanglupe::e2e
