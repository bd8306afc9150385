// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicewindow.h"

#include "notation/chordpitches.h"
#include "practice/carddeck.h"
#include "practice/choicestorage.h"
#include "practice/historytext.h"
#include "practice/playhint.h"
#include "practice/practicechord.h"
#include "practice/verdicttext.h"
#include "sound/chordnotes.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/keyboardfocus.h"
#include "ui/dialogs/screenfit.h"
#include "ui/options/toolsettings.h"
#include "ui/practicewindow/practiceaccessibility.h"
#include "ui/practicewindow/practiceanswer.h"
#include "ui/practicewindow/practiceboard.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicekeyboard.h"
#include "ui/practicewindow/practicequestionpage.h"
#include "ui/practicewindow/practicestaves.h"
#include "ui/practicewindow/practicestatisticspage.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

namespace klanglupe {

namespace {

// Above and below the choice page's content, less than a layout's own margin.
constexpr int ChoiceMarginTop = 4;

// Where MIDI notes lie on the picture's two octaves: each pitch on its lowest key above the key
// below it, so that a hand's shape shows as it was played, as far as two octaves hold it.
std::vector<KeyIndex> keysOfNotes(std::span<const int> midiNotes) {
    // Sorted in a copy, because the loop compares each key only with the last one placed and so
    // needs the notes from low to high.
    std::vector<int> notes(midiNotes.begin(), midiNotes.end());
    std::sort(notes.begin(), notes.end());
    std::vector<KeyIndex> keys;
    for (const int note : notes) {
        // A negative note would leave a negative remainder and give no key of the picture.
        if (note < 0) {
            continue;
        }
        KeyIndex key = note % 12 + 1;
        // 64, 67 and 72 become 5, 8 and 13: the c starts as 1 and moves up an octave to lie above
        // 8. Wide gaps close up, so 60 and 76 become 1 and 5.
        while (!keys.empty() && key <= keys.back() && key + 12 <= KeyTableLastColumn) {
            key += 12;
        }
        // A note that finds no room above the last key is left out, which keeps the list strictly
        // rising.
        if (keys.empty() || key > keys.back()) {
            keys.push_back(key);
        }
    }
    return keys;
}

// The MIDI notes of keys of the picture, from the octave below the middle c.
std::vector<int> midiNotesOfKeys(const std::vector<KeyIndex>& keys) {
    std::vector<int> notes;
    for (const KeyIndex key : keys) {
        notes.push_back(sound::midiNoteOfKey(key));
    }
    return notes;
}

// The MIDI notes of a chord's keys as marked.
std::vector<int> midiNotesOf(const ChordSelection& chord) {
    return midiNotesOfKeys(practiceKeys(chord));
}

// The chord as the dictionary spells it, in close position from c' up; none for a selection
// that is no chord.
std::vector<StaffPitch> pitchesOf(const ChordSelection& chord) {
    const std::optional<DictionaryChord> spelled = practiceChord(chord);
    return spelled ? closePositionPitches(*spelled) : std::vector<StaffPitch>{};
}

// The learner's cards and rounds in the tool's settings; nothing kept without them.
PracticeStore storeOf(ToolSettings* settings) {
    if (settings == nullptr) {
        return {};
    }
    return {[settings](DeckKind deck) { return settings->practiceCards(deckName(deck)); },
            [settings] { return settings->practiceHistory(); },
            [settings](DeckKind deck, const PracticeStore::Change& change) {
                return settings->updatePracticeCards(change, deckName(deck));
            },
            [settings](const PracticeStore::Change& change) {
                return settings->updatePracticeHistory(change);
            },
            [settings] { return settings->practiceCards(); }};
}

} // namespace

PracticeWindow::PracticeWindow(PracticeServices services, std::optional<std::uint64_t> seed,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)),
      session_(storeOf(services_.settings), seed),
      now_([] { return QDateTime::currentDateTime(); }) {
    installPracticeAccessibility();
    setWindowTitle(QStringLiteral("Üben – KLANGLUPE"));
    setObjectName(QStringLiteral("practice"));
    if (services_.settings != nullptr) {
        choice_ = parseChoice(services_.settings->practiceChoice());
    }

    pages_ = new QStackedWidget;
    pages_->addWidget(makeChoicePage());
    pages_->addWidget(makeQuestionPage());
    pages_->addWidget(makeEndPage());
    pages_->addWidget(makeStatisticsPage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    // Escape closes the window, as it closes the tool's other windows; the round waits.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    redrawChoicePage();
    showHistory();
    keepTabOnCheckedOptions(*this);
    applyDesktopLook(*this);
    placeOnScreen();
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::placeOnScreen() {
    // The board's own size when the screen has room for it beside a panel, else as much as the
    // screen's free area holds; the board scales to whatever size the window is given.
    fitIntoFreeArea(*this, questionPage_->sizeHint().expandedTo(minimumSizeHint()));
}

void PracticeWindow::fitChoiceHistory() {
    // The kept rounds show two lines at least, at the font the list has now; where the page
    // needs more room than the window gives (the further kinds offered, a large font), it
    // scrolls, and the window keeps its size.
    choiceHistory_->setMinimumHeight(2 * choiceHistory_->fontMetrics().lineSpacing() +
                                     2 * choiceHistory_->frameWidth());
}

QWidget* PracticeWindow::makeChoicePage() {
    auto* page = new QWidget;
    choicePanel_ = new PracticeChoicePanel;
    choiceHistory_ = makeHistoryList();
    // The list takes the room the choice leaves, not a height of its own: the page scrolls only
    // where its least height does not fit.
    choiceHistory_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    choiceStatistics_ = new QPushButton(QStringLiteral("Statistik"));
    choiceStatistics_->setAccessibleName(choiceStatistics_->text());
    auto* layout = new QVBoxLayout;
    layout->addWidget(choicePanel_);
    layout->addWidget(new QLabel(QStringLiteral("Bisherige Runden:")));
    layout->addWidget(choiceHistory_, 1);
    layout->addWidget(choiceStatistics_, 0, Qt::AlignLeft);
    // The scroll bar at the window's edge, the margins inside: with the further kinds the page
    // still fits the board's height at the desktop's font.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scrolling(layout));
    const QStyle& style = *page->style();
    layout->setContentsMargins(style.pixelMetric(QStyle::PM_LayoutLeftMargin), ChoiceMarginTop,
                               style.pixelMetric(QStyle::PM_LayoutRightMargin), ChoiceMarginTop);
    connect(choiceStatistics_, &QPushButton::clicked, this, &PracticeWindow::showStatistics);

    connect(choicePanel_, &PracticeChoicePanel::choiceChanged, this, [this] {
        fitChoiceHistory();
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
    questionPage_ = new PracticeQuestionPage(services_.keyboardPicture, *services_.keyTable);
    PracticeQuestionPage& page = *questionPage_;
    connect(&page.answer(), &PracticeAnswer::changed, this, [this] {
        // Read from the staff, the answer is what the learner gave last: named, or played.
        if (session_.roundChoice().mode == PracticeMode::Read) {
            heldNotes_.clear();
            keyboard().clearPlayedKeys();
        }
        enableAnswerButtons();
    });
    connect(&page.keyboard(), &PracticeKeyboard::playedKeysChanged, this, [this] {
        heldNotes_.clear(); // a click on the picture: the picture's keys are the answer
        if (session_.roundChoice().mode == PracticeMode::Read) {
            answer().clear();
        }
        enableAnswerButtons();
    });
    connect(&page.checkButton(), &QPushButton::clicked, this, [this] {
        if (answeredByPlayedKeys()) {
            judgePlayed();
        } else {
            checkAnswer();
        }
    });
    connect(&page.giveUpButton(), &QPushButton::clicked, this, &PracticeWindow::giveUp);
    connect(&page.nextButton(), &QPushButton::clicked, this, &PracticeWindow::goOn);
    connect(&page.hearAgainButton(), &QPushButton::clicked, this, &PracticeWindow::playAgain);
    connect(&page.arpeggioButton(), &QPushButton::clicked, this, [this] {
        if (const auto question = session_.question()) {
            play(*question, sound::PlayStyle::ArpeggioOnly);
        }
    });
    return questionPage_;
}

QWidget* PracticeWindow::makeEndPage() {
    reviewKeyboard_ = new PracticeKeyboard(services_.keyboardPicture, *services_.keyTable);
    endPage_ = new PracticeEndPage(*reviewKeyboard_);
    connect(endPage_, &PracticeEndPage::missedOpened, this, &PracticeWindow::openMissed);
    connect(&endPage_->againButton(), &QPushButton::clicked, this, [this] {
        session_.retake();
        showRound();
    });
    connect(&endPage_->newRoundButton(), &QPushButton::clicked, this,
            &PracticeWindow::startNewRound);
    connect(&endPage_->statisticsButton(), &QPushButton::clicked, this,
            &PracticeWindow::showStatistics);
    connect(&endPage_->otherChoiceButton(), &QPushButton::clicked, this, [this] {
        redrawChoicePage();
        pages_->setCurrentIndex(static_cast<int>(Page::Choice));
        choicePanel_->startButton().setFocus();
    });
    pressFocusedButtonOnReturn(*endPage_);
    return endPage_;
}

QWidget* PracticeWindow::makeStatisticsPage() {
    statisticsPage_ = new PracticeStatisticsPage;
    connect(&statisticsPage_->backButton(), &QPushButton::clicked, this, [this] {
        pages_->setCurrentIndex(static_cast<int>(statisticsFrom_));
        (statisticsFrom_ == Page::End ? &endPage_->statisticsButton() : choiceStatistics_)
            ->setFocus();
    });
    pressFocusedButtonOnReturn(*statisticsPage_);
    return statisticsPage_;
}

void PracticeWindow::showStatistics() {
    statisticsFrom_ = page();
    statisticsPage_->showFigures(session_.storedDeck(choice_.mode), session_.history());
    pages_->setCurrentIndex(static_cast<int>(Page::Statistics));
    statisticsPage_->backButton().setFocus();
}

PracticeWindow::Page PracticeWindow::page() const {
    return static_cast<Page>(pages_->currentIndex());
}

// Gives the player only when it can sound now, else nullptr. It is asked for anew on each call and
// not kept, because sound can be switched on or off while the window is open.
sound::ChordPlayer* PracticeWindow::soundingPlayer() const {
    sound::ChordPlayer* player = services_.player ? services_.player() : nullptr;
    return player != nullptr && player->unavailableReason().empty() ? player : nullptr;
}

void PracticeWindow::stopSound() {
    // Only what this window played is stopped: the main window's answer may be sounding.
    if (!played_ || !services_.player) {
        return;
    }
    if (sound::ChordPlayer* player = services_.player()) {
        player->stop();
    }
    // Cleared even when there is no player any more, so that a later stop does not silence what
    // someone else started.
    played_ = false;
}

// No player means sound is switched off; a player with a reason means it is on but does not work.
// When sound works the reason stays empty, which is passed on as well and so replaces an earlier
// notice.
void PracticeWindow::redrawChoicePage() {
    sound::ChordPlayer* player = services_.player ? services_.player() : nullptr;
    QString reason;
    if (player == nullptr) {
        reason = QStringLiteral("Hören und Beides brauchen Ton: in den Einstellungen einschalten.");
    } else if (const std::string why = player->unavailableReason(); !why.empty()) {
        reason = QStringLiteral("Kein Ton: ") + QString::fromStdString(why);
    }
    choicePanel_->showSoundUnavailable(reason);
    choicePanel_->showChoice(choice_);
    fitChoiceHistory();
}

void PracticeWindow::soundChanged() {
    if (page() == Page::Choice) {
        redrawChoicePage();
    }
}

void PracticeWindow::saveChoice() {
    if (services_.settings != nullptr) {
        services_.settings->setPracticeChoice(serializeChoice(choice_));
    }
}

void PracticeWindow::startNewRound() {
    session_.startRound(choicePanel_->choice());
    showRound();
}

void PracticeWindow::showRound() {
    stopSound();
    if (session_.finished()) {
        showEnd();
        return;
    }
    pages_->setCurrentIndex(static_cast<int>(Page::Question));
    const PracticeMode mode = session_.roundChoice().mode;
    questionPage_->setHearing(playsChord(mode));
    questionPage_->setAnswering(answeredOnKeys(mode) ? PracticeQuestionPage::Answering::ByKeys
                                                     : PracticeQuestionPage::Answering::ByName);
    showQuestion();
}

void PracticeWindow::showQuestion() {
    PracticeQuestionPage& page = *questionPage_;
    const PracticeRound& round = session_.round();
    page.showCounter(static_cast<int>(round.currentIndex()) + 1, static_cast<int>(round.size()));
    answer().clear();
    answer().setEnabled(true);
    heldNotes_.clear();
    page.clearVerdict();
    page.clearChordTexts();
    page.staves().clear();
    keyboard().clearMarks();
    const std::optional<ChordSelection> question = session_.question();
    const PracticeChoice& choice = session_.roundChoice();
    const PracticeMode mode = choice.mode;
    if (question && showsChord(mode)) {
        // One colour for every key: the roles would give the root and the inversion away.
        keyboard().showMarks(practiceTones(*question), PracticeKeyboard::Colouring::Neutral);
    }
    keyboard().setPlayable(takesPlayedKeys(mode));
    if (page.answering() == PracticeQuestionPage::Answering::ByKeys) {
        showPlayHint();
        if (question && asksOnStaff(choice)) {
            page.showPlayQuestionOnStaff(pitchesOf(*question));
        } else {
            page.showPlayQuestion(question ? QString::fromStdString(practiceChordName(*question))
                                           : QString());
        }
    } else if (question && asksOnStaff(choice)) {
        page.staves().showQuestion(pitchesOf(*question)); // the staff alone, nothing marked
    }
    page.refreshStrip();
    enableAnswerButtons();
    if (page.answering() == PracticeQuestionPage::Answering::ByKeys) {
        keyboard().setFocus();
    } else {
        answer().firstControl().setFocus();
    }
    if (question && playsChord(mode)) {
        playQuestion(*question);
    }
}

bool PracticeWindow::waitsForAnAnswer() const {
    return isVisible() && page() == Page::Question && session_.questionOpen();
}

bool PracticeWindow::answeredByPlayedKeys() const {
    return questionPage_->answering() == PracticeQuestionPage::Answering::ByKeys ||
           (takesPlayedKeys(session_.roundChoice().mode) && !keyboard().playedKeys().empty());
}

void PracticeWindow::enableAnswerButtons() {
    const bool open = session_.questionOpen();
    const bool ready =
        answeredByPlayedKeys() ? !keyboard().playedKeys().empty() : answer().complete();
    questionPage_->checkButton().setEnabled(open && ready);
    questionPage_->giveUpButton().setEnabled(open);
    questionPage_->nextButton().setEnabled(!open);
}

void PracticeWindow::checkAnswer() {
    const ChordSelection given = answer().selection();
    const std::optional<ChordSelection> question = session_.question();
    const std::optional<AnswerMistakes> mistakes = session_.answer(given);
    if (!mistakes || !question) {
        return;
    }
    if (mistakes->right()) {
        settle(QString::fromStdString(verdictText(*mistakes)), practiceboard::RightVerdictColour,
               {}, pitchesOf(given));
        return;
    }
    settle(QString::fromStdString(verdictText(*mistakes) + "\n" +
                                  answerBesideQuestion(given, *question)),
           practiceboard::WrongVerdictColour, practiceKeys(given), pitchesOf(given));
}

void PracticeWindow::judgeClickedKeys() {
    const std::vector<KeyIndex> keys = keyboard().playedKeys();
    showPlayed(session_.playKeys(keys), PlayedOn::Picture, keys, midiNotesOfKeys(keys));
}

void PracticeWindow::judgePlayed() {
    if (heldNotes_.empty()) {
        judgeClickedKeys();
        return;
    }
    const std::vector<int> notes = std::exchange(heldNotes_, {});
    judgePlayedNotes(notes);
}

void PracticeWindow::showHeldNotes(std::span<const int> midiNotes) {
    if (!waitsForAnAnswer() || !takesPlayedKeys(session_.roundChoice().mode)) {
        return;
    }
    if (midiNotes.empty()) {
        return; // the lifted hand's keys stay shown, to be judged or played anew
    }
    heldNotes_.assign(midiNotes.begin(), midiNotes.end());
    keyboard().showPlayedKeys(keysOfNotes(heldNotes_));
    if (questionPage_->answering() == PracticeQuestionPage::Answering::ByName) {
        // Read from the staff and played: the hand is the answer, judged by Return on the keys.
        answer().clear();
        keyboard().setFocus();
    }
    enableAnswerButtons();
}

void PracticeWindow::checkPlayedAnswer() {
    // Keys played answer a chord to play, and a chord read from the staff once played.
    if (waitsForAnAnswer() && answeredByPlayedKeys() && questionPage_->checkButton().isEnabled()) {
        questionPage_->checkButton().click();
    }
}

void PracticeWindow::judgePlayedNotes(std::span<const int> midiNotes) {
    showPlayed(session_.playNotes(midiNotes), PlayedOn::MidiKeyboard, keysOfNotes(midiNotes),
               midiNotes);
}

void PracticeWindow::showPlayed(const std::optional<PlayedMistakes>& mistakes, PlayedOn playedOn,
                                const std::vector<KeyIndex>& playedKeys,
                                std::span<const int> playedNotes) {
    const std::optional<ChordSelection> question = session_.question();
    if (!mistakes || !question) {
        return;
    }
    settle(QString::fromStdString(playedVerdictText(*mistakes, *question, playedOn)),
           mistakes->right() ? practiceboard::RightVerdictColour
                             : practiceboard::WrongVerdictColour,
           playedKeys, spelledMidiNotes(playedNotes));
}

void PracticeWindow::showPlayHint() {
    const ToolSettings* settings = services_.settings;
    const bool pedal = settings != nullptr && settings->value(SettingId::PedalChecks) != 0;
    std::optional<int> heldStillMs;
    if (settings != nullptr && settings->value(SettingId::JudgeHeldStill) != 0) {
        heldStillMs = settings->value(SettingId::HeldStillMs);
    }
    questionPage_->showPlayHint(QString::fromStdString(playHintText(pedal, heldStillMs)));
}

void PracticeWindow::giveUp() {
    if (!session_.questionOpen()) {
        return;
    }
    session_.giveUp();
    settle(QString::fromUtf8(GivenUpText.data(), static_cast<qsizetype>(GivenUpText.size())),
           practiceboard::GivenUpVerdictColour, {}, {});
}

void PracticeWindow::settle(const QString& verdict, Rgb colour,
                            const std::vector<KeyIndex>& answerKeys,
                            std::vector<StaffPitch> answered) {
    PracticeQuestionPage& page = *questionPage_;
    page.showVerdict(verdict, colour);
    keyboard().setPlayable(false);
    if (const std::optional<ChordSelection> question = session_.question()) {
        page.showChordTexts(practiceFieldTexts(*question));
        keyboard().showMarks(practiceTones(*question), PracticeKeyboard::Colouring::Roles);
        keyboard().addRings(answerKeys);
        page.staves().showVerdict(pitchesOf(*question), std::move(answered));
        page.refreshStrip();
    }
    enableAnswerButtons();
    page.nextButton().setFocus(); // before the answer's controls are disabled, which would move it
    answer().setEnabled(false);
}

void PracticeWindow::goOn() {
    const QDateTime now = now_();
    session_.goOn(storedWhen(now.date().year(), now.date().month(), now.date().day(),
                             now.time().hour(), now.time().minute()));
    if (session_.finished()) {
        showEnd();
    } else {
        showQuestion();
    }
}

void PracticeWindow::showEnd() {
    stopSound();
    const PracticeRound& round = session_.round();
    QLabel& score = endPage_->scoreLabel();
    score.setText(
        QString::fromStdString(scoreText(round.rightCount(), static_cast<int>(round.size()))));
    score.setAccessibleName(score.text());
    // The list is filled once the focus is on the page's button: a list that took the focus on
    // its way there would open its first line, and play it.
    endPage_->showMissed({}, {});
    reviewKeyboard_->clearMarks();
    showHistory();
    // Said where the learner looks once the round is over, as long as it holds.
    endPage_->showStoreProblem(
        services_.settings != nullptr ? services_.settings->practiceStoreProblem() : QString());
    QPushButton& again = endPage_->againButton();
    again.setEnabled(!round.missed().empty());
    pages_->setCurrentIndex(static_cast<int>(Page::End));
    (again.isEnabled() ? &again : &endPage_->newRoundButton())->setFocus();
    QStringList texts;
    for (const ChordSelection& question : round.missed()) {
        texts << QString::fromStdString(chordInWords(question));
    }
    endPage_->showMissed(round.missed(), texts);
}

void PracticeWindow::openMissed(const ChordSelection& question) {
    reviewKeyboard_->showMarks(practiceTones(question), PracticeKeyboard::Colouring::Roles);
    endPage_->showOpened(
        QString::fromStdString(chordInWords(question) + ": " + practiceNoteList(question)));
    play(question, sound::PlayStyle::ArpeggioThenChord);
}

void PracticeWindow::showHistory() {
    const std::vector<ScoreEntry>& history = session_.history();
    for (QListWidget* list : {choiceHistory_, &endPage_->historyList()}) {
        list->clear();
        for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
            list->addItem(QString::fromStdString(historyEntryText(*entry)));
        }
    }
}

void PracticeWindow::playQuestion(const ChordSelection& question) {
    const PracticeChoice& chosen = session_.roundChoice();
    std::vector<int> notes = midiNotesOf(question);
    if (notes.empty() || chosen.reference == HearingReference::None) {
        playNotes(notes, chosen.chordTogether ? sound::PlayStyle::ChordOnly
                                              : sound::PlayStyle::ArpeggioThenChord);
        return;
    }
    constexpr int MiddleC = 60; // c'
    int reference = MiddleC;
    if (chosen.reference == HearingReference::Root) {
        for (const PracticeTone& tone : practiceTones(question)) {
            if (tone.role == ToneRole::Root) {
                reference = sound::midiNoteOfKey(tone.key);
            }
        }
    }
    notes.insert(notes.begin(), reference);
    playNotes(notes, chosen.chordTogether ? sound::PlayStyle::ReferenceThenChord
                                          : sound::PlayStyle::ReferenceThenArpeggioThenChord);
}

void PracticeWindow::play(const ChordSelection& chord, sound::PlayStyle style) {
    playNotes(midiNotesOf(chord), style);
}

void PracticeWindow::playNotes(const std::vector<int>& notes, sound::PlayStyle style) {
    sound::ChordPlayer* player = soundingPlayer();
    if (notes.empty() || player == nullptr) {
        return;
    }
    player->play(notes, style);
    played_ = true;
}

bool PracticeWindow::answerWithPlayedChord(const ChordSelection& chord) {
    const std::vector<int> played = midiNotesOf(chord);
    if (!waitsForAnAnswer() || played.empty()) {
        return false;
    }
    if (takesPlayedKeys(session_.roundChoice().mode)) {
        // A chord to play, or one read from the staff, answered by a hand that formed one: its
        // tones and its bass are what the judge weighs, so the chord's keys as the main window
        // marks them stand for the hand.
        judgePlayedNotes(played);
        return true;
    }
    answer().showSelection(chord);
    checkAnswer();
    return true;
}

void PracticeWindow::playAgain() {
    const std::optional<ChordSelection> question = session_.question();
    if (page() == Page::Question && question && playsChord(session_.roundChoice().mode)) {
        playQuestion(*question);
    }
}

// Only the choice page is redrawn, as the state of the sound may have changed while the window was
// hidden. A round that waits is left as it was.
void PracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (page() == Page::Choice) {
        redrawChoicePage();
    }
}

// A chord still sounding would otherwise go on after the window is gone from view.
void PracticeWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopSound();
}

void PracticeWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Sound may have been switched on or off in the settings meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && page() == Page::Choice) {
        redrawChoicePage();
    }
    // The judging may have been chosen otherwise in the settings meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && page() == Page::Question &&
        questionPage_->answering() == PracticeQuestionPage::Answering::ByKeys) {
        showPlayHint();
    }
}

PracticeAnswer& PracticeWindow::answer() const {
    return questionPage_->answer();
}

PracticeKeyboard& PracticeWindow::keyboard() const {
    return questionPage_->keyboard();
}

} // namespace klanglupe
