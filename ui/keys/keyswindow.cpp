// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keys/keyswindow.h"

#include "keyboard/tonecolours.h"
#include "ui/dialogs/boldlabel.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/screenfit.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dictionary/replaybutton.h"
#include "ui/keys/circleoffifths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

namespace klanglupe {

namespace {

constexpr NoteLanguage German = NoteLanguage::German;
constexpr std::array Forms{ScaleForm::Natural, ScaleForm::Harmonic, ScaleForm::Melodic};
constexpr std::array Lagen{Lage::Terz, Lage::Quint, Lage::Oktav};
constexpr int DefaultTempo = 60; // chords a minute
// A chord button's chord sounds from the small octave's c up.
constexpr int ChordRootMidiNote = 48;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString listed(std::span<const SpelledNote> notes) {
    QStringList names;
    for (const SpelledNote note : notes) {
        names << text(noteName(note, German));
    }
    return names.join(QStringLiteral(", "));
}

QString functionOf(const KeyChord& chord) {
    return chord.function.empty() ? QStringLiteral("\u2013") : text(chord.function);
}

// The role of the chord's tone at the index, for its colour: root, third, fifth, seventh.
Rgb colourOfTone(int index) {
    constexpr std::array Roles{ToneRole::Root, ToneRole::Third, ToneRole::Fifth, ToneRole::Seventh};
    return colourOfRole(Roles[static_cast<std::size_t>(std::clamp(index, 0, 3))]);
}

// The index among the chord's tones of the note (0 the root ... 3 the seventh).
int toneIndex(const KeyChord& chord, SpelledNote note) {
    const std::span<const SpelledNote> notes = chord.notes();
    const auto at = std::find(notes.begin(), notes.end(), note);
    return at == notes.end() ? 0 : static_cast<int>(at - notes.begin());
}

} // namespace

KeysWindow::KeysWindow(KeysServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("Tonarten – KLANGLUPE"));
    setObjectName(QStringLiteral("keys"));

    circle_ = new CircleOfFifths;
    auto* circleBox = new QGroupBox(QStringLiteral("Quintenzirkel"));
    auto* circleLayout = new QVBoxLayout(circleBox);
    circleLayout->addWidget(circle_);

    auto* right = new QVBoxLayout;
    right->addWidget(makeKeyBox());
    right->addWidget(makeChordBox());
    right->addWidget(makeCadenceBox());
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(circleBox);
    columns->addLayout(right, 1);

    shownText_ = makeBoldLabel(1.1);
    keyboard_ = new DictionaryKeyboard(nullptr, KeyboardOctaves);
    play_ = new QPushButton(QStringLiteral("Noch einmal &hören (F5)"));
    play_->setAccessibleName(QStringLiteral("Noch einmal hören"));
    auto* close = new QPushButton(QStringLiteral("S&chließen"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    if (services_.openPractice) {
        auto* practise = new QPushButton(QStringLiteral("Ü&ben … (F11)"));
        practise->setAccessibleName(QStringLiteral("Tonarten üben"));
        connect(practise, &QPushButton::clicked, this, [this] { services_.openPractice(); });
        buttons->addWidget(practise);
    }
    buttons->addStretch(1);
    buttons->addWidget(close);

    // On a small screen the circle, the key and its keyboard scroll, the buttons stay in view.
    auto* content = new QVBoxLayout;
    content->addLayout(columns, 1);
    content->addWidget(shownText_);
    content->addWidget(keyboard_);
    auto* layout = new QVBoxLayout(this);
    QScrollArea* scrolled = scrolling(content);
    stackWhenNarrow(*scrolled, *columns);
    layout->addWidget(scrolled, 1);
    layout->addLayout(buttons);

    cadenceTimer_ = new QTimer(this);
    connect(cadenceTimer_, &QTimer::timeout, this, &KeysWindow::nextCadenceStep);
    circle_->setKeyHandler([this](const Key& key) { showKey(key); });
    connect(play_, &QPushButton::clicked, this, &KeysWindow::playAgain);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    applyDesktopLook(*this);
    showKey(Key{{0, 0}, Mode::Major});
    fitIntoFreeArea(*this, QSize(990, 690));
}

KeysWindow::~KeysWindow() = default;

QWidget* KeysWindow::makeKeyBox() {
    auto* box = new QGroupBox(QStringLiteral("Tonart"));
    title_ = makeBoldLabel(1.4);
    scale_ = new QLabel;
    signature_ = new QLabel;
    auto* formGroup = new QButtonGroup(box);
    auto* formRow = new QHBoxLayout;
    const std::array<QString, 3> formTexts{
        QStringLiteral("&natürlich"), QStringLiteral("ha&rmonisch"), QStringLiteral("&melodisch")};
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        forms_[i] = new QRadioButton(formTexts[i]);
        forms_[i]->setAccessibleName(text(formName(Forms[i], German)));
        formGroup->addButton(forms_[i], static_cast<int>(i));
        formRow->addWidget(forms_[i]);
    }
    sevenths_ = new QCheckBox(QStringLiteral("Se&ptakkorde"));
    sevenths_->setAccessibleName(QStringLiteral("Septakkorde"));
    formRow->addSpacing(12);
    formRow->addWidget(sevenths_);
    formRow->addStretch(1);
    connect(formGroup, &QButtonGroup::idClicked, this,
            [this](int id) { setForm(Forms[static_cast<std::size_t>(id)]); });
    connect(sevenths_, &QCheckBox::toggled, this, &KeysWindow::setSevenths);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(title_);
    layout->addWidget(scale_);
    layout->addWidget(signature_);
    layout->addLayout(formRow);
    return box;
}

QWidget* KeysWindow::makeChordBox() {
    auto* box = new QGroupBox(QStringLiteral("Akkorde der Tonart: Stufe, Funktion, Akkord"));
    auto* row = new QHBoxLayout(box);
    for (int degree = 0; degree < DegreeCount; ++degree) {
        auto* button = new QPushButton;
        // Seven in a row: as narrow as their texts, not as wide as the style's usual button.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("VII7 D9")) +
                                8);
        button->setMinimumHeight(2 * button->fontMetrics().height() + 12);
        connect(button, &QPushButton::clicked, this, [this, degree] { showChord(degree); });
        chordButtons_[static_cast<std::size_t>(degree)] = button;
        row->addWidget(button);
    }
    return box;
}

QWidget* KeysWindow::makeCadenceBox() {
    auto* box = new QGroupBox(QStringLiteral("Kadenz"));
    cadences_ = new QComboBox;
    cadences_->setAccessibleName(QStringLiteral("Kadenz"));
    lagen_ = new QComboBox;
    lagen_->addItems(
        {QStringLiteral("Terzlage"), QStringLiteral("Quintlage"), QStringLiteral("Oktavlage")});
    lagen_->setCurrentIndex(2);
    lagen_->setAccessibleName(QStringLiteral("Lage"));
    tempo_ = new QSpinBox;
    tempo_->setRange(20, 160);
    tempo_->setValue(DefaultTempo);
    tempo_->setSuffix(QStringLiteral(" Akkorde/min"));
    tempo_->setAccessibleName(QStringLiteral("Tempo"));
    playCadence_ = new QPushButton(QStringLiteral("Kadenz &spielen"));
    playCadence_->setAccessibleName(QStringLiteral("Kadenz spielen"));
    auto* lageLabel = new QLabel(QStringLiteral("&Lage:"));
    lageLabel->setBuddy(lagen_);
    auto* tempoLabel = new QLabel(QStringLiteral("&Tempo:"));
    tempoLabel->setBuddy(tempo_);
    auto* cadenceLabel = new QLabel(QStringLiteral("&Folge:"));
    cadenceLabel->setBuddy(cadences_);

    auto* grid = new QGridLayout(box);
    grid->addWidget(cadenceLabel, 0, 0);
    grid->addWidget(cadences_, 0, 1);
    grid->addWidget(lageLabel, 0, 2);
    grid->addWidget(lagen_, 0, 3);
    grid->addWidget(tempoLabel, 1, 0);
    grid->addWidget(tempo_, 1, 1);
    grid->addWidget(playCadence_, 1, 2, 1, 2);
    auto* steps = new QHBoxLayout;
    for (int step = 0; step < MaxCadenceSteps; ++step) {
        auto* button = new QPushButton;
        connect(button, &QPushButton::clicked, this, [this, step] {
            stopCadence();
            showCadenceStep(step);
        });
        stepButtons_[static_cast<std::size_t>(step)] = button;
        steps->addWidget(button);
    }
    grid->addLayout(steps, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(cadences_, &QComboBox::currentIndexChanged, this, [this] { refreshCadence(); });
    connect(lagen_, &QComboBox::currentIndexChanged, this, [this] { refreshCadence(); });
    connect(tempo_, &QSpinBox::valueChanged, this,
            [this](int perMinute) { cadenceTimer_->setInterval(60000 / perMinute); });
    connect(playCadence_, &QPushButton::clicked, this, [this] {
        if (cadencePlaying()) {
            stopCadence();
        } else {
            playCadence();
        }
    });
    return box;
}

QRadioButton& KeysWindow::formButton(ScaleForm form) const {
    return *forms_[static_cast<std::size_t>(form)];
}

QPushButton& KeysWindow::chordButton(int degree) const {
    return *chordButtons_[static_cast<std::size_t>(std::clamp(degree, 0, DegreeCount - 1))];
}

QPushButton& KeysWindow::cadenceStepButton(int step) const {
    return *stepButtons_[static_cast<std::size_t>(std::clamp(step, 0, MaxCadenceSteps - 1))];
}

void KeysWindow::showKey(const Key& key) {
    if (!hasPlainSignature(key)) {
        return;
    }
    stopCadence();
    key_ = key;
    if (key.mode == Mode::Major) {
        form_ = ScaleForm::Natural;
    }
    circle_->setChosen(key);
    title_->setText(text(keyName(key, German)));
    const KeySignature signature = signatureOf(key);
    signature_->setText(
        signature.accidentals.empty()
            ? QStringLiteral("Vorzeichen: keine")
            : QStringLiteral("Vorzeichen: %1 (%2 %3)")
                  .arg(listed(signature.accidentals))
                  .arg(signature.accidentals.size())
                  .arg(signature.fifths > 0 ? QStringLiteral("\u266F") : QStringLiteral("\u266D")));
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        forms_[i]->setEnabled(key.mode == Mode::Minor);
        forms_[i]->setChecked(Forms[i] == form_);
    }
    // The cadences taught in every key, named by the key's Funktionen.
    const QSignalBlocker blocked(cadences_);
    const int chosen = std::max(cadences_->currentIndex(), 0);
    cadences_->clear();
    for (const std::string_view steps : TaughtCadences) {
        QStringList names;
        for (const KeyChord& chord : parseSteps(steps, key, German).chords) {
            names << functionOf(chord);
        }
        cadences_->addItem(names.join(QStringLiteral("\u2013")) + QStringLiteral("  (") +
                           text(steps).replace(QLatin1Char(' '), QStringLiteral("\u2013")) +
                           QLatin1Char(')'));
    }
    cadences_->setCurrentIndex(chosen);
    refreshChords();
    refreshCadence();
}

void KeysWindow::setForm(ScaleForm form) {
    form_ = key_.mode == Mode::Minor ? form : ScaleForm::Natural;
    formButton(form_).setChecked(true);
    refreshChords();
}

void KeysWindow::setSevenths(bool sevenths) {
    withSevenths_ = sevenths;
    const QSignalBlocker blocked(sevenths_);
    sevenths_->setChecked(sevenths);
    refreshChords();
}

void KeysWindow::refreshChords() {
    const Scale scale = scaleOf(key_, form_);
    scale_->setText(QStringLiteral("Tonleiter") +
                    (key_.mode == Mode::Minor
                         ? QStringLiteral(" (") + text(formName(form_, German)) + QLatin1Char(')')
                         : QString()) +
                    QStringLiteral(": ") + listed(scale));
    chords_ = keyChords(key_, form_, withSevenths_);
    for (const KeyChord& chord : chords_) {
        QPushButton& button = chordButton(chord.degree);
        const QString stufe = text(stufeName(chord, German));
        const QString symbol = text(keyChordSymbol(chord, German));
        button.setText(stufe + QStringLiteral("  ") + functionOf(chord) + QLatin1Char('\n') +
                       symbol);
        button.setAccessibleName(stufe + QStringLiteral(", ") + functionOf(chord) +
                                 QStringLiteral(", ") + symbol);
        button.setToolTip(listed(chord.notes()));
    }
    presentChord(0, Sound::Silent);
}

void KeysWindow::showChord(int degree) {
    presentChord(degree, Sound::Play);
}

void KeysWindow::presentChord(int degree, Sound sound) {
    if (degree < 0 || degree >= DegreeCount) {
        return;
    }
    const KeyChord& chord = chords_[static_cast<std::size_t>(degree)];
    // In close position from the root in the small octave, each tone above the one before.
    std::vector<int> notes;
    std::vector<int> roles;
    int pitch = ChordRootMidiNote + pitchClass(chord.root);
    for (const SpelledNote note : chord.notes()) {
        const int up = ((pitchClass(note) - pitch) % 12 + 12) % 12;
        pitch += notes.empty() ? 0 : (up == 0 ? 12 : up);
        notes.push_back(pitch);
        roles.push_back(static_cast<int>(roles.size()));
    }
    showNotes(notes, roles,
              text(stufeName(chord, German)) + QLatin1Char(' ') + functionOf(chord) +
                  QLatin1Char(' ') + text(keyChordSymbol(chord, German)) + QStringLiteral(": ") +
                  listed(chord.notes()),
              sound::PlayStyle::ArpeggioThenChord, sound);
}

void KeysWindow::refreshCadence() {
    stopCadence();
    const std::size_t index = static_cast<std::size_t>(std::max(cadences_->currentIndex(), 0));
    const Lage lage = Lagen[static_cast<std::size_t>(std::max(lagen_->currentIndex(), 0))];
    const StepsParse steps =
        parseSteps(TaughtCadences[std::min(index, TaughtCadences.size() - 1)], key_, German);
    cadence_ = voiceCadence(steps.chords, lage);
    for (int step = 0; step < MaxCadenceSteps; ++step) {
        QPushButton& button = cadenceStepButton(step);
        const bool used = step < static_cast<int>(cadence_.size());
        button.setVisible(used);
        if (!used) {
            continue;
        }
        const CadenceChord& chord = cadence_[static_cast<std::size_t>(step)];
        const QString name =
            functionOf(chord.chord) + QLatin1Char(' ') + text(keyChordSymbol(chord.chord, German));
        button.setText(name);
        button.setAccessibleName(QStringLiteral("Schritt %1: ").arg(step + 1) + name);
    }
}

void KeysWindow::showCadenceStep(int step) {
    if (step < 0 || step >= static_cast<int>(cadence_.size())) {
        return;
    }
    const CadenceChord& chord = cadence_[static_cast<std::size_t>(step)];
    std::vector<int> notes{midiNote(chord.bass)};
    std::vector<int> roles{0};
    QString rightHand;
    for (const StaffPitch& pitch : chord.rightHand) {
        notes.push_back(midiNote(pitch));
        roles.push_back(toneIndex(chord.chord, pitch.note));
        rightHand += QLatin1Char(' ') + text(helmholtzName(pitch, German));
    }
    showNotes(notes, roles,
              functionOf(chord.chord) + QLatin1Char(' ') +
                  text(keyChordSymbol(chord.chord, German)) + QStringLiteral(": ") +
                  text(helmholtzName(chord.bass, German)) + QStringLiteral(" |") + rightHand,
              sound::PlayStyle::ChordOnly, Sound::Play);
    for (int other = 0; other < MaxCadenceSteps; ++other) {
        QFont font = cadenceStepButton(other).font();
        font.setBold(other == step);
        cadenceStepButton(other).setFont(font);
    }
}

void KeysWindow::playCadence() {
    if (cadence_.empty()) {
        return;
    }
    playingStep_ = 0;
    showCadenceStep(0);
    cadenceTimer_->start(60000 / tempo_->value());
    playCadence_->setText(QStringLiteral("&Anhalten"));
    playCadence_->setAccessibleName(QStringLiteral("Anhalten"));
}

void KeysWindow::stopCadence() {
    if (cadenceTimer_ == nullptr || !cadenceTimer_->isActive()) {
        return;
    }
    cadenceTimer_->stop();
    playingStep_ = -1;
    playCadence_->setText(QStringLiteral("Kadenz &spielen"));
    playCadence_->setAccessibleName(QStringLiteral("Kadenz spielen"));
}

bool KeysWindow::cadencePlaying() const {
    return cadenceTimer_->isActive();
}

void KeysWindow::nextCadenceStep() {
    ++playingStep_;
    if (playingStep_ >= static_cast<int>(cadence_.size())) {
        stopCadence();
        return;
    }
    showCadenceStep(playingStep_);
}

void KeysWindow::showNotes(const std::vector<int>& midiNotes, const std::vector<int>& roles,
                           const QString& shownText, sound::PlayStyle style, Sound sound) {
    shown_ = midiNotes;
    shownStyle_ = style;
    std::vector<DictionaryKeyMark> marks;
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        marks.push_back({midiNotes[i] - KeyboardLowestMidiNote, colourOfTone(roles[i])});
    }
    keyboard_->setMarks(std::move(marks));
    keyboard_->setAccessibleDescription(shownText);
    shownText_->setText(shownText);
    if (sound == Sound::Play) {
        playAgain();
    }
}

void KeysWindow::playAgain() {
    if (sound::ChordPlayer* player = services_.player ? services_.player() : nullptr;
        player != nullptr && !shown_.empty()) {
        player->play(shown_, shownStyle_);
    }
}

void KeysWindow::refreshSoundButton() {
    showReplayAvailability(*play_, services_.player ? services_.player() : nullptr);
}

void KeysWindow::showEvent(QShowEvent* event) {
    refreshSoundButton();
    QWidget::showEvent(event);
    // The keyboard starts on the circle, at the chosen key.
    if (QWidget* focus = focusWidget(); focus == nullptr || focus == this) {
        if (QPushButton* chosen = circle_->button(key_)) {
            chosen->setFocus(Qt::OtherFocusReason);
        }
    }
}

void KeysWindow::hideEvent(QHideEvent* event) {
    stopCadence();
    QWidget::hideEvent(event);
}

} // namespace klanglupe
