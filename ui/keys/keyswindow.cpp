// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keys/keyswindow.h"

#include "chord/dictionarychord.h"
#include "chord/handchords.h"
#include "harmony/keylines.h"
#include "harmony/playedinkey.h"
#include "keyboard/tonecolours.h"
#include "notation/chordpitches.h"
#include "ui/dialogs/boldlabel.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/keyboardfocus.h"
#include "ui/dialogs/screenfit.h"
#include "ui/dialogs/windowwords.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dictionary/replaybutton.h"
#include "ui/keys/circleoffifths.h"
#include "ui/staff/staffview.h"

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
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace klanglupe {

namespace {

// Builds the window for exploring a key, and turns the chosen key, form, sevenths, cadence and
// Lage into texts, a staff, a marked keyboard and sound. A change runs one way: showKey, setForm
// and the boxes renew chords_ and cadence_ through the refresh methods, presentChord,
// showCadenceStep or showPlayedNotes picks what to show, and these end in showNotes, which keeps
// the notes for playAgain. The staff shows either one chord or the whole cadence, and shownStep_
// tells which: -1 means no cadence. A timer drives the cadence, and anything that replaces the
// cadence must stop it first.
constexpr std::array Forms{ScaleForm::Natural, ScaleForm::Harmonic, ScaleForm::Melodic};
// The combo box's index picks from this list, so its order has to match that of LageItems; the
// index 2 set at the start is the Oktavlage.
constexpr std::array Lagen{Lage::Terz, Lage::Quint, Lage::Oktav};
// The timer gets 60000 / tempo milliseconds, so 60 means one chord a second.
constexpr int DefaultTempo = 60; // chords a minute
// A chord button's chord sounds from the small octave's c up.
constexpr int ChordRootMidiNote = 48;
// The staff keeps room for four measures in a signature of seven, so that it stands still.
constexpr double CadenceRoomWidth = 40.0;

// The window's own words in German and English.
constexpr WindowWords CircleHeading{"Quintenzirkel", "Circle of fifths"};
constexpr WindowWords KeyHeading{"Tonart", "Key"};
constexpr WindowWords ChordsHeading{"Akkorde der Tonart: Stufe, Funktion, Akkord",
                                    "Chords of the key: degree, function, chord"};
constexpr WindowWords CadenceHeading{"Kadenz", "Cadence"};
// The entries follow the order of Forms, as nameTheControls walks both with one index. The letter
// after an ampersand is the Alt shortcut; within one language each letter stands once, counting
// the German texts fixed in the constructor, for a letter used twice would only move the focus
// between its controls.
constexpr std::array<WindowWords, 3> FormButtons{WindowWords{"&natürlich", "&natural"},
                                                 WindowWords{"ha&rmonisch", "ha&rmonic"},
                                                 WindowWords{"&melodisch", "&melodic"}};
constexpr WindowWords SeventhsBox{"Se&ptakkorde", "Se&venth chords"};
// A name for the screen reader stands beside a text where the text holds more than the words to be
// read, such as the ampersand or a key in brackets.
constexpr WindowWords SeventhsName{"Septakkorde", "Seventh chords"};
constexpr WindowWords ScaleWord{"Tonleiter", "Scale"};
constexpr WindowWords SignatureWord{"Vorzeichen: ", "Key signature: "};
constexpr WindowWords NoSignature{"keine", "none"};
constexpr WindowWords ProgressionLabel{"&Folge:", "Pro&gression:"};
constexpr WindowWords LageLabel{"&Lage:", "Pos&ition:"};
constexpr std::array<WindowWords, 3> LageItems{WindowWords{"Terzlage", "third on top"},
                                               WindowWords{"Quintlage", "fifth on top"},
                                               WindowWords{"Oktavlage", "octave on top"}};
constexpr WindowWords TempoLabel{"&Tempo:", "&Tempo:"};
constexpr WindowWords TempoUnit{" Akkorde/min", " chords/min"};
constexpr WindowWords PlayCadence{"Kadenz &spielen", "&Play cadence"};
// Shares its button with PlayCadence: which of the two stands there depends on whether the timer
// runs.
constexpr WindowWords StopCadence{"&Anhalten", "&Stop"};
constexpr WindowWords StepWord{"Schritt", "Step"};
constexpr WindowWords OfWord{"von", "of"};
constexpr WindowWords PlayAgain{"Noch einmal &hören (F5)", "&Hear again (F5)"};
constexpr WindowWords PlayAgainName{"Noch einmal hören", "Hear again"};
constexpr WindowWords CloseButton{"S&chließen", "&Close"};
constexpr WindowWords CloseName{"Schließen", "Close"};
constexpr WindowWords Played{"Gespielt: ", "Played: "};
constexpr WindowWords WithoutFifth{" (ohne Quinte)", " (without its fifth)"};
// showPlayedNotes puts the key's name in place of %1.
constexpr WindowWords NotInKey{" (nicht leitereigen in %1)", " (not of %1)"};
// Also the mark by which showPlayedNotes tells that nothing was recognised, by comparing the
// finished name with it.
constexpr WindowWords NoChordPlayed{"kein Akkord", "no chord"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A string_view need not end in a null character, so its length goes along. The overload for
// std::string keeps callers from having to convert.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString listed(std::span<const SpelledNote> notes, NoteLanguage language) {
    QStringList names;
    for (const SpelledNote note : notes) {
        names << text(noteName(note, language));
    }
    return names.join(QStringLiteral(", "));
}

// The written pitches by their Helmholtz names, separated as given: "g b es'".
QString helmholtzList(std::span<const StaffPitch> pitches, NoteLanguage language,
                      const QString& separator = QStringLiteral(" ")) {
    QStringList names;
    for (const StaffPitch& pitch : pitches) {
        names << text(helmholtzName(pitch, language));
    }
    return names.join(separator);
}

// "T Es: Es | g b es'", as the command line writes a cadence's chord.
QString cadenceLine(const CadenceChord& chord, NoteLanguage language) {
    return text(cadenceChordLine(chord, language));
}

// The colour of each MIDI note by the tone of the chord it sounds as; a note that is none of
// them (a foreign bass) gets the colour of the tones beyond the seventh.
std::vector<Rgb> colourByTones(std::span<const int> midiNotes,
                               std::span<const std::pair<int, Rgb>> toneColours) {
    // One colour for each note, in the order of the notes, since showNotes pairs the two lists by
    // index.
    std::vector<Rgb> colours;
    for (const int note : midiNotes) {
        const auto tone = std::find_if(toneColours.begin(), toneColours.end(), [&](const auto& t) {
            // Compares pitch classes, so a tone matches in any octave: 63 and 39 both give 3.
            // Adding 12 before the second remainder keeps a negative note in 0..11, as C++ lets %
            // return a negative value.
            return t.first == ((note % 12) + 12) % 12;
        });
        colours.push_back(tone != toneColours.end() ? tone->second : colourOfRole(ToneRole::Ninth));
    }
    return colours;
}

// A chord without a function gets an en dash, so that the button's line and the joined cadence
// names keep their place for it.
QString functionOf(const KeyChord& chord) {
    return chord.function.empty() ? QStringLiteral("\u2013") : text(chord.function);
}

// The role of the chord's tone at the index, for its colour: root, third, fifth, seventh.
Rgb colourOfTone(int index) {
    // The order is that of a chord's tones, root first, and has to agree with toneIndex. The clamp
    // keeps an index outside 0..3 within the table.
    constexpr std::array Roles{ToneRole::Root, ToneRole::Third, ToneRole::Fifth, ToneRole::Seventh};
    return colourOfRole(Roles[static_cast<std::size_t>(std::clamp(index, 0, 3))]);
}

// The index among the chord's tones of the note (0 the root ... 3 the seventh).
int toneIndex(const KeyChord& chord, SpelledNote note) {
    const std::span<const SpelledNote> notes = chord.notes();
    const auto at = std::find(notes.begin(), notes.end(), note);
    // Notes are compared as spelled, not as they sound, so Dis is not found in a chord that holds
    // Es. A note not found counts as the root.
    return at == notes.end() ? 0 : static_cast<int>(at - notes.begin());
}

// Each tone's pitch class and colour: root, third, fifth, seventh.
std::vector<std::pair<int, Rgb>> toneColoursOf(const KeyChord& chord) {
    // Pitch classes as keys, because colourByTones looks up sounding notes, which carry no
    // spelling.
    std::vector<std::pair<int, Rgb>> colours;
    for (const SpelledNote note : chord.notes()) {
        colours.emplace_back(pitchClass(note), colourOfTone(toneIndex(chord, note)));
    }
    return colours;
}

} // namespace

// Builds the widgets first, then the timer and the connections, then sets the language, and last
// shows a key. showKey writes to nearly every widget made here, so it has to come after all of
// them.
KeysWindow::KeysWindow(KeysServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("Tonarten – KLANGLUPE"));
    setObjectName(QStringLiteral("keys"));

    // Made without a parent, like most widgets here: the layout of the box or window they are
    // added to makes them its children, and Qt deletes them with it.
    circle_ = new CircleOfFifths;
    circleBox_ = new QGroupBox;
    auto* circleLayout = new QVBoxLayout(circleBox_);
    circleLayout->addWidget(circle_);

    // The chords and the cadence on the grand staff, in the room below the cadence's choices.
    staff_ = new StaffView;
    staff_->setRoomWidth(CadenceRoomWidth);
    auto* right = new QVBoxLayout;
    right->addWidget(makeKeyBox());
    right->addWidget(makeChordBox());
    right->addWidget(makeCadenceBox());
    right->addWidget(staff_, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(circleBox_);
    columns->addLayout(right, 1);

    shownText_ = makeBoldLabel(1.1);
    keyboard_ = new DictionaryKeyboard(nullptr, KeyboardOctaves);
    play_ = new QPushButton;
    close_ = new QPushButton;
    // Named the same in either language, so that the way back is found.
    english_ = new QCheckBox(QStringLiteral("&Englische Namen (Eb major, ii)"));
    english_->setAccessibleName(QStringLiteral("Englische Namen"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    // Tested once, when the button is made; the click handler may then call openPractice without
    // asking again.
    if (services_.openPractice) {
        auto* practise = new QPushButton(QStringLiteral("Ü&ben … (F11)"));
        practise->setAccessibleName(QStringLiteral("Tonarten üben"));
        connect(practise, &QPushButton::clicked, this, [this] { services_.openPractice(); });
        buttons->addWidget(practise);
    }
    buttons->addSpacing(12);
    buttons->addWidget(english_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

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

    // The tempo box's handler, connected in makeCadenceBox, uses this timer. It is not called
    // before this line because the box gets its first value before it is connected.
    cadenceTimer_ = new QTimer(this);
    connect(cadenceTimer_, &QTimer::timeout, this, &KeysWindow::nextCadenceStep);
    circle_->setKeyHandler([this](const Key& key) { showKey(key); });
    connect(play_, &QPushButton::clicked, this, &KeysWindow::playAgain);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Telling languageChosen happens here and not in setLanguage, so that a language set by a
    // caller is not reported as the learner's choice: setLanguage blocks this signal while it
    // moves the check mark.
    connect(english_, &QCheckBox::toggled, this, [this](bool on) {
        setLanguage(on ? NoteLanguage::English : NoteLanguage::German);
        if (services_.languageChosen) {
            services_.languageChosen(language_);
        }
    });

    keepTabOnCheckedOptions(*this);
    applyDesktopLook(*this);
    // Set before the box is checked: the toggled handler then finds the language already in place,
    // and setLanguage returns without refreshing a window that shows no key yet. The circle and
    // the controls are therefore named by the direct calls below.
    language_ = services_.language;
    english_->setChecked(language_ == NoteLanguage::English);
    circle_->setLanguage(language_);
    nameTheControls();
    // Comes before the window is fitted, so that the labels and buttons already hold their texts
    // when its size is settled.
    showKey(Key{{0, 0}, Mode::Major});
    fitIntoFreeArea(*this, QSize(990, 690));
}

KeysWindow::~KeysWindow() = default;

QWidget* KeysWindow::makeKeyBox() {
    auto* box = new QGroupBox;
    keyBox_ = box;
    title_ = makeBoldLabel(1.4);
    scale_ = new QLabel;
    signature_ = new QLabel;
    auto* formGroup = new QButtonGroup(box);
    auto* formRow = new QHBoxLayout;
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        forms_[i] = new QRadioButton;
        // The button's id is its index in Forms, which the idClicked handler turns back into the
        // form.
        formGroup->addButton(forms_[i], static_cast<int>(i));
        formRow->addWidget(forms_[i]);
    }
    sevenths_ = new QCheckBox;
    formRow->addSpacing(12);
    formRow->addWidget(sevenths_);
    formRow->addStretch(1);
    // idClicked comes from a click alone, not from setChecked, so showKey and setForm can move the
    // mark without calling setForm again. The sevenths box below uses toggled, which setChecked
    // does emit, and setSevenths blocks it for that reason.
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
    auto* box = new QGroupBox;
    chordBox_ = box;
    auto* row = new QHBoxLayout(box);
    for (int degree = 0; degree < DegreeCount; ++degree) {
        auto* button = new QPushButton;
        // Seven in a row: as narrow as their texts, not as wide as the style's usual button.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("VII7 D9")) +
                                8);
        // Room for two lines, as refreshChords writes the degree and function above the symbol.
        button->setMinimumHeight(2 * button->fontMetrics().height() + 12);
        // The degree is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, degree] { showChord(degree); });
        chordButtons_[static_cast<std::size_t>(degree)] = button;
        row->addWidget(button);
    }
    return box;
}

QWidget* KeysWindow::makeCadenceBox() {
    auto* box = new QGroupBox;
    cadenceBox_ = box;
    cadences_ = new QComboBox;
    lagen_ = new QComboBox;
    // Three empty entries hold the places: nameTheControls only writes texts into entries that
    // exist, and index 2 can be chosen at once.
    lagen_->addItems({QString(), QString(), QString()});
    lagen_->setCurrentIndex(2);
    lagen_->setSizeAdjustPolicy(QComboBox::AdjustToContents); // its words in either language
    tempo_ = new QSpinBox;
    // The range keeps the tempo above zero, by which two places divide, and bounds the step
    // between 3000 ms (at 20) and 375 ms (at 160).
    tempo_->setRange(20, 160);
    tempo_->setValue(DefaultTempo);
    tempo_->setAccessibleName(QStringLiteral("Tempo"));
    playCadence_ = new QPushButton;
    lageLabel_ = new QLabel;
    lageLabel_->setBuddy(lagen_);
    tempoLabel_ = new QLabel;
    tempoLabel_->setBuddy(tempo_);
    cadenceLabel_ = new QLabel;
    cadenceLabel_->setBuddy(cadences_);

    auto* grid = new QGridLayout(box);
    grid->addWidget(cadenceLabel_, 0, 0);
    grid->addWidget(cadences_, 0, 1);
    grid->addWidget(lageLabel_, 0, 2);
    grid->addWidget(lagen_, 0, 3);
    grid->addWidget(tempoLabel_, 1, 0);
    grid->addWidget(tempo_, 1, 1);
    grid->addWidget(playCadence_, 1, 2, 1, 2);
    auto* steps = new QHBoxLayout;
    for (int step = 0; step < MaxCadenceSteps; ++step) {
        auto* button = new QPushButton;
        connect(button, &QPushButton::clicked, this, [this, step] {
            // Stopped first, or the timer's next tick would replace the step the learner has just
            // picked.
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
    // A change while the cadence plays starts the running interval afresh at the new length. While
    // it is stopped this only stores the number, and playCadence works out its own interval when
    // it starts.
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
    // Indexed by the enum's value, while makeKeyBox fills the array in the order of Forms. The two
    // agree only as long as Forms lists the values in the order of their declaration.
    return *forms_[static_cast<std::size_t>(form)];
}

QPushButton& KeysWindow::chordButton(int degree) const {
    // A degree out of range gives the nearest button instead of reading past the array: -1 gives
    // the first, 9 the last.
    return *chordButtons_[static_cast<std::size_t>(std::clamp(degree, 0, DegreeCount - 1))];
}

QPushButton& KeysWindow::cadenceStepButton(int step) const {
    return *stepButtons_[static_cast<std::size_t>(std::clamp(step, 0, MaxCadenceSteps - 1))];
}

// Makes the key the current one and renews everything that depends on it. A key without a plain
// signature is refused before anything changes, so the old key stays and a playing cadence goes
// on.
void KeysWindow::showKey(const Key& key) {
    if (!hasPlainSignature(key)) {
        return;
    }
    stopCadence();
    key_ = key;
    // A major key resets the form, a minor key keeps it: harmonic stays chosen from a-Moll to
    // e-Moll, but after a visit to C-Dur the next minor key starts as natural.
    if (key.mode == Mode::Major) {
        form_ = ScaleForm::Natural;
    }
    circle_->setChosen(key);
    title_->setText(text(keyName(key, language_)));
    const KeySignature signature = signatureOf(key);
    // Three flats, for example, end in "(3 ♭)". The sign follows fifths, positive for sharps; a
    // key without accidentals takes the other branch, so zero never reaches that choice.
    signature_->setText(SignatureWord.in(language_) +
                        (signature.accidentals.empty()
                             ? NoSignature.in(language_)
                             : QStringLiteral("%1 (%2 %3)")
                                   .arg(listed(signature.accidentals, language_))
                                   .arg(signature.accidentals.size())
                                   .arg(signature.fifths > 0 ? QStringLiteral("\u266F")
                                                             : QStringLiteral("\u266D"))));
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        forms_[i]->setEnabled(key.mode == Mode::Minor);
        // Qt does not let the checked button of an exclusive group be unchecked, so false does
        // nothing to the old one; it goes out when the button of form_ is checked.
        forms_[i]->setChecked(Forms[i] == form_);
    }
    // The order matters: refreshCadence reads the chosen entry, so the list is renewed before it.
    // refreshChords puts the first chord on the staff and sets shownStep_ to -1, so refreshCadence
    // then leaves the staff to that chord.
    refreshCadenceChoices();
    refreshChords();
    refreshCadence();
}

void KeysWindow::refreshCadenceChoices() {
    // The cadences taught in every key, named by the key's Funktionen and Stufen.
    const QSignalBlocker blocked(cadences_);
    // The choice is kept by its index, as the texts change with the key and the language. An empty
    // box gives -1, which becomes the first entry. The blocked signals keep clearing and filling
    // from calling refreshCadence on a half-filled list.
    const int chosen = std::max(cadences_->currentIndex(), 0);
    cadences_->clear();
    for (const std::string_view steps : TaughtCadences) {
        QStringList functions;
        QStringList stufen;
        // The steps are read as German in either language, here and in refreshCadence, because the
        // taught cadences are one fixed list; only the names shown follow language_. Functions T,
        // S, D, T with their degrees give "T–S–D–T  (I–IV–V–I)".
        for (const KeyChord& chord : parseSteps(steps, key_, NoteLanguage::German).chords) {
            functions << functionOf(chord);
            stufen << text(stufeName(chord, language_));
        }
        cadences_->addItem(functions.join(QStringLiteral("\u2013")) + QStringLiteral("  (") +
                           stufen.join(QStringLiteral("\u2013")) + QLatin1Char(')'));
    }
    cadences_->setCurrentIndex(chosen);
}

void KeysWindow::setForm(ScaleForm form) {
    // In a major key any form asked for becomes natural. The chords are renewed but not the
    // cadence, since parseSteps is given the key and not the form.
    form_ = key_.mode == Mode::Minor ? form : ScaleForm::Natural;
    formButton(form_).setChecked(true);
    refreshChords();
}

void KeysWindow::setSevenths(bool sevenths) {
    withSevenths_ = sevenths;
    // Without the block, a call from code would come back here through toggled and renew the
    // chords twice. When the learner clicks, the box already has its value and setChecked changes
    // nothing.
    const QSignalBlocker blocked(sevenths_);
    sevenths_->setChecked(sevenths);
    refreshChords();
}

void KeysWindow::setLanguage(NoteLanguage language) {
    if (language == language_) {
        return;
    }
    language_ = language;
    const QSignalBlocker blocked(english_);
    english_->setChecked(language == NoteLanguage::English);
    circle_->setLanguage(language);
    // If the cadence plays, its button first gets the word for stopping in the new language;
    // showKey then stops the cadence and puts the word for playing there.
    nameTheControls();
    // What is shown is named afresh: the key, its chords, the cadence at its step.
    const int step = shownStep_;
    showKey(key_);
    if (step >= 0) {
        showCadenceStep(step, Sound::Silent);
    }
}

void KeysWindow::nameTheControls() {
    circleBox_->setTitle(CircleHeading.in(language_));
    keyBox_->setTitle(KeyHeading.in(language_));
    chordBox_->setTitle(ChordsHeading.in(language_));
    cadenceBox_->setTitle(CadenceHeading.in(language_));
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        forms_[i]->setText(FormButtons[i].in(language_));
        forms_[i]->setAccessibleName(text(formName(Forms[i], language_)));
    }
    sevenths_->setText(SeventhsBox.in(language_));
    sevenths_->setAccessibleName(SeventhsName.in(language_));
    cadenceLabel_->setText(ProgressionLabel.in(language_));
    cadences_->setAccessibleName(CadenceHeading.in(language_));
    lageLabel_->setText(LageLabel.in(language_));
    // Makes the name from the label: "&Lage:" loses its ampersand and then its last character, the
    // colon, which leaves "Lage". The label therefore has to end in just one such character.
    lagen_->setAccessibleName(QString(LageLabel.in(language_)).remove(QLatin1Char('&')).chopped(1));
    for (std::size_t i = 0; i < LageItems.size(); ++i) {
        // Changes the words in place instead of refilling the box, so the chosen Lage stays and
        // refreshCadence is not called.
        lagen_->setItemText(static_cast<int>(i), LageItems[i].in(language_));
    }
    tempoLabel_->setText(TempoLabel.in(language_));
    tempo_->setSuffix(TempoUnit.in(language_));
    const WindowWords& cadenceAction = cadencePlaying() ? StopCadence : PlayCadence;
    playCadence_->setText(cadenceAction.in(language_));
    playCadence_->setAccessibleName(cadenceAction.in(language_).remove(QLatin1Char('&')));
    play_->setText(PlayAgain.in(language_));
    play_->setAccessibleName(PlayAgainName.in(language_));
    close_->setText(CloseButton.in(language_));
    close_->setAccessibleName(CloseName.in(language_));
}

// Works out the scale and its chords anew from key_, form_ and withSevenths_, names the buttons
// and shows the first chord without sound. Whoever changes one of the three has to call this, as
// presentChord reads chords_ as it stands.
void KeysWindow::refreshChords() {
    const Scale scale = scaleOf(key_, form_);
    scale_->setText(
        ScaleWord.in(language_) +
        (key_.mode == Mode::Minor
             ? QStringLiteral(" (") + text(formName(form_, language_)) + QLatin1Char(')')
             : QString()) +
        QStringLiteral(": ") + listed(scale, language_));
    chords_ = keyChords(key_, form_, withSevenths_);
    for (const KeyChord& chord : chords_) {
        // The button is found by the chord's own degree and not by its place in the array.
        QPushButton& button = chordButton(chord.degree);
        const QString stufe = text(stufeName(chord, language_));
        const QString symbol = text(keyChordSymbol(chord, language_));
        button.setText(stufe + QStringLiteral("  ") + functionOf(chord) + QLatin1Char('\n') +
                       symbol);
        button.setAccessibleName(stufe + QStringLiteral(", ") + functionOf(chord) +
                                 QStringLiteral(", ") + symbol);
        button.setToolTip(listed(chord.notes(), language_));
    }
    presentChord(0, Sound::Silent);
}

void KeysWindow::showChord(int degree) {
    presentChord(degree, Sound::Play);
}

// Shows one chord of the key in close position and plays it if asked. It relies on refreshChords
// having filled chords_; a degree outside 0..6 leaves the window unchanged.
void KeysWindow::presentChord(int degree, Sound sound) {
    if (degree < 0 || degree >= DegreeCount) {
        return;
    }
    const KeyChord& chord = chords_[static_cast<std::size_t>(degree)];
    const std::vector<int> notes = closePositionNotes(chord, ChordRootMidiNote);
    const QString name = text(stufeName(chord, language_)) + QLatin1Char(' ') + functionOf(chord) +
                         QLatin1Char(' ') + text(keyChordSymbol(chord, language_));
    // Spelled as the chord's own tones, so that the staff writes a sounding 63 as Es or Dis
    // according to the chord.
    const std::vector<StaffPitch> written = spelledAsChord(notes, chord);
    // From here on the staff no longer shows the cadence, so a later change of cadence or Lage
    // leaves this chord in place.
    shownStep_ = -1;
    staff_->setPitches(written, StaffKey{signatureOf(key_).fifths});
    nameStaff(name + QStringLiteral(": ") + helmholtzList(written, language_));
    showNotes(notes, colourByTones(notes, toneColoursOf(chord)),
              name + QStringLiteral(": ") + listed(chord.notes(), language_),
              sound::PlayStyle::ArpeggioThenChord, sound);
}

// Voices the chosen cadence in the chosen Lage and names a button for each of its steps. It stops
// the timer first, since playingStep_ counts through the old cadence.
void KeysWindow::refreshCadence() {
    stopCadence();
    // Bounded on both sides: an empty box reports -1, and the min below keeps the index within
    // TaughtCadences.
    const std::size_t index = static_cast<std::size_t>(std::max(cadences_->currentIndex(), 0));
    const Lage lage = Lagen[static_cast<std::size_t>(std::max(lagen_->currentIndex(), 0))];
    const StepsParse steps = parseSteps(TaughtCadences[std::min(index, TaughtCadences.size() - 1)],
                                        key_, NoteLanguage::German);
    cadence_ = voiceCadence(steps.chords, lage);
    for (int step = 0; step < MaxCadenceSteps; ++step) {
        QPushButton& button = cadenceStepButton(step);
        const bool used = step < static_cast<int>(cadence_.size());
        // A cadence of three chords hides the fourth button, which then keeps its old text until a
        // longer cadence needs it.
        button.setVisible(used);
        if (!used) {
            continue;
        }
        const CadenceChord& chord = cadence_[static_cast<std::size_t>(step)];
        const QString name = functionOf(chord.chord) + QLatin1Char(' ') +
                             text(keyChordSymbol(chord.chord, language_));
        button.setText(name);
        // Steps are counted from 0 in the code and from 1 for the reader.
        button.setAccessibleName(StepWord.in(language_) + QStringLiteral(" %1: ").arg(step + 1) +
                                 name);
    }
    if (shownStep_ >= 0) {
        showCadenceStep(0, Sound::Silent); // the staff showed the cadence: the new one
    }
}

void KeysWindow::showCadenceStep(int step) {
    showCadenceStep(step, Sound::Play);
}

// Puts the whole cadence on the staff with one step highlighted, and that step's chord alone on
// the keyboard. A step beyond the cadence, or any step of an empty one, changes nothing.
void KeysWindow::showCadenceStep(int step, Sound sound) {
    if (step < 0 || step >= static_cast<int>(cadence_.size())) {
        return;
    }
    const CadenceChord& chord = cadence_[static_cast<std::size_t>(step)];
    // The bass is the first note and takes the root's colour; the right hand follows, and both
    // lists grow together so that each note keeps its colour. For "T Es: Es | g b es'" the notes
    // are 39, 55, 58, 63, coloured as root, third, fifth and root.
    std::vector<int> notes{midiNote(chord.bass)};
    std::vector<Rgb> colours{colourOfTone(0)};
    for (const StaffPitch& pitch : chord.rightHand) {
        notes.push_back(midiNote(pitch));
        colours.push_back(colourOfTone(toneIndex(chord.chord, pitch.note)));
    }
    // All the cadence on the staff, the step's chord highlighted.
    shownStep_ = step;
    std::vector<std::vector<StaffPitch>> measures;
    for (const CadenceChord& each : cadence_) {
        measures.push_back(cadenceMeasure(each));
    }
    staff_->setMeasures(std::move(measures), StaffKey{signatureOf(key_).fifths}, step);
    QStringList every;
    for (const CadenceChord& each : cadence_) {
        every << cadenceLine(each, language_);
    }
    // The name tells the step shown, "Schritt 2 von 4" and its chord; the description holds the
    // lines of all the steps, so that a screen reader can give the whole cadence.
    nameStaff(StepWord.in(language_) + QStringLiteral(" %1 ").arg(step + 1) + OfWord.in(language_) +
                  QStringLiteral(" %1, ").arg(cadence_.size()) + cadenceLine(chord, language_),
              every.join(QStringLiteral("; ")));
    const QString line = cadenceLine(chord, language_);
    showNotes(notes, colours, line, sound::PlayStyle::ChordOnly, sound);
    // Goes through all the buttons, hidden ones too, so that the one that was bold before goes
    // back to normal.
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
    // The first chord sounds at once and the timer brings the others. At 60 a minute a cadence of
    // four chords changes after 1, 2 and 3 seconds, and the tick at 4 seconds finds no further
    // step and stops. Called while it plays, this starts again from the first chord.
    playingStep_ = 0;
    showCadenceStep(0);
    cadenceTimer_->start(60000 / tempo_->value());
    playCadence_->setText(StopCadence.in(language_));
    playCadence_->setAccessibleName(StopCadence.in(language_).remove(QLatin1Char('&')));
}

void KeysWindow::stopCadence() {
    // May be called at any time: without a running timer it does nothing. The chord last shown
    // stays on the staff and the keyboard, and the player is not told, so a chord already begun is
    // left to it.
    if (cadenceTimer_ == nullptr || !cadenceTimer_->isActive()) {
        return;
    }
    cadenceTimer_->stop();
    playingStep_ = -1;
    playCadence_->setText(PlayCadence.in(language_));
    playCadence_->setAccessibleName(PlayCadence.in(language_).remove(QLatin1Char('&')));
}

bool KeysWindow::cadencePlaying() const {
    return cadenceTimer_ != nullptr && cadenceTimer_->isActive();
}

void KeysWindow::nextCadenceStep() {
    ++playingStep_;
    // The end is found one tick after the last chord, so the last chord also keeps its full time
    // before the button changes back.
    if (playingStep_ >= static_cast<int>(cadence_.size())) {
        stopCadence();
        return;
    }
    showCadenceStep(playingStep_);
}

// Names the held notes by trying the key first and chords in general second, then shows them
// without sound. The notes may come in any order and repeat. If none lies in 0..127, the window
// stays as it was, a playing cadence included.
bool KeysWindow::showPlayedNotes(std::span<const int> midiNotes) {
    std::vector<int> held(midiNotes.begin(), midiNotes.end());
    std::erase_if(held, [](int note) { return note < 0 || note > 127; });
    std::sort(held.begin(), held.end());
    // unique removes neighbours only, which is why the notes are sorted first.
    held.erase(std::unique(held.begin(), held.end()), held.end());
    if (held.empty()) {
        return false;
    }
    stopCadence();
    shownStep_ = -1;
    QString name;
    std::vector<StaffPitch> written;
    std::vector<Rgb> colours;
    // A chord of the key gets its degree, function and symbol; a borrowed one has a name of its
    // own, which takes the place of degree and function.
    if (const std::optional<ChordInKey> inKey = chordInKey(held, key_, form_, language_)) {
        const QString symbol = text(keyChordSymbol(inKey->chord, language_));
        name = inKey->borrowedName.empty()
                   ? text(stufeName(inKey->chord, language_)) + QLatin1Char(' ') +
                         functionOf(inKey->chord) + QLatin1Char(' ') + symbol
                   : text(inKey->borrowedName) + QLatin1Char(' ') + symbol;
        if (inKey->withoutFifth) {
            name += WithoutFifth.in(language_);
        }
        written = spelledAsChord(held, inKey->chord);
        colours = colourByTones(held, toneColoursOf(inKey->chord));
    } else if (const std::vector<HandChord> found = identifyHandChords(held); !found.empty()) {
        const HandChord& played = found.front();
        name = text(handChordSymbol(played, language_)) +
               NotInKey.in(language_).arg(text(keyName(key_, language_)));
        written = spelledMidiNotes(held);
        std::vector<std::pair<int, Rgb>> toneColours;
        const SpelledChord tones = spellChord(played.chord);
        for (const ChordTone& tone : tones.tones()) {
            toneColours.emplace_back(pitchClass(tone.note), colourOfRole(tone.role));
        }
        colours = colourByTones(held, toneColours);
    } else {
        name = NoChordPlayed.in(language_);
        written = spelledMidiNotes(held);
        // No chord gives the tones a role, so all share the colour used elsewhere for a note
        // foreign to the chord.
        colours.assign(held.size(), colourOfRole(ToneRole::Ninth));
    }
    const bool named = name != NoChordPlayed.in(language_);
    // The keys as the hand holds them, one beyond the keyboard moved into it by octaves.
    std::vector<int> shown;
    // Whole octaves keep the pitch class, so the colours worked out for held still fit by index:
    // 28 lies below the lowest key, 36, and is marked at 40. Two held notes can meet on one key,
    // as 24 and 36 do. The staff keeps the real heights.
    for (const int note : held) {
        int height = note;
        while (height < KeyboardLowestMidiNote) {
            height += 12;
        }
        while (height >= KeyboardLowestMidiNote + keyboard_->keyCount()) {
            height -= 12;
        }
        shown.push_back(height);
    }
    staff_->setPitches(written, StaffKey{signatureOf(key_).fifths});
    nameStaff(Played.in(language_) + name + QStringLiteral(": ") +
              helmholtzList(written, language_));
    showNotes(shown, colours,
              Played.in(language_) + name + QStringLiteral(": ") +
                  helmholtzList(written, language_, QStringLiteral(", ")),
              sound::PlayStyle::ChordOnly, Sound::Silent);
    // showNotes has just stored the moved notes in shown_. They are replaced here, after that
    // call, so that playAgain sounds the octaves that were held.
    shown_ = held; // played again as the hand held it
    return named;
}

void KeysWindow::nameStaff(const QString& shown, const QString& description) {
    // The description is written each time, by default empty, so that a cadence's lines do not
    // stay behind when a single chord follows it.
    staff_->setAccessibleName(QStringLiteral("Notensystem: ") + text(keyName(key_, language_)) +
                              QStringLiteral(", ") + shown);
    staff_->setAccessibleDescription(description);
}

// The common end of everything shown: marks the keyboard, writes the text and keeps notes and
// style for playAgain. There must be at least as many colours as notes, as they are read by the
// same index.
void KeysWindow::showNotes(const std::vector<int>& midiNotes, const std::vector<Rgb>& colours,
                           const QString& shownText, sound::PlayStyle style, Sound sound) {
    shown_ = midiNotes;
    shownStyle_ = style;
    std::vector<DictionaryKeyMark> marks;
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        // A mark counts keys from the keyboard's lowest: note 39 is key 3 and note 55 key 19.
        marks.push_back({midiNotes[i] - KeyboardLowestMidiNote, colours[i]});
    }
    keyboard_->setMarks(std::move(marks));
    keyboard_->setAccessibleDescription(shownText);
    shownText_->setText(shownText);
    if (sound == Sound::Play) {
        playAgain();
    }
}

void KeysWindow::playAgain() {
    // The player is asked for at each call and not kept, since it is nullptr while sound is off. A
    // window given no player function at all stays silent in the same way.
    if (sound::ChordPlayer* player = services_.player ? services_.player() : nullptr;
        player != nullptr && !shown_.empty()) {
        player->play(shown_, shownStyle_);
    }
}

void KeysWindow::refreshSoundButton() {
    // Read when the window is shown, so sound switched on or off while it was hidden is taken into
    // account.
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
    // Otherwise the timer would go on sounding chords from a hidden window. Closing hides the
    // window, so Escape and the close button end the cadence here too.
    stopCadence();
    QWidget::hideEvent(event);
}

} // namespace klanglupe
