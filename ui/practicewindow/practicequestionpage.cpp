// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicequestionpage.h"

#include "controls/gadgetnumber.h"
#include "ui/dialogs/keyboardfocus.h"
#include "ui/dialogs/marklegend.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/practicewindow/practiceanswer.h"
#include "ui/practicewindow/practiceboard.h"
#include "ui/practicewindow/practicekeyboard.h"
#include "ui/practicewindow/practicestaves.h"
#include "ui/practicewindow/scaledboard.h"
#include "ui/staff/staffview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <string>
#include <utility>

namespace klanglupe {

namespace {

using namespace practiceboard;

// The verdict's name while a question is open, renewed for each question.
const QString OpenVerdictName = QStringLiteral("Ergebnis: noch nicht geprüft");

QColor toColor(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

QRect toRect(const platform::Place& place) {
    return {place.left, place.top, place.width, place.height};
}

// The caption is also the accessible name. The button is made without a parent and handed to the
// board together with its place.
QPushButton* placedButton(ScaledBoard& board, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text);
    button->setAccessibleName(text);
    board.place(*button, place);
    return button;
}

// The font is copied, changed and set back, as a widget's font cannot be changed in place.
QLabel* boldLabel(bool bold) {
    auto* label = new QLabel;
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A field like the main window's answer field n, at its place: centred lines on their coloured
// ground, as wide as the main window makes it for an answer.
QLabel* answerField(ScaledBoard& board, const QString& name, gadget::GadgetNumber n) {
    const QRect place = toRect(answerFieldPlace(n));
    auto* field = new QLabel;
    field->setAccessibleName(name);
    field->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label leaves its ground unpainted by default, so the palette's Window colour set below
    // would not show without this.
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, toColor(AnswerBackground));
    field->setPalette(palette);
    board.place(*field, place, AnswerFieldPoints, ScaledBoard::Text::Changing);
    return field;
}

} // namespace

PracticeQuestionPage::PracticeQuestionPage(const QImage& picture, const KeyTable& table,
                                           QWidget* parent)
    : QWidget(parent) {
    const ClientSize client = mainWindowClientSize();
    board_ = new ScaledBoard(QSize(client.width, client.height));
    answer_ = new PracticeAnswer(*board_);
    makeRoundControls();
    makeAnswerFields();
    keyboard_ = new PracticeKeyboard(picture, table);
    keyboard_->leaveRoomForRings();
    // At the picture's own size, which replaces the size the main window asks for.
    board_->place(*keyboard_,
                  QRect(toRect(mainWindowPicturePlace()).topLeft(), keyboard_->sizeHint()));
    makePlayControls();
    staves_ = new PracticeStaves(*board_);
    setTabOrder();
    makeReturnKeys();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(board_);
    setAnswering(Answering::ByName);
}

void PracticeQuestionPage::makeRoundControls() {
    counter_ = boldLabel(true);
    board_->place(*counter_, CounterPlace);
    // Left out of the fonts' fit, so that its row never makes the controls' texts smaller; its
    // own small size and close spacing hold it whole.
    QWidget* legend = makeMarkLegend();
    legend->layout()->setSpacing(2);
    board_->place(*legend, LegendPlace, LegendPoints, ScaledBoard::Text::Changing);
    check_ = placedButton(*board_, QStringLiteral("Prüfen"), CheckPlace);
    giveUp_ = placedButton(*board_, QStringLiteral("Aufgeben"), GiveUpPlace);
    next_ = placedButton(*board_, QStringLiteral("Weiter"), NextPlace);
    verdict_ = boldLabel(true);
    verdict_->setAccessibleName(OpenVerdictName);
    verdict_->setAlignment(Qt::AlignCenter);
    verdict_->setWordWrap(true);
    verdict_->setAutoFillBackground(true);
    board_->place(*verdict_, VerdictPlace, 0, ScaledBoard::Text::Changing);
}

void PracticeQuestionPage::makeAnswerFields() {
    nameField_ = answerField(*board_, QStringLiteral("Name des Akkords"), gadget::NameField);
    notesField_ = answerField(*board_, QStringLiteral("Töne des Akkords"), gadget::NotesField);
}

void PracticeQuestionPage::makePlayControls() {
    hearAgain_ = placedButton(*board_, QStringLiteral("Noch einmal hören"), HearAgainPlace);
    arpeggio_ = placedButton(*board_, QStringLiteral("Als Arpeggio"), ArpeggioPlace);
    playQuestion_ = new QLabel;
    playQuestion_->setAlignment(Qt::AlignCenter);
    playQuestion_->setWordWrap(true);
    board_->place(*playQuestion_, PlayQuestionPlace, PlayQuestionPoints,
                  ScaledBoard::Text::Changing);
    playHint_ = new QLabel;
    playHint_->setWordWrap(true);
    playHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    board_->place(*playHint_, PlayHintPlace);
}

void PracticeQuestionPage::setTabOrder() {
    // As the page reads: the answer's controls, the row of "Prüfen", the keys under it (a stop
    // only while they can be played), the buttons beside the keys.
    QWidget::setTabOrder(&answer_->lastControl(), check_);
    QWidget::setTabOrder(check_, giveUp_);
    QWidget::setTabOrder(giveUp_, next_);
    QWidget::setTabOrder(next_, keyboard_);
    QWidget::setTabOrder(keyboard_, hearAgain_);
    QWidget::setTabOrder(hearAgain_, arpeggio_);
}

void PracticeQuestionPage::makeReturnKeys() {
    onReturn(*this, [this] { pressOnReturn(); });
}

void PracticeQuestionPage::pressOnReturn() {
    // A focused button of the round's takes Return as it takes Space; from anywhere else Return
    // judges a ready answer, and once judged goes on.
    for (QPushButton* button : {giveUp_, hearAgain_, arpeggio_}) {
        if (QApplication::focusWidget() == button) {
            button->click();
            return;
        }
    }
    if (check_->isEnabled()) {
        check_->click();
    } else if (next_->isEnabled()) {
        next_->click();
    }
}

void PracticeQuestionPage::setAnswering(Answering answering) {
    answering_ = answering;
    const bool byKeys = answering == Answering::ByKeys;
    answer_->setVisible(!byKeys);
    playQuestion_->setVisible(byKeys);
    keyboard_->setPlayable(byKeys);
    refreshStrip();
}

void PracticeQuestionPage::setHearing(bool hearing) {
    hearing_ = hearing;
    refreshStrip();
}

void PracticeQuestionPage::refreshStrip() {
    const bool staves = staves_->besideKeyboard();
    hearAgain_->setVisible(hearing_ && !staves);
    arpeggio_->setVisible(hearing_ && !staves);
    playHint_->setVisible(answering_ == Answering::ByKeys && !staves);
}

// The number counts from 1, so the caller adds one to the round's index: index 2 of 10 questions
// is passed as 3 and reads "Frage 3 von 10".
void PracticeQuestionPage::showCounter(int number, int total) {
    counter_->setText(QStringLiteral("Frage %1 von %2").arg(number).arg(total));
    counter_->setAccessibleName(counter_->text());
}

void PracticeQuestionPage::clearVerdict() {
    verdict_->clear();
    verdict_->setAccessibleName(OpenVerdictName);
    verdict_->setAccessibleDescription({});
    // The page's own palette replaces the one showVerdict coloured, so that the last verdict's
    // ground does not stay behind the empty label.
    verdict_->setPalette(palette());
}

void PracticeQuestionPage::showVerdict(const QString& text, Rgb colour) {
    verdict_->setText(text);
    verdict_->setAccessibleName(text);
    // Starts from the label's present palette, so only the ground and the text colour change. The
    // text is white on every ground, so the colour passed in has to be dark enough to read it on.
    QPalette shown = verdict_->palette();
    shown.setColor(QPalette::Window, toColor(colour));
    shown.setColor(QPalette::WindowText, Qt::white);
    verdict_->setPalette(shown);
}

void PracticeQuestionPage::showChordTexts(const PracticeFieldTexts& texts) {
    // A screen reader hears the field's name, then what it shows, on one line.
    for (const auto& [field, text] :
         {std::pair{nameField_, &texts.name}, {notesField_, &texts.notes}}) {
        field->setText(QString::fromStdString(*text));
        field->setAccessibleDescription(field->text().simplified());
    }
}

void PracticeQuestionPage::clearChordTexts() {
    for (QLabel* field : {nameField_, notesField_}) {
        field->clear();
        field->setAccessibleDescription({});
    }
}

void PracticeQuestionPage::showPlayHint(const QString& text) {
    playHint_->setText(text);
    playHint_->setAccessibleName(text);
}

void PracticeQuestionPage::showPlayQuestion(const QString& text) {
    // A long name wraps between words, never between an inversion's number and its word.
    playQuestion_->setText(
        QString(text).replace(QStringLiteral(". Umkehrung"), QStringLiteral(".\u00A0Umkehrung")));
    playQuestion_->setAccessibleName(text);
    playQuestion_->setVisible(answering_ == Answering::ByKeys);
    staves_->chordToPlay().hide();
}

void PracticeQuestionPage::showPlayQuestionOnStaff(std::vector<StaffPitch> pitches) {
    playQuestion_->clear();
    playQuestion_->setAccessibleName({});
    playQuestion_->hide();
    staves_->showChordToPlay(std::move(pitches));
}

} // namespace klanglupe
