// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicestaves.h"

#include "ui/practicewindow/scaledboard.h"
#include "ui/staff/staffview.h"

#include <QLabel>

#include <utility>

namespace klanglupe {

namespace {

using namespace practiceboard;

// The staves' font at the board's own size: large, so that their places, not the font, set
// how large they are drawn.
constexpr qreal StaffPoints = 30;

const QString AskedText = QStringLiteral("Gefragt");
const QString ToReadText = QStringLiteral("Welcher Akkord?");
const QString AnsweredText = QStringLiteral("Deine Antwort");

// Two staves side by side beside the keyboard picture: staves of this length leave room for a
// chord with two columns of accidentals and are drawn a fifth larger than the usual length.
constexpr double StaffLength = 10.5;

StaffView* placedStaff(ScaledBoard& board, const QRect& place) {
    auto* staff = new StaffView;
    staff->setRoomWidth(StaffLength);
    board.place(*staff, place, StaffPoints);
    staff->hide();
    return staff;
}

QLabel* placedLabel(ScaledBoard& board, const QRect& place) {
    auto* label = new QLabel;
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Its longest text fits its place; it changes from question to verdict.
    board.place(*label, place, 0, ScaledBoard::Text::Changing);
    label->hide();
    return label;
}

void show(StaffView& staff, QLabel& label, std::vector<StaffPitch> pitches, const QString& text) {
    staff.setPitches(std::move(pitches));
    staff.setAccessibleDescription(text);
    label.setText(text);
    staff.show();
    label.show();
}

} // namespace

PracticeStaves::PracticeStaves(ScaledBoard& board) : QObject(&board) {
    askedLabel_ = placedLabel(board, AskedStaffLabelPlace);
    asked_ = placedStaff(board, AskedStaffPlace);
    answeredLabel_ = placedLabel(board, AnsweredStaffLabelPlace);
    answered_ = placedStaff(board, AnsweredStaffPlace);
    toPlay_ = placedStaff(board, ChordToPlayStaffPlace);
    toPlay_->setAccessibleDescription(QStringLiteral("Zu spielen"));
}

void PracticeStaves::showQuestion(std::vector<StaffPitch> asked) {
    clear();
    show(*asked_, *askedLabel_, std::move(asked), ToReadText);
}

void PracticeStaves::showVerdict(std::vector<StaffPitch> asked, std::vector<StaffPitch> answered) {
    show(*asked_, *askedLabel_, std::move(asked), AskedText);
    if (answered.empty()) {
        answered_->hide();
        answeredLabel_->hide();
        return;
    }
    show(*answered_, *answeredLabel_, std::move(answered), AnsweredText);
}

void PracticeStaves::showChordToPlay(std::vector<StaffPitch> pitches) {
    toPlay_->setPitches(std::move(pitches));
    toPlay_->show();
}

void PracticeStaves::clear() {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{asked_, answered_, toPlay_, askedLabel_, answeredLabel_}) {
        widget->hide();
    }
}

bool PracticeStaves::besideKeyboard() const {
    return !asked_->isHidden();
}

} // namespace klanglupe
