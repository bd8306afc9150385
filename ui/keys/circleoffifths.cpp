// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keys/circleoffifths.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace klanglupe {

namespace {

// Shows the keys as checkable buttons on two rings, major outside and minor inside, placed by
// their signatures. keys_ and buttons_ run in parallel, and the index into both is also the
// button's id in the group, so a click leads straight back to its key and on to the handler. Arrow
// keys are caught by an event filter on the buttons and end in moveFocus, which clicks the button
// it reaches and so takes the same path as the mouse. Signatures are counted in fifths: positive
// for sharps, negative for flats, 0 for none.
constexpr int Side = 420; // the circle's least width and height
constexpr int MajorWidth = 64;
constexpr int MinorWidth = 40;
constexpr int ButtonHeight = 28;
constexpr int PairStep = 33;         // how far the flat key of a pair stands below the sharp one
constexpr double OuterRadius = 0.37; // of the side
constexpr double InnerRadius = 0.19;

// "Es  3♭", "C"; the minor keys their name alone. English "Eb  3♭", "c".
QString buttonText(const Key& key, NoteLanguage language) {
    std::string tonic = noteName(key.tonic, language,
                                 key.mode == Mode::Major ? NoteCase::Capital : NoteCase::Lower);
    if (key.mode == Mode::Minor) {
        // Makes sure a minor key starts with a small letter in either language. The cast is needed
        // because tolower is undefined for negative char values.
        tonic.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(tonic.front())));
    }
    const QString name = QString::fromStdString(tonic);
    const int fifths = signatureOf(key).fifths;
    if (key.mode == Mode::Minor || fifths == 0) {
        return name;
    }
    return name + QStringLiteral("  ") + QString::number(std::abs(fifths)) +
           (fifths > 0 ? QStringLiteral("\u266F") : QStringLiteral("\u266D"));
}

// "Es-Dur, 3 Be"; "a-Moll, keine Vorzeichen"; English "Eb major, 3 flats".
QString accessibleText(const Key& key, NoteLanguage language) {
    const int fifths = signatureOf(key).fifths;
    const bool english = language == NoteLanguage::English;
    const QString none =
        english ? QStringLiteral("no sharps or flats") : QStringLiteral("keine Vorzeichen");
    // The singular goes with exactly one accidental, 1 for sharps and -1 for flats; the German
    // word for flats is the same in both.
    const QString sharps =
        english ? (fifths == 1 ? QStringLiteral(" sharp") : QStringLiteral(" sharps"))
                : (fifths == 1 ? QStringLiteral(" Kreuz") : QStringLiteral(" Kreuze"));
    const QString flats = english
                              ? (fifths == -1 ? QStringLiteral(" flat") : QStringLiteral(" flats"))
                              : QStringLiteral(" Be");
    const QString count = fifths == 0  ? none
                          : fifths > 0 ? QString::number(fifths) + sharps
                                       : QString::number(-fifths) + flats;
    return QString::fromStdString(keyName(key, language)) + QStringLiteral(", ") + count;
}

// Where on the ring a signature stands: the number of twelfths of a turn clockwise from the top,
// and whether it is the lower key of a pair that sounds the same (the flat one).
struct Place {
    int twelfths;
    bool lower;
};

Place placeOf(int fifths) {
    // The remainder of a negative number is negative in C++, so 12 is added: -3 becomes 9, a
    // quarter turn to the left of the top.
    const int twelfths = ((fifths % 12) + 12) % 12;
    // Five to seven flats share a place with seven to five sharps: -5 and 7 both give 7, and the
    // flat key is the one moved down.
    return {twelfths, fifths <= -5};
}

} // namespace

CircleOfFifths::CircleOfFifths(QWidget* parent) : QWidget(parent), keys_(everyKey()) {
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        button->setFixedSize(keys_[i].mode == Mode::Major ? MajorWidth : MinorWidth, ButtonHeight);
        // The filter sees arrow keys before the button does; otherwise Qt's own arrow handling for
        // grouped buttons would move the focus.
        button->installEventFilter(this);
        group_->addButton(button, static_cast<int>(i));
        buttons_.push_back(button);
    }
    // idClicked comes from a user's click or from click(), not from setChecked, so setChosen does
    // not call the handler.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (handler_) {
            handler_(keys_[static_cast<std::size_t>(id)]);
        }
    });
    // Has to follow the loop, since it writes the texts of buttons that must already exist.
    setLanguage(NoteLanguage::German);
    placeButtons();
}

void CircleOfFifths::setLanguage(NoteLanguage language) {
    language_ = language;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        buttons_[i]->setText(buttonText(keys_[i], language));
        buttons_[i]->setAccessibleName(accessibleText(keys_[i], language));
        buttons_[i]->setToolTip(accessibleText(keys_[i], language));
    }
    setAccessibleName(language == NoteLanguage::English ? QStringLiteral("Circle of fifths")
                                                        : QStringLiteral("Quintenzirkel"));
    // The text in the middle is painted rather than held by a child widget, so it needs a repaint
    // to change language.
    update();
}

void CircleOfFifths::setChosen(const Key& key) {
    // A key that is not on the circle leaves the previous choice as it was.
    if (QPushButton* chosen = button(key)) {
        chosen->setChecked(true);
    }
}

QPushButton* CircleOfFifths::button(const Key& key) const {
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    return at == keys_.end() ? nullptr : buttons_[static_cast<std::size_t>(at - keys_.begin())];
}

QSize CircleOfFifths::sizeHint() const {
    return {Side, Side};
}

QSize CircleOfFifths::minimumSizeHint() const {
    return {Side, Side};
}

void CircleOfFifths::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

void CircleOfFifths::placeButtons() {
    const double side = std::min(width(), height());
    // The centre is raised by half a PairStep to make room below for the lower keys of the pairs.
    // paintEvent has to use the same centre, or the line would not run between the rings.
    const QPointF centre(width() / 2.0, height() / 2.0 - PairStep / 2.0);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key& key = keys_[i];
        const Place place = placeOf(signatureOf(key).fifths);
        const double angle = place.twelfths * std::numbers::pi / 6.0;
        const bool major = key.mode == Mode::Major;
        const double radius = side * (major ? OuterRadius : InnerRadius);
        // The angle runs clockwise from the top and y grows downwards, hence sine for x and minus
        // cosine for y. At side 420 a major key without accidentals has radius 155.4 and sits at
        // (210, 38.1).
        QPointF at = centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
        if (place.lower) {
            // PairStep is 33 and a button 28 high, which leaves 5 pixels between the two keys of a
            // pair.
            at.ry() += PairStep;
        }
        QPushButton* button = buttons_[i];
        // move takes the top left corner, so half the button's size is taken off its centre.
        button->move((at - QPointF(button->width() / 2.0, button->height() / 2.0)).toPoint());
    }
}

void CircleOfFifths::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.5));
    const double side = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0 - PairStep / 2.0);
    // Halfway between the rings, 0.28 of the side: 117.6 at 420.
    const double between = side * (OuterRadius + InnerRadius) / 2.0;
    painter.drawEllipse(centre, between, between);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(centre - QPointF(60, 12), QSizeF(120, 24)), Qt::AlignCenter,
                     language_ == NoteLanguage::English
                         ? QStringLiteral("major outside\nminor inside")
                         : QStringLiteral("Dur außen\nMoll innen"));
}

bool CircleOfFifths::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
    if (at == buttons_.end()) {
        return QWidget::eventFilter(watched, event);
    }
    const int index = static_cast<int>(at - buttons_.begin());
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Right:
        moveFocus(index, 1, false);
        // Returning true ends the event here, so the button does not act on the arrow as well.
        return true;
    case Qt::Key_Left:
        moveFocus(index, -1, false);
        return true;
    // With two rings both keys do the same: they switch to the other one at the same signature.
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveFocus(index, 0, true);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// One fifth on (clockwise) or back, or the same signature on the other ring; the key is chosen as
// the focus reaches it.
void CircleOfFifths::moveFocus(int index, int fifthsStep, bool otherRing) {
    const Key& from = keys_[static_cast<std::size_t>(index)];
    // Right from seven sharps gives 8, which wraps to -4, four flats; Left from seven flats gives
    // -8, which wraps to 4. Each is the next place on the ring, so the lower keys of the pairs are
    // passed going left from four flats, the upper ones going right from four sharps.
    const int fifths = signatureOf(from).fifths + fifthsStep;
    const Mode mode =
        otherRing ? (from.mode == Mode::Major ? Mode::Minor : Mode::Major) : from.mode;
    // Past seven sharps comes the key of five flats, past seven flats that of five sharps.
    const int wrapped = fifths > 7 ? fifths - 12 : fifths < -7 ? fifths + 12 : fifths;
    // If no key has this mode and signature, focus and choice stay where they are.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].mode == mode && signatureOf(keys_[i]).fifths == wrapped) {
            buttons_[i]->setFocus(Qt::TabFocusReason);
            // click() checks the button and makes the group emit idClicked, so the handler hears
            // of keyboard moves too.
            buttons_[i]->click();
            return;
        }
    }
}

} // namespace klanglupe
