// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keypractice/playablekeyboard.h"

#include "chord/spellednote.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace klanglupe {

namespace {

// Lets a drawn keyboard be played by mouse or computer keys. A click is turned into a MIDI note by
// noteAt, Space takes the framed key, and both go through toggle, which updates the sorted played_
// list, rebuilds marks and accessible description and then runs the click handler. showPlayed
// replaces that list from outside without running the handler, and showChord empties it to show
// other marks. Notes are MIDI numbers here while the base class counts keys from 0 at the lowest
// one, so lowest_ is added or subtracted on the way.
constexpr double BlackKeyLength = 0.62;    // of the height, as the dictionary's keyboard draws it
constexpr double BlackKeyHalfWidth = 0.31; // of a white key's width
constexpr std::array<int, 7> WhiteSemitones{0, 2, 4, 5, 7, 9, 11};

// "c'", "fis": the key's everyday name with its octave mark.
QString keyName(int midiNote) {
    // Adding 12 keeps the remainder in 0..11 even for a negative number. For 61 it is 1, and 61 /
    // 12 - 1 gives octave 4, so the name gets one octave mark.
    const SpelledNote note = everydayKeyName(((midiNote % 12) + 12) % 12);
    const int octave = midiNote / 12 - 1;
    QString name = QString::fromStdString(noteName(note, NoteLanguage::German));
    if (octave < 3) {
        name[0] = name[0].toUpper();
        return octave < 2 ? name + QStringLiteral(",") : name;
    }
    return name + QString(octave - 3, QLatin1Char('\''));
}

} // namespace

PlayableKeyboard::PlayableKeyboard(int octaves, int lowestMidiNote, QWidget* parent)
    : DictionaryKeyboard(parent, octaves), lowest_(lowestMidiNote), cursor_(lowestMidiNote + 24) {}

void PlayableKeyboard::setPlayable(bool playable) {
    playable_ = playable;
    setFocusPolicy(playable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void PlayableKeyboard::showPlayed(std::vector<int> midiNotes) {
    // toggle searches this list by bisection, so it has to be sorted and without duplicates: {67,
    // 60, 60} is kept as {60, 67}.
    std::sort(midiNotes.begin(), midiNotes.end());
    midiNotes.erase(std::unique(midiNotes.begin(), midiNotes.end()), midiNotes.end());
    played_ = std::move(midiNotes);
    markPlayed();
}

void PlayableKeyboard::showChord(const std::vector<int>& midiNotes,
                                 const std::vector<Rgb>& colours) {
    played_.clear();
    std::vector<DictionaryKeyMark> marks;
    // Stops at the shorter list, so a note without a colour gets no mark.
    for (std::size_t i = 0; i < midiNotes.size() && i < colours.size(); ++i) {
        marks.push_back({midiNotes[i] - lowest_, colours[i]});
    }
    setMarks(std::move(marks));
}

void PlayableKeyboard::markPlayed() {
    std::vector<DictionaryKeyMark> marks;
    for (const int note : played_) {
        marks.push_back({note - lowest_, PlayedGrey});
    }
    setMarks(std::move(marks));
    describe();
}

void PlayableKeyboard::describe() {
    QStringList names;
    for (const int note : played_) {
        names << keyName(note);
    }
    QString text = names.isEmpty() ? QStringLiteral("keine Taste gespielt")
                                   : QStringLiteral("gespielt: ") + names.join(QLatin1Char(' '));
    // The framed key is named only with the focus, which is why both focus events call describe
    // again.
    if (hasFocus()) {
        text += QStringLiteral("; Taste ") + keyName(cursor_);
    }
    setAccessibleDescription(text);
}

void PlayableKeyboard::toggle(int midiNote) {
    // The position found serves both cases: it is the note itself if marked, otherwise the place
    // where inserting keeps the list rising. With {60, 67}, 64 goes in between.
    const auto at = std::lower_bound(played_.begin(), played_.end(), midiNote);
    if (at != played_.end() && *at == midiNote) {
        played_.erase(at);
    } else {
        played_.insert(at, midiNote);
    }
    markPlayed();
    // Runs last, so a handler that reads playedNotes sees the change.
    if (clicked_) {
        clicked_();
    }
}

std::optional<int> PlayableKeyboard::noteAt(QPoint point) const {
    if (!rect().contains(point)) {
        return std::nullopt;
    }
    const double white = (width() - 1.0) / whiteKeyCount();
    // Black keys are tried first because they lie over the edges of the white ones, which would
    // otherwise claim the point.
    if (point.y() < height() * BlackKeyLength) {
        for (int height = 0; height < keyCount(); ++height) {
            if (isBlackKey(height) &&
                std::abs(markCentre(height).x() - point.x()) <= white * BlackKeyHalfWidth) {
                return lowest_ + height;
            }
        }
    }
    // At the rightmost pixel the division gives whiteKeyCount itself, one past the last key, hence
    // the clamp.
    const int whiteKey = std::clamp(static_cast<int>(point.x() / white), 0, whiteKeyCount() - 1);
    // Counts from a C, so lowest_ has to be one. White key 9 is in octave 1 at place 2: with
    // lowest_ 36 that is 36 + 12 + 4 = 52.
    return lowest_ + 12 * (whiteKey / 7) + WhiteSemitones[static_cast<std::size_t>(whiteKey % 7)];
}

QPoint PlayableKeyboard::centreOf(int midiNote) const {
    return markCentre(midiNote - lowest_).toPoint();
}

void PlayableKeyboard::mousePressEvent(QMouseEvent* event) {
    if (!playable_ || event->button() != Qt::LeftButton) {
        DictionaryKeyboard::mousePressEvent(event);
        return;
    }
    if (const std::optional<int> note = noteAt(event->position().toPoint())) {
        // The frame follows the click, so the arrow keys go on from there.
        cursor_ = *note;
        toggle(*note);
    }
}

void PlayableKeyboard::keyPressEvent(QKeyEvent* event) {
    if (!playable_) {
        DictionaryKeyboard::keyPressEvent(event);
        return;
    }
    const int highest = lowest_ + keyCount() - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        cursor_ = std::max(cursor_ - 1, lowest_);
        break;
    case Qt::Key_Right:
        cursor_ = std::min(cursor_ + 1, highest);
        break;
    case Qt::Key_Down:
        // An octave step is cut off at the end of the keyboard: with lowest_ 36, Down from 40
        // lands on 36, and Up then leads to 48.
        cursor_ = std::max(cursor_ - 12, lowest_);
        break;
    case Qt::Key_Up:
        cursor_ = std::min(cursor_ + 12, highest);
        break;
    case Qt::Key_Space:
        // Returns early because toggle already renews the description through markPlayed.
        toggle(cursor_);
        return;
    default:
        DictionaryKeyboard::keyPressEvent(event);
        return;
    }
    describe();
    update();
}

void PlayableKeyboard::paintEvent(QPaintEvent* event) {
    DictionaryKeyboard::paintEvent(event);
    if (!playable_ || !hasFocus()) {
        return;
    }
    // The framed key: a ring in the focus colour round its mark's place.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    const double white = (width() - 1.0) / whiteKeyCount();
    const double radius = std::min(white * 0.42, height() * 0.11);
    painter.drawEllipse(markCentre(cursor_ - lowest_), radius, radius);
}

void PlayableKeyboard::focusInEvent(QFocusEvent* event) {
    DictionaryKeyboard::focusInEvent(event);
    describe();
    update();
}

void PlayableKeyboard::focusOutEvent(QFocusEvent* event) {
    DictionaryKeyboard::focusOutEvent(event);
    describe();
    update();
}

} // namespace klanglupe
