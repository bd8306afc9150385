#include "ui/practicewindow/practicewindow.h"

#include "practice/choicestorage.h"
#include "practice/choicesummary.h"
#include "practice/questionchord.h"
#include "practice/questiondraw.h"
#include "sound/chordnotes.h"
#include "controls/gadgetnumber.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/practicewindow/practiceanswer.h"
#include "ui/practicewindow/practiceboard.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practicekeyboard.h"
#include "ui/practicewindow/practiceverdict.h"
#include "ui/options/toolsettings.h"

#include <QEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <string>
#include <utility>

namespace klanglupe {

namespace {

QColor toColor(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// A text as the main window shows it: each carriage return starts a new line.
QString shownText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// One line for a list: the carriage returns as spaces.
QString oneLine(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).trimmed();
}

using namespace practiceboard;

template <typename Widget> Widget* placedOn(QWidget& board, const QRect& place) {
    auto* widget = new Widget(&board);
    widget->setGeometry(place);
    return widget;
}

QPushButton* button(const QString& text) {
    auto* made = new QPushButton(text);
    made->setAccessibleName(text);
    return made;
}

QPushButton* placedButton(QWidget& board, const QString& text, const QRect& place) {
    auto* made = placedOn<QPushButton>(board, place);
    made->setText(text);
    made->setAccessibleName(text);
    return made;
}

// A field like the main window's answer field n, at its place: centred lines on their coloured
// ground.
QLabel* answerField(QWidget& board, const QString& name, gadget::GadgetNumber n) {
    const platform::Place place = mainWindowControl(n).value_or(MainWindowControl{}).place;
    auto* field = placedOn<QLabel>(board, {place.left, place.top,
                                           n == gadget::NotesField ? NotesFieldWidth : place.width,
                                           place.height});
    field->setAccessibleName(name);
    field->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, toColor(AnswerBackground));
    field->setPalette(palette);
    QFont font = field->font();
    font.setPointSize(20);
    field->setFont(font);
    return field;
}

QListWidget* historyList() {
    auto* list = new QListWidget;
    list->setAccessibleName(QStringLiteral("Bisherige Runden"));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

QString scoreText(int right, int total) {
    return QStringLiteral("%1 von %2 richtig").arg(right).arg(total);
}

} // namespace

PracticeWindow::PracticeWindow(PracticeServices services, std::optional<std::uint64_t> seed,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), seed_(seed),
      today_([] { return QDate::currentDate(); }) {
    setWindowTitle(QStringLiteral("Üben – KLANGLUPE"));
    setObjectName(QStringLiteral("practice"));
    if (services_.settings != nullptr) {
        choice_ = parseChoice(services_.settings->practiceChoice());
        history_ = parseHistory(services_.settings->practiceHistory());
    }

    pages_ = new QStackedWidget;
    pages_->addWidget(makeChoicePage());
    pages_->addWidget(makeQuestionPage());
    pages_->addWidget(makeEndPage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the question's board starts at the corner
    layout->addWidget(pages_);

    // Escape closes the window, as it closes the tool's other windows; the round waits.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    refreshSound();
    showHistory();
    applyDesktopLook(*this);
}

PracticeWindow::~PracticeWindow() = default;

QWidget* PracticeWindow::makeChoicePage() {
    auto* page = new QWidget;
    choicePanel_ = new PracticeChoicePanel;
    choiceHistory_ = historyList();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(choicePanel_);
    layout->addWidget(new QLabel(QStringLiteral("Bisherige Runden:")));
    layout->addWidget(choiceHistory_, 1);

    connect(choicePanel_, &PracticeChoicePanel::choiceChanged, this, [this] {
        choice_ = choicePanel_->choice();
        saveChoice();
    });
    connect(choicePanel_, &PracticeChoicePanel::startRequested, this, [this] {
        choice_ = choicePanel_->choice();
        saveChoice();
        startNewRound();
    });
    return page;
}

QWidget* PracticeWindow::makeQuestionPage() {
    // The question stands on a board of the main window's size, each control the main window
    // also has at its place there, so that the learner finds them where they are used to.
    auto* board = new QWidget;
    board->setFixedSize(BoardSize);
    answer_ = new PracticeAnswer(*board);
    counter_ = placedOn<QLabel>(*board, CounterPlace);
    QFont counterFont = counter_->font();
    counterFont.setBold(true);
    counter_->setFont(counterFont);
    check_ = placedButton(*board, QStringLiteral("Prüfen"), CheckPlace);
    giveUp_ = placedButton(*board, QStringLiteral("Aufgeben"), GiveUpPlace);
    next_ = placedButton(*board, QStringLiteral("Weiter"), NextPlace);
    verdict_ = placedOn<QLabel>(*board, VerdictPlace);
    verdict_->setAccessibleName(QStringLiteral("Ergebnis"));
    verdict_->setAlignment(Qt::AlignCenter);
    verdict_->setWordWrap(true);
    verdict_->setAutoFillBackground(true);
    QFont verdictFont = verdict_->font();
    verdictFont.setBold(true);
    verdict_->setFont(verdictFont);
    nameField_ = answerField(*board, QStringLiteral("Name des Akkords"), gadget::NameField);
    notesField_ = answerField(*board, QStringLiteral("Töne des Akkords"), gadget::NotesField);
    keyboard_ = new PracticeKeyboard(services_.keyboardPicture, board);
    keyboard_->move(MainWindowPictureOrigin);
    hearAgain_ = placedButton(*board, QStringLiteral("Noch einmal hören"), HearAgainPlace);
    arpeggio_ = placedButton(*board, QStringLiteral("Als Arpeggio"), ArpeggioPlace);

    QWidget::setTabOrder(&answer_->lastControl(), check_);
    QWidget::setTabOrder(check_, giveUp_);
    QWidget::setTabOrder(giveUp_, next_);
    QWidget::setTabOrder(next_, hearAgain_);
    QWidget::setTabOrder(hearAgain_, arpeggio_);

    connect(answer_, &PracticeAnswer::changed, this, &PracticeWindow::enableAnswerButtons);
    connect(check_, &QPushButton::clicked, this, &PracticeWindow::checkAnswer);
    connect(giveUp_, &QPushButton::clicked, this, &PracticeWindow::giveUp);
    connect(next_, &QPushButton::clicked, this, &PracticeWindow::goOn);
    connect(hearAgain_, &QPushButton::clicked, this,
            [this] { play(sound::PlayStyle::ArpeggioThenChord); });
    connect(arpeggio_, &QPushButton::clicked, this,
            [this] { play(sound::PlayStyle::ArpeggioOnly); });

    // The board keeps its place at the top left, as the main window's controls do, when the
    // window grows.
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(board, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget* PracticeWindow::makeEndPage() {
    auto* page = new QWidget;
    score_ = new QLabel;
    QFont scoreFont = score_->font();
    scoreFont.setPointSizeF(QFontInfo(scoreFont).pointSizeF() * 2);
    scoreFont.setBold(true);
    score_->setFont(scoreFont);
    missed_ = new QListWidget;
    missed_->setAccessibleName(QStringLiteral("Verpasste Fragen"));
    missed_->setSelectionMode(QAbstractItemView::NoSelection);
    again_ = button(QStringLiteral("Noch einmal"));
    again_->setAccessibleDescription(QStringLiteral("Nur die verpassten Fragen noch einmal"));
    newRound_ = button(QStringLiteral("Neue Runde"));
    otherChoice_ = button(QStringLiteral("Andere Auswahl"));
    endHistory_ = historyList();

    auto* actions = new QHBoxLayout;
    actions->addWidget(again_);
    actions->addWidget(newRound_);
    actions->addWidget(otherChoice_);
    actions->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(score_);
    layout->addWidget(new QLabel(QStringLiteral("Verpasst:")));
    layout->addWidget(missed_, 1);
    layout->addLayout(actions);
    layout->addWidget(new QLabel(QStringLiteral("Bisherige Runden:")));
    layout->addWidget(endHistory_, 1);

    connect(again_, &QPushButton::clicked, this, [this] { startRound(round_.again()); });
    connect(newRound_, &QPushButton::clicked, this, &PracticeWindow::startNewRound);
    connect(otherChoice_, &QPushButton::clicked, this, [this] {
        refreshSound();
        pages_->setCurrentIndex(static_cast<int>(Page::Choice));
        choicePanel_->startButton().setFocus();
    });
    return page;
}

PracticeWindow::Page PracticeWindow::page() const {
    return static_cast<Page>(pages_->currentIndex());
}

sound::ChordPlayer* PracticeWindow::soundingPlayer() const {
    sound::ChordPlayer* player = services_.player ? services_.player() : nullptr;
    return player != nullptr && player->unavailableReason().empty() ? player : nullptr;
}

void PracticeWindow::refreshSound() {
    sound::ChordPlayer* player = services_.player ? services_.player() : nullptr;
    QString reason;
    if (player == nullptr) {
        reason = QStringLiteral("Hören und Beides brauchen Ton: in den Einstellungen einschalten.");
    } else if (const std::string why = player->unavailableReason(); !why.empty()) {
        reason = QStringLiteral("Kein Ton: ") + QString::fromStdString(why);
    }
    choicePanel_->showSoundUnavailable(reason);
    choicePanel_->showChoice(choice_);
}

void PracticeWindow::saveChoice() {
    if (services_.settings != nullptr) {
        services_.settings->setPracticeChoice(serializeChoice(choice_));
    }
}

std::uint64_t PracticeWindow::nextSeed() {
    // A given seed starts a reproducible series: the first round draws from it, each further
    // round from the next number.
    const std::uint64_t drawn = roundsDrawn_++;
    return seed_ ? *seed_ + drawn : QRandomGenerator::global()->generate64();
}

void PracticeWindow::startNewRound() {
    roundChoice_ = choicePanel_->choice();
    startRound(PracticeRound(drawQuestions(roundChoice_, nextSeed())));
}

void PracticeWindow::startRound(PracticeRound round) {
    round_ = std::move(round);
    if (round_.finished()) {
        showEnd();
        return;
    }
    pages_->setCurrentIndex(static_cast<int>(Page::Question));
    const bool hears = playsChord(roundChoice_.mode);
    hearAgain_->setVisible(hears);
    arpeggio_->setVisible(hears);
    showQuestion();
}

void PracticeWindow::showQuestion() {
    counter_->setText(
        QStringLiteral("Frage %1 von %2").arg(round_.currentIndex() + 1).arg(round_.size()));
    counter_->setAccessibleName(counter_->text());
    answer_->clear();
    answer_->setEnabled(true);
    verdict_->clear();
    verdict_->setAccessibleDescription({});
    verdict_->setPalette(palette());
    nameField_->clear();
    notesField_->clear();
    keyboard_->clearMarks();
    const std::optional<ChordResult> chord = currentChord(round_, *services_.keyTable);
    if (chord && showsChord(roundChoice_.mode)) {
        keyboard_->showMarks(*chord, *services_.keyTable);
    }
    enableAnswerButtons();
    answer_->firstControl().setFocus();
    if (playsChord(roundChoice_.mode)) {
        play(sound::PlayStyle::ArpeggioThenChord);
    }
}

void PracticeWindow::enableAnswerButtons() {
    const bool open = round_.currentOutcome() == QuestionOutcome::Open && !round_.finished();
    check_->setEnabled(open && answer_->complete());
    giveUp_->setEnabled(open);
    next_->setEnabled(!open);
}

void PracticeWindow::checkAnswer() {
    if (round_.finished() || round_.currentOutcome() != QuestionOutcome::Open) {
        return;
    }
    const std::optional<AnswerMistakes> mistakes = round_.answer(answer_->selection());
    if (!mistakes) {
        return;
    }
    settle(verdictText(*mistakes), mistakes->right() ? practiceboard::RightVerdictColour
                                                     : practiceboard::WrongVerdictColour);
}

void PracticeWindow::giveUp() {
    if (round_.finished() || round_.currentOutcome() != QuestionOutcome::Open) {
        return;
    }
    round_.giveUp();
    settle(GivenUpText, practiceboard::GivenUpVerdictColour);
}

void PracticeWindow::settle(const QString& verdict, Rgb colour) {
    verdict_->setText(verdict);
    verdict_->setAccessibleName(verdict);
    QPalette shown = verdict_->palette();
    shown.setColor(QPalette::Window, toColor(colour));
    shown.setColor(QPalette::WindowText, Qt::white);
    verdict_->setPalette(shown);
    if (const std::optional<ChordResult> chord = currentChord(round_, *services_.keyTable)) {
        nameField_->setText(shownText(chord->nameText));
        notesField_->setText(shownText(chord->notesText));
        keyboard_->showMarks(*chord, *services_.keyTable);
    }
    enableAnswerButtons();
    next_->setFocus(); // before the answer's controls are disabled, which would move it
    answer_->setEnabled(false);
}

void PracticeWindow::goOn() {
    round_.next();
    if (round_.finished()) {
        showEnd();
    } else {
        showQuestion();
    }
}

void PracticeWindow::showEnd() {
    if (services_.player && played_) {
        if (sound::ChordPlayer* player = services_.player()) {
            player->stop();
        }
    }
    const int total = static_cast<int>(round_.size());
    score_->setText(scoreText(round_.rightCount(), total));
    score_->setAccessibleName(score_->text());
    missed_->clear();
    for (const ChordSelection& question : round_.missed()) {
        if (const std::optional<ChordResult> chord = questionChord(question, *services_.keyTable)) {
            missed_->addItem(oneLine(chord->nameText));
        }
    }
    if (total > 0) {
        addScore(history_, {today_().toString(Qt::ISODate).toStdString(), roundChoice_,
                            round_.rightCount(), total});
        if (services_.settings != nullptr) {
            services_.settings->setPracticeHistory(serializeHistory(history_));
        }
    }
    showHistory();
    again_->setEnabled(!round_.missed().empty());
    pages_->setCurrentIndex(static_cast<int>(Page::End));
    (again_->isEnabled() ? again_ : newRound_)->setFocus();
}

void PracticeWindow::showHistory() {
    for (QListWidget* list : {choiceHistory_, endHistory_}) {
        list->clear();
        for (auto entry = history_.rbegin(); entry != history_.rend(); ++entry) {
            list->addItem(QString::fromStdString(entry->date) + QStringLiteral(": ") +
                          scoreText(entry->right, entry->total) + QStringLiteral(" – ") +
                          QString::fromStdString(choiceSummary(entry->choice)));
        }
    }
}

void PracticeWindow::play(sound::PlayStyle style) {
    const std::optional<ChordResult> chord = currentChord(round_, *services_.keyTable);
    sound::ChordPlayer* player = soundingPlayer();
    if (!chord || player == nullptr) {
        return;
    }
    const std::vector<int> notes = sound::midiNotesOf(*chord);
    player->play(notes, style);
    played_ = true;
}

bool PracticeWindow::waitsForAnAnswer() const {
    return isVisible() && page() == Page::Question && !round_.finished() &&
           round_.currentOutcome() == QuestionOutcome::Open;
}

bool PracticeWindow::answerWithPlayedChord(const ChordSelection& chord) {
    if (!waitsForAnAnswer() || !questionChord(chord, *services_.keyTable)) {
        return false;
    }
    answer_->showSelection(chord);
    checkAnswer();
    return true;
}

void PracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (page() == Page::Choice) {
        refreshSound();
    }
}

void PracticeWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (played_ && services_.player) {
        if (sound::ChordPlayer* player = services_.player()) {
            player->stop();
        }
    }
}

void PracticeWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Sound may have been switched on or off in the settings meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && page() == Page::Choice) {
        refreshSound();
    }
}

} // namespace klanglupe
