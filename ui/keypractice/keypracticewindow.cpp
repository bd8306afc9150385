// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keypractice/keypracticewindow.h"

#include "keyboard/tonecolours.h"
#include "ui/dialogs/boldlabel.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/keyboardfocus.h"
#include "ui/dialogs/screenfit.h"
#include "ui/dictionary/replaybutton.h"
#include "ui/keypractice/playablekeyboard.h"
#include "ui/options/toolsettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace klanglupe {

namespace {

constexpr NoteLanguage German = NoteLanguage::German;
constexpr std::array Lagen{Lage::Terz, Lage::Quint, Lage::Oktav};
// A chord to name sounds and shows from the small octave's c up; the tonic before it.
constexpr int ChordRootMidiNote = 48;
constexpr int TonicBeforeChordMs = 1400;
constexpr int DefaultRoundLength = 6;
const QColor RightColour(0, 128, 0);
const QColor WrongColour(200, 0, 0);

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void colourText(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

QString functionOf(const KeyChord& chord) {
    return chord.function.empty() ? QStringLiteral("\u2013") : text(chord.function);
}

QString listed(std::span<const SpelledNote> notes) {
    QStringList names;
    for (const SpelledNote note : notes) {
        names << text(noteName(note, German));
    }
    return names.join(QStringLiteral(", "));
}

// The chord in close position from its root in the small octave.
std::vector<int> closePosition(const KeyChord& chord) {
    return closePositionNotes(chord, ChordRootMidiNote);
}

// The colours of the chord's keys as the bass and right hand play them: by each tone's role.
std::vector<Rgb> roleColours(const CadenceChord& chord) {
    constexpr std::array Roles{ToneRole::Root, ToneRole::Third, ToneRole::Fifth, ToneRole::Seventh};
    const std::span<const SpelledNote> tones = chord.chord.notes();
    std::vector<Rgb> colours{colourOfRole(ToneRole::Root)};
    for (const StaffPitch& pitch : chord.rightHand) {
        const auto at = std::find(tones.begin(), tones.end(), pitch.note);
        const auto index =
            static_cast<std::size_t>(std::min<std::ptrdiff_t>(at - tones.begin(), 3));
        colours.push_back(colourOfRole(Roles[index]));
    }
    return colours;
}

QString stepName(const CadenceChord& chord) {
    return functionOf(chord.chord) + QLatin1Char(' ') + text(keyChordSymbol(chord.chord, German));
}

QString cadenceTask(const KeyCard& card, Lage lage) {
    return text(keyName(card.key, German)) + QStringLiteral(", ") + text(lageName(lage)) +
           QStringLiteral(": ") + text(cadenceFunctions(card.key, card.number));
}

QPushButton* button(const QString& label, const QString& name) {
    auto* made = new QPushButton(label);
    made->setAccessibleName(name);
    return made;
}

QString countText(std::int64_t right, std::int64_t asked) {
    return asked == 0 ? QStringLiteral("\u2013")
                      : QStringLiteral("%1 von %2 richtig").arg(right).arg(asked);
}

} // namespace

KeyPracticeWindow::KeyPracticeWindow(KeyPracticeServices services,
                                     std::optional<std::uint64_t> seed, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)),
      seed_(seed.value_or(QRandomGenerator::global()->generate64())) {
    setWindowTitle(QStringLiteral("Tonarten üben – KLANGLUPE"));
    setObjectName(QStringLiteral("keypractice"));

    pages_ = new QStackedWidget;
    choicePage_ = makeChoicePage();
    cadencePage_ = makeCadencePage();
    degreePage_ = makeDegreePage();
    endPage_ = makeEndPage();
    statisticsPage_ = makeStatisticsPage();
    for (QWidget* page : {choicePage_, cadencePage_, degreePage_, endPage_, statisticsPage_}) {
        pages_->addWidget(page);
    }
    auto* close = button(QStringLiteral("S&chließen"), QStringLiteral("Schließen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* content = new QVBoxLayout;
    content->addWidget(pages_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scrolling(content), 1);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    const auto deckOf = [this](std::string_view name) {
        return parseKeyDeck(services_.settings ? services_.settings->keyPracticeText(name) : "");
    };
    cadenceSchedule_.emplace(deckOf(CadenceDeckName), std::vector<std::string>{}, seed_);
    degreeSchedule_.emplace(deckOf(DegreeDeckName), std::vector<std::string>{}, seed_);

    keepTabOnCheckedOptions(*this);
    applyDesktopLook(*this);
    fitIntoFreeArea(*this, QSize(900, 600));
}

KeyPracticeWindow::~KeyPracticeWindow() = default;

QWidget* KeyPracticeWindow::makeChoicePage() {
    auto* page = new QWidget;
    auto* wayBox = new QGroupBox(QStringLiteral("Übung"));
    auto* wayGroup = new QButtonGroup(page);
    ways_[0] = new QRadioButton(QStringLiteral("&Kadenz spielen"));
    ways_[1] = new QRadioButton(QStringLiteral("Stufen &erkennen"));
    ways_[0]->setAccessibleName(QStringLiteral("Kadenz spielen"));
    ways_[1]->setAccessibleName(QStringLiteral("Stufen erkennen"));
    ways_[0]->setChecked(true);
    auto* wayRow = new QHBoxLayout(wayBox);
    for (std::size_t i = 0; i < ways_.size(); ++i) {
        wayGroup->addButton(ways_[i], static_cast<int>(i));
        wayRow->addWidget(ways_[i]);
    }
    wayRow->addStretch(1);

    keys_ = new QComboBox;
    keys_->addItems({QStringLiteral("alle Tonarten"), QStringLiteral("Dur-Tonarten"),
                     QStringLiteral("Moll-Tonarten")});
    keys_->setAccessibleName(QStringLiteral("Tonarten"));
    length_ = new QSpinBox;
    length_->setRange(1, 30);
    length_->setValue(DefaultRoundLength);
    length_->setAccessibleName(QStringLiteral("Fragen je Runde"));
    auto* common = new QFormLayout;
    common->addRow(QStringLiteral("&Tonarten:"), keys_);
    common->addRow(QStringLiteral("&Fragen je Runde:"), length_);

    auto* cadenceBox = new QGroupBox(QStringLiteral("Kadenz spielen"));
    cadences_ = new QComboBox;
    cadences_->addItem(QStringLiteral("alle Kadenzen"));
    for (const std::string_view steps : TaughtCadences) {
        const Key c{{0, 0}, Mode::Major};
        QString numerals = text(steps);
        numerals.replace(QLatin1Char(' '), QStringLiteral("\u2013"));
        cadences_->addItem(numerals + QStringLiteral("  (in Dur ") +
                           text(cadenceFunctions(c, cadences_->count() - 1)) + QLatin1Char(')'));
    }
    cadences_->setAccessibleName(QStringLiteral("Kadenz"));
    lagen_ = new QComboBox;
    lagen_->addItems({QStringLiteral("wechselnd"), QStringLiteral("Terzlage"),
                      QStringLiteral("Quintlage"), QStringLiteral("Oktavlage")});
    lagen_->setAccessibleName(QStringLiteral("Lage"));
    auto* cadenceForm = new QFormLayout(cadenceBox);
    cadenceForm->addRow(QStringLiteral("Ka&denz:"), cadences_);
    cadenceForm->addRow(QStringLiteral("&Lage:"), lagen_);

    auto* degreeBox = new QGroupBox(QStringLiteral("Stufen erkennen"));
    ask_ = new QComboBox;
    ask_->addItems(
        {QStringLiteral("die Stufe (I–VII)"), QStringLiteral("die Funktion (T, S, D …)")});
    ask_->setAccessibleName(QStringLiteral("Gefragt ist"));
    show_ = new QComboBox;
    show_->addItems({QStringLiteral("gezeigt (Name und Tasten)"),
                     QStringLiteral("gespielt (erst die Tonika, dann der Akkord)")});
    show_->setAccessibleName(QStringLiteral("Der Akkord wird"));
    auto* degreeForm = new QFormLayout(degreeBox);
    degreeForm->addRow(QStringLiteral("&Gefragt ist:"), ask_);
    degreeForm->addRow(QStringLiteral("De&r Akkord wird:"), show_);
    soundNote_ = new QLabel(QStringLiteral("Zum Hören den Ton einschalten (F6)."));
    soundNote_->setWordWrap(true);
    degreeForm->addRow(soundNote_);

    start_ = button(QStringLiteral("&Start"), QStringLiteral("Start"));
    auto* statistics = button(QStringLiteral("Stat&istik"), QStringLiteral("Statistik"));
    auto* row = new QHBoxLayout;
    row->addWidget(start_);
    row->addWidget(statistics);
    row->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wayBox);
    layout->addLayout(common);
    layout->addWidget(cadenceBox);
    layout->addWidget(degreeBox);
    layout->addLayout(row);
    layout->addStretch(1);

    connect(wayGroup, &QButtonGroup::idClicked, this, [this] { refreshChoice(); });
    connect(start_, &QPushButton::clicked, this, &KeyPracticeWindow::start);
    connect(statistics, &QPushButton::clicked, this, [this] {
        statisticsBack_ = choicePage_;
        showStatistics();
    });
    // Return presses "Start", the page's default, from any of its choices; a focused
    // "Statistik" takes it itself.
    onReturn(*page,
             [this, statistics] { (statistics->hasFocus() ? statistics : start_)->click(); });
    return page;
}

QWidget* KeyPracticeWindow::makeCadencePage() {
    auto* page = new QWidget;
    task_ = makeBoldLabel(1.4);
    counter_ = new QLabel;
    auto* hint = new QLabel(QStringLiteral(
        "Links den Grundton, rechts den Akkord in enger Lage; gemeinsame Töne bleiben liegen. "
        "Ein Akkord wird geprüft, sobald alle Tasten (und das Pedal) oben sind, oder mit "
        "Return."));
    hint->setWordWrap(true);
    auto* grid = new QGridLayout;
    for (int step = 0; step < CadenceSteps; ++step) {
        stepNames_[static_cast<std::size_t>(step)] = new QLabel;
        steps_[static_cast<std::size_t>(step)] = new QLabel;
        steps_[static_cast<std::size_t>(step)]->setWordWrap(true);
        grid->addWidget(stepNames_[static_cast<std::size_t>(step)], step, 0);
        grid->addWidget(steps_[static_cast<std::size_t>(step)], step, 1);
    }
    grid->setColumnStretch(1, 1);
    verdict_ = makeBoldLabel(1.1);
    verdict_->setWordWrap(true);
    keyboard_ = new PlayableKeyboard(KeyboardOctaves, KeyboardLowestMidiNote);
    keyboard_->setPlayable(true);
    keyboard_->setAccessibleName(QStringLiteral("Klaviatur zum Spielen"));
    check_ = button(QStringLiteral("&Prüfen (Return)"), QStringLiteral("Prüfen"));
    auto* clear = button(QStringLiteral("&Löschen"), QStringLiteral("Löschen"));
    cadenceNext_ = button(QStringLiteral("&Weiter"), QStringLiteral("Weiter"));
    auto* row = new QHBoxLayout;
    row->addWidget(check_);
    row->addWidget(clear);
    row->addStretch(1);
    row->addWidget(cadenceNext_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(counter_);
    layout->addWidget(task_);
    layout->addWidget(hint);
    layout->addLayout(grid);
    layout->addWidget(verdict_);
    layout->addWidget(keyboard_);
    layout->addLayout(row);
    layout->addStretch(1);

    connect(check_, &QPushButton::clicked, this, &KeyPracticeWindow::judgeNow);
    connect(clear, &QPushButton::clicked, this, [this] {
        hand_.clear();
        keyboard_->showPlayed({});
    });
    connect(cadenceNext_, &QPushButton::clicked, this, &KeyPracticeWindow::goOn);
    onReturn(*page, [this] {
        if (settled_) {
            goOn();
        } else {
            judgeNow();
        }
    });
    return page;
}

QWidget* KeyPracticeWindow::makeDegreePage() {
    auto* page = new QWidget;
    degreeCounter_ = new QLabel;
    degreeTask_ = makeBoldLabel(1.4);
    degreeTask_->setWordWrap(true);
    degreeKeyboard_ = new PlayableKeyboard(KeyboardOctaves, KeyboardLowestMidiNote);
    auto* answers = new QGroupBox(QStringLiteral("Deine Antwort"));
    auto* row = new QHBoxLayout(answers);
    for (int position = 0; position < DegreeCount; ++position) {
        auto* answer = new QPushButton;
        answer->setMinimumHeight(answer->fontMetrics().height() * 2);
        connect(answer, &QPushButton::clicked, this, [this, position] {
            answerDegree(buttonDegrees_[static_cast<std::size_t>(position)]);
        });
        degreeButtons_[static_cast<std::size_t>(position)] = answer;
        row->addWidget(answer);
    }
    degreeVerdict_ = makeBoldLabel(1.1);
    degreeVerdict_->setWordWrap(true);
    auto* again =
        button(QStringLiteral("Noch einmal &hören (F5)"), QStringLiteral("Noch einmal hören"));
    degreeAgain_ = again;
    degreeNext_ = button(QStringLiteral("&Weiter"), QStringLiteral("Weiter"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(again);
    buttons->addStretch(1);
    buttons->addWidget(degreeNext_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(degreeCounter_);
    layout->addWidget(degreeTask_);
    layout->addWidget(degreeKeyboard_);
    layout->addWidget(answers);
    layout->addWidget(degreeVerdict_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(again, &QPushButton::clicked, this, &KeyPracticeWindow::playAgain);
    connect(degreeNext_, &QPushButton::clicked, this, &KeyPracticeWindow::goOn);
    // Once answered, Return goes on, as on the cadence's page.
    onReturn(*page, [this] {
        if (settled_) {
            goOn();
        }
    });
    return page;
}

QWidget* KeyPracticeWindow::makeEndPage() {
    auto* page = new QWidget;
    score_ = makeBoldLabel(1.4);
    missed_ = new QListWidget;
    missed_->setAccessibleName(QStringLiteral("Verpasste Fragen"));
    storeProblem_ = new QLabel;
    storeProblem_->setWordWrap(true);
    storeProblem_->hide();
    auto* again = button(QStringLiteral("&Neue Runde"), QStringLiteral("Neue Runde"));
    auto* other = button(QStringLiteral("&Andere Auswahl"), QStringLiteral("Andere Auswahl"));
    auto* statistics = button(QStringLiteral("Stat&istik"), QStringLiteral("Statistik"));
    auto* row = new QHBoxLayout;
    row->addWidget(again);
    row->addWidget(other);
    row->addWidget(statistics);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(score_);
    layout->addWidget(new QLabel(QStringLiteral("Verpasst:")));
    layout->addWidget(missed_, 1);
    layout->addWidget(storeProblem_);
    layout->addLayout(row);
    connect(again, &QPushButton::clicked, this, &KeyPracticeWindow::start);
    connect(other, &QPushButton::clicked, this, [this] {
        pages_->setCurrentWidget(choicePage_);
        start_->setFocus(Qt::OtherFocusReason);
    });
    connect(statistics, &QPushButton::clicked, this, [this] {
        statisticsBack_ = endPage_;
        showStatistics();
    });
    pressFocusedButtonOnReturn(*page);
    return page;
}

QWidget* KeyPracticeWindow::makeStatisticsPage() {
    auto* page = new QWidget;
    auto* title = makeBoldLabel(1.4);
    title->setText(QStringLiteral("Statistik je Tonart"));
    statistics_ = new QTableWidget(0, 3);
    statistics_->setHorizontalHeaderLabels({QStringLiteral("Tonart"),
                                            QStringLiteral("Kadenz spielen"),
                                            QStringLiteral("Stufen erkennen")});
    statistics_->setAccessibleName(QStringLiteral("Statistik je Tonart"));
    statistics_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to "Zurück"; the arrows move within the table.
    statistics_->setTabKeyNavigation(false);
    statistics_->verticalHeader()->hide();
    statistics_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* back = button(QStringLiteral("&Zurück"), QStringLiteral("Zurück"));
    auto* row = new QHBoxLayout;
    row->addWidget(back);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(statistics_, 1);
    layout->addLayout(row);
    connect(back, &QPushButton::clicked, this, [this] {
        pages_->setCurrentWidget(statisticsBack_ != nullptr ? statisticsBack_ : choicePage_);
    });
    pressFocusedButtonOnReturn(*page);
    return page;
}

QRadioButton& KeyPracticeWindow::wayButton(Way way) const {
    return *ways_[way == Way::Cadence ? 0 : 1];
}

QLabel& KeyPracticeWindow::stepLabel(int step) const {
    return *steps_[static_cast<std::size_t>(std::clamp(step, 0, CadenceSteps - 1))];
}

QPushButton& KeyPracticeWindow::degreeButton(int position) const {
    return *degreeButtons_[static_cast<std::size_t>(std::clamp(position, 0, DegreeCount - 1))];
}

const KeyDeck& KeyPracticeWindow::deck(Way way) const {
    return (way == Way::Cadence ? cadenceSchedule_ : degreeSchedule_)->deck();
}

KeyPracticeWindow::Way KeyPracticeWindow::chosenWay() const {
    return ways_[1]->isChecked() ? Way::Degree : Way::Cadence;
}

KeySchedule& KeyPracticeWindow::schedule(Way way) {
    return *(way == Way::Cadence ? cadenceSchedule_ : degreeSchedule_);
}

sound::ChordPlayer* KeyPracticeWindow::player() const {
    return services_.player ? services_.player() : nullptr;
}

void KeyPracticeWindow::refreshChoice() {
    showReplayAvailability(*degreeAgain_, player());
    const bool sound = player() != nullptr;
    soundNote_->setVisible(!sound);
    if (!sound && show_->currentIndex() == 1) {
        show_->setCurrentIndex(0);
    }
    show_->setEnabled(sound);
}

void KeyPracticeWindow::start() {
    roundWay_ = chosenWay();
    const auto family = static_cast<KeyFamily>(std::max(keys_->currentIndex(), 0));
    std::vector<int> numbers;
    if (roundWay_ == Way::Cadence) {
        const int chosen = cadences_->currentIndex() - 1;
        for (int cadence = 0; cadence < CadenceCount; ++cadence) {
            if (chosen < 0 || chosen == cadence) {
                numbers.push_back(cadence);
            }
        }
    } else {
        for (int degree = 0; degree < DegreeCount; ++degree) {
            numbers.push_back(degree);
        }
    }
    KeySchedule& drawing = schedule(roundWay_);
    // The schedule goes on from its deck, with the cards chosen now.
    KeySchedule chosen(drawing.deck(), keyCardNames(family, numbers),
                       seed_ + static_cast<std::uint64_t>(drawing.deck().questionCount()));
    drawing = std::move(chosen);
    drawing.beginRound();
    roundLength_ = length_->value();
    asked_ = 0;
    right_ = 0;
    missedTexts_.clear();
    ask();
}

void KeyPracticeWindow::ask() {
    settled_ = false;
    const std::optional<std::string> name = schedule(roundWay_).next();
    card_ = name ? parseKeyCard(*name, roundWay_ == Way::Cadence ? CadenceCount : DegreeCount)
                 : std::nullopt;
    if (!card_) {
        finishRound();
        return;
    }
    if (roundWay_ == Way::Cadence) {
        askCadence();
    } else {
        askDegree();
    }
}

QString KeyPracticeWindow::counterText() const {
    return QStringLiteral("Frage %1 von %2").arg(asked_ + 1).arg(roundLength_);
}

void KeyPracticeWindow::askCadence() {
    const int chosenLage = lagen_->currentIndex() - 1;
    lage_ = chosenLage < 0 ? drawnLage(seed_, cadencesAsked_)
                           : Lagen[static_cast<std::size_t>(chosenLage)];
    ++cadencesAsked_;
    cadence_ = keyCadence(card_->key, card_->number, lage_);
    verdicts_.clear();
    lastPlayed_.clear();
    hand_.clear();
    heard_.clear();
    counter_->setText(counterText());
    task_->setText(cadenceTask(*card_, lage_));
    for (std::size_t step = 0; step < CadenceSteps; ++step) {
        const bool used = step < cadence_.size();
        stepNames_[step]->setText(
            used ? QStringLiteral("%1. ").arg(step + 1) + stepName(cadence_[step]) : QString());
        steps_[step]->clear();
    }
    verdict_->clear();
    keyboard_->showPlayed({});
    check_->setEnabled(true);
    cadenceNext_->setText(QStringLiteral("&Aufgeben"));
    cadenceNext_->setAccessibleName(QStringLiteral("Aufgeben"));
    showStep(0);
    pages_->setCurrentWidget(cadencePage_);
    keyboard_->setFocus(Qt::OtherFocusReason);
}

void KeyPracticeWindow::showStep(std::size_t current) {
    for (std::size_t step = 0; step < CadenceSteps; ++step) {
        QFont font = stepNames_[step]->font();
        font.setBold(step == current);
        stepNames_[step]->setFont(font);
    }
    if (current < cadence_.size()) {
        steps_[current]->setText(QStringLiteral("jetzt spielen"));
        colourText(*steps_[current], palette().color(QPalette::WindowText));
    }
}

bool KeyPracticeWindow::waitsForPlayedChords() const {
    return pages_->currentWidget() == cadencePage_ && !settled_ && isVisible();
}

void KeyPracticeWindow::showHeldNotes(std::span<const int> midiNotes, bool pressed) {
    if (!waitsForPlayedChords()) {
        return;
    }
    const std::optional<std::vector<int>> done = hand_.take(midiNotes, pressed);
    if (done) {
        judgeHand(*done);
    } else if (pressed || !midiNotes.empty()) {
        keyboard_->showPlayed(hand_.shown());
    }
}

void KeyPracticeWindow::judgeNow() {
    if (!waitsForPlayedChords()) {
        return;
    }
    std::vector<int> played = hand_.takeNow();
    if (played.empty()) {
        played = keyboard_->playedNotes();
    }
    if (!played.empty()) {
        judgeHand(played);
    }
}

void KeyPracticeWindow::judgeHand(const std::vector<int>& played) {
    const std::size_t step = verdicts_.size();
    if (step >= cadence_.size()) {
        return;
    }
    CadenceChordVerdict verdict = judgeCadenceChord(cadence_, step, played, lastPlayed_);
    lastPlayed_ = played;
    QLabel& label = *steps_[step];
    label.setText((verdict.right() ? QStringLiteral("richtig")
                                   : QStringLiteral("falsch: ") + text(verdict.text)));
    colourText(label, verdict.right() ? RightColour : WrongColour);
    label.setAccessibleName(stepNames_[step]->text() + QStringLiteral(": ") + label.text());
    // The chord as asked, in its roles' colours, and its sound.
    heard_ = cadenceChordNotes(cadence_[step]);
    heardStyle_ = sound::PlayStyle::ChordOnly;
    keyboard_->showChord(heard_, roleColours(cadence_[step]));
    verdicts_.push_back(std::move(verdict));
    if (verdicts_.size() < cadence_.size()) {
        showStep(verdicts_.size());
        return;
    }
    const bool allRight = std::all_of(verdicts_.begin(), verdicts_.end(),
                                      [](const CadenceChordVerdict& each) { return each.right(); });
    showStep(CadenceSteps);
    settle(allRight);
}

void KeyPracticeWindow::askDegree() {
    const KeyChord chord = degreeChord(card_->key, card_->number);
    const bool byFunction = ask_->currentIndex() == 1;
    const bool heard = show_->currentIndex() == 1 && player() != nullptr;
    degreeCounter_->setText(counterText());
    degreeTask_->setText(
        heard ? QStringLiteral("%1: welche %2 ist dieser Akkord?")
                    .arg(text(keyName(card_->key, German)),
                         byFunction ? QStringLiteral("Funktion") : QStringLiteral("Stufe"))
              : QStringLiteral("%1: welche %2 ist %3 (%4)?")
                    .arg(text(keyName(card_->key, German)),
                         byFunction ? QStringLiteral("Funktion") : QStringLiteral("Stufe"),
                         text(keyChordSymbol(chord, German)), listed(chord.notes())));
    const std::vector<int> notes = closePosition(chord);
    if (heard) {
        degreeKeyboard_->showPlayed({});
    } else {
        degreeKeyboard_->showPlayed(notes);
    }
    for (int position = 0; position < DegreeCount; ++position) {
        const int degree =
            byFunction ? FunctionButtonDegrees[static_cast<std::size_t>(position)] : position;
        buttonDegrees_[static_cast<std::size_t>(position)] = degree;
        const KeyChord choice = degreeChord(card_->key, degree);
        const QString label = byFunction ? functionOf(choice) : text(degreeNumeral(degree));
        degreeButtons_[static_cast<std::size_t>(position)]->setText(label);
        degreeButtons_[static_cast<std::size_t>(position)]->setAccessibleName(
            (byFunction ? QStringLiteral("Funktion ") : QStringLiteral("Stufe ")) + label);
        degreeButtons_[static_cast<std::size_t>(position)]->setEnabled(true);
    }
    degreeVerdict_->clear();
    degreeNext_->setText(QStringLiteral("&Aufgeben"));
    degreeNext_->setAccessibleName(QStringLiteral("Aufgeben"));
    pages_->setCurrentWidget(degreePage_);
    degreeButtons_[0]->setFocus(Qt::OtherFocusReason);
    heard_ = notes;
    heardStyle_ = sound::PlayStyle::ChordOnly;
    if (heard) {
        // The tonic first, so that the ear knows the key, then the chord.
        const std::vector<int> tonic = closePosition(degreeChord(card_->key, 0));
        if (sound::ChordPlayer* sounding = player()) {
            sounding->play(tonic, sound::PlayStyle::ChordOnly);
        }
        QTimer::singleShot(TonicBeforeChordMs, this, [this, card = *card_] {
            if (card_ == card && !settled_) {
                playAgain();
            }
        });
    }
}

void KeyPracticeWindow::answerDegree(int degree) {
    if (!settled_ && card_ && pages_->currentWidget() == degreePage_) {
        showDegreeAnswer(degree);
    }
}

void KeyPracticeWindow::showDegreeAnswer(std::optional<int> degree) {
    const KeyChord asked = degreeChord(card_->key, card_->number);
    const bool byFunction = ask_->currentIndex() == 1;
    const bool right = degree == card_->number;
    const QString answer =
        QStringLiteral("%1 ist in %2 die %3. Stufe, die %4")
            .arg(text(keyChordSymbol(asked, German)), text(keyName(card_->key, German)),
                 text(degreeNumeral(asked.degree)), functionOf(asked));
    if (!degree) {
        degreeVerdict_->setText(QStringLiteral("Aufgegeben: ") + answer + QLatin1Char('.'));
    } else if (right) {
        degreeVerdict_->setText(QStringLiteral("Richtig! ") + answer + QLatin1Char('.'));
    } else {
        const KeyChord named = degreeChord(card_->key, *degree);
        degreeVerdict_->setText(QStringLiteral("Falsch: ") + answer + QStringLiteral(" – nicht ") +
                                (byFunction
                                     ? functionOf(named)
                                     : text(degreeNumeral(*degree)) + QStringLiteral(". Stufe")) +
                                QStringLiteral(" (%1).").arg(text(keyChordSymbol(named, German))));
    }
    colourText(*degreeVerdict_, right ? RightColour : WrongColour);
    degreeKeyboard_->showChord(closePosition(asked),
                               {colourOfRole(ToneRole::Root), colourOfRole(ToneRole::Third),
                                colourOfRole(ToneRole::Fifth)});
    for (QPushButton* each : degreeButtons_) {
        each->setEnabled(false);
    }
    settle(right);
}

void KeyPracticeWindow::settle(bool right) {
    if (settled_ || !card_) {
        return;
    }
    settled_ = true;
    schedule(roundWay_).record(keyCardName(*card_), right);
    ++asked_;
    right_ += right ? 1 : 0;
    if (!right) {
        missedTexts_.push_back(
            roundWay_ == Way::Cadence
                ? cadenceTask(*card_, lage_)
                : text(keyName(card_->key, German)) + QStringLiteral(": ") +
                      text(keyChordSymbol(degreeChord(card_->key, card_->number), German)));
    }
    QPushButton& next = roundWay_ == Way::Cadence ? *cadenceNext_ : *degreeNext_;
    next.setText(QStringLiteral("&Weiter"));
    next.setAccessibleName(QStringLiteral("Weiter"));
    next.setFocus(Qt::OtherFocusReason);
    check_->setEnabled(false);
    if (roundWay_ == Way::Cadence) {
        verdict_->setText(right ? QStringLiteral("Richtig! Die ganze Kadenz stimmt.")
                                : QStringLiteral("Nicht ganz: die Akkorde oben zeigen, was "
                                                 "fehlt. F5 spielt den letzten Akkord, wie "
                                                 "er gehört."));
        colourText(*verdict_, right ? RightColour : WrongColour);
    }
}

void KeyPracticeWindow::goOn() {
    if (!card_) {
        return;
    }
    if (!settled_) {
        // Given up: the chords not yet played count as missed.
        if (roundWay_ == Way::Cadence) {
            for (std::size_t step = verdicts_.size(); step < cadence_.size(); ++step) {
                steps_[step]->setText(QStringLiteral("aufgegeben"));
                colourText(*steps_[step], WrongColour);
            }
            settle(false);
        } else {
            showDegreeAnswer(std::nullopt);
        }
        return;
    }
    if (asked_ >= roundLength_) {
        finishRound();
        return;
    }
    ask();
}

void KeyPracticeWindow::finishRound() {
    card_.reset();
    settled_ = true;
    // The round's answers are written now, on top of what another instance stored meanwhile.
    for (const Way way : {Way::Cadence, Way::Degree}) {
        KeySchedule& each = schedule(way);
        if (each.unsaved().empty()) {
            continue;
        }
        const std::vector<KeyCardAnswer> answers = each.unsaved();
        const std::string_view name = way == Way::Cadence ? CadenceDeckName : DegreeDeckName;
        std::string stored;
        if (services_.settings != nullptr) {
            stored = services_.settings->updateKeyPracticeText(
                name, [answers](const std::string& before) {
                    return addAnswersToStoredKeyDeck(before, answers);
                });
        } else {
            stored = addAnswersToStoredKeyDeck(serializeKeyDeck(each.deck()), {});
        }
        each.stored(parseKeyDeck(stored));
    }
    score_->setText(QStringLiteral("%1 von %2 richtig").arg(right_).arg(asked_));
    missed_->clear();
    for (const QString& missed : missedTexts_) {
        missed_->addItem(missed);
    }
    if (missedTexts_.empty()) {
        missed_->addItem(QStringLiteral("keine"));
    }
    const QString problem =
        services_.settings != nullptr ? services_.settings->practiceStoreProblem() : QString();
    storeProblem_->setText(problem);
    storeProblem_->setVisible(!problem.isEmpty());
    pages_->setCurrentWidget(endPage_);
    if (QWidget* again = endPage_->findChild<QPushButton*>()) {
        again->setFocus(Qt::OtherFocusReason);
    }
}

void KeyPracticeWindow::showStatistics() {
    const std::vector<KeyScore> scores = scoresByKey(deck(Way::Cadence), deck(Way::Degree));
    statistics_->setRowCount(static_cast<int>(scores.size()));
    for (std::size_t row = 0; row < scores.size(); ++row) {
        const KeyScore& score = scores[row];
        const std::array<QString, 3> cells{text(keyName(score.key, German)),
                                           countText(score.cadencesRight, score.cadencesAsked),
                                           countText(score.degreesRight, score.degreesAsked)};
        for (std::size_t column = 0; column < cells.size(); ++column) {
            statistics_->setItem(static_cast<int>(row), static_cast<int>(column),
                                 new QTableWidgetItem(cells[column]));
        }
    }
    pages_->setCurrentWidget(statisticsPage_);
}

void KeyPracticeWindow::playAgain() {
    if (sound::ChordPlayer* sounding = player(); sounding != nullptr && !heard_.empty()) {
        sounding->play(heard_, heardStyle_);
    }
}

void KeyPracticeWindow::showEvent(QShowEvent* event) {
    refreshChoice();
    QWidget::showEvent(event);
    if (pages_->currentWidget() == choicePage_) {
        if (QWidget* focus = focusWidget(); focus == nullptr || focus == this) {
            start_->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace klanglupe
