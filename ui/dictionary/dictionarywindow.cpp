// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary/dictionarywindow.h"

#include "chord/chordidentification.h"
#include "chord/chordnameparser.h"
#include "chord/handchords.h"
#include "chord/chordnames.h"
#include "ui/dialogs/boldlabel.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/screenfit.h"
#include "ui/dialogs/windowwords.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dialogs/marklegend.h"
#include "ui/dictionary/replaybutton.h"
#include "ui/dictionary/musicxmlsaving.h"
#include "keyboard/tonecolours.h"
#include "notation/chordpitches.h"
#include "ui/staff/staffview.h"
#include "ui/worksheet/worksheetdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace klanglupe {

namespace {

// The keyboard's lowest c is the c of the main window's picture, MIDI note 48.
constexpr int KeyboardLowestMidiNote = 48;
// A typed chord sounds once the typing has rested this long (or at Return), not at every letter.
constexpr int TypingRestMs = 700;

constexpr WindowWords RootHeading{"Grundton", "Root"};
constexpr WindowWords KindHeading{"Akkordart", "Chord kind"};
constexpr WindowWords InversionHeading{"Umkehrung", "Inversion"};
constexpr WindowWords NameHeading{"Oder den Namen eingeben", "Or type the name"};
constexpr WindowWords NameLabel{"&Name:", "&Name:"};
constexpr WindowWords PlayButton{"Noch einmal &hören (F5)", "&Hear again (F5)"};
constexpr WindowWords CloseButton{"&Schließen", "&Close"};
constexpr WindowWords SaveMusicXmlButton{"Als &MusicXML speichern …", "Save as &MusicXML …"};
constexpr WindowWords WorksheetButton{"&Arbeitsblatt drucken …", "Print &worksheet …"};
constexpr WindowWords SameNotes{"Dieselben Töne heißen auch: ", "The same notes are also: "};
constexpr WindowWords NoChord{"Die gespielten Töne bilden keinen Akkord des Lexikons.",
                              "The notes played form no chord of the dictionary."};

// The colour of a held key by its interval above the chord's root, as the legend names the
// chord's tones: a bass that is no chord tone is marked as the tone it would be.
Rgb colourOfInterval(int semitones) {
    switch (((semitones % 12) + 12) % 12) {
    case 0:
        return colourOfRole(ToneRole::Root);
    case 3:
    case 4:
        return colourOfRole(ToneRole::Third);
    case 6:
    case 7:
    case 8:
        return colourOfRole(ToneRole::Fifth);
    case 10:
    case 11:
        return colourOfRole(ToneRole::Seventh);
    default:
        return colourOfRole(ToneRole::Ninth);
    }
}

// A root's row in the grid of root buttons: the plain letter, its "-is", its "-es".
int rootRow(SpelledNote root) {
    // The sign alone decides, so a double sharp would share the row of the sharps.
    return root.accidental == 0 ? 0 : (root.accidental > 0 ? 1 : 2);
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString text(std::string_view utf8) {
    // The length is passed on because a view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// "Dur mit kleiner Septime (7)": the kind in words, then its symbol; "Dur" has none.
QString kindItemText(ChordKindIndex kind, NoteLanguage language) {
    const QString name = text(kindName(kind, language));
    const QString symbol = text(kindSymbol(kind, language));
    return symbol.isEmpty() ? name : name + QStringLiteral("  (") + symbol + QLatin1Char(')');
}

// A label that fills its own ground is opaque: a new answer repaints it alone, not the frame
// around it first.
void filledLabel(QLabel& label) {
    label.setAutoFillBackground(true);
}

// The answer's labels, filled. Not selectable: a selectable label keeps a whole text document,
// made anew at every answer.
QLabel* boldLabel(double scale) {
    QLabel* label = makeBoldLabel(scale);
    filledLabel(*label);
    return label;
}

} // namespace

DictionaryWindow::DictionaryWindow(DictionaryServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("Akkordlexikon – KLANGLUPE"));
    setObjectName(QStringLiteral("dictionary"));

    QWidget* rootBox = makeRootBox();
    QWidget* kindBox = makeKindBox();
    QWidget* inversionBox = makeInversionBox();
    // With the names, and not in the buttons' row, which then fits a narrow window.
    english_ = new QCheckBox(QStringLiteral("&Englische Namen (C D E F G A B, C#, Eb, Bb)"));
    english_->setAccessibleName(QStringLiteral("Englische Namen"));
    QWidget* nameBox = makeNameBox();
    QWidget* answerBox = makeAnswerBox();

    play_ = new QPushButton;
    play_->setAccessibleName(QStringLiteral("Noch einmal hören"));
    close_ = new QPushButton;
    auto* close = close_;
    saveMusicXml_ = new QPushButton;
    worksheet_ = new QPushButton;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    buttons->addWidget(saveMusicXml_);
    buttons->addWidget(worksheet_);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* right = new QVBoxLayout;
    right->addWidget(rootBox);
    right->addWidget(inversionBox);
    right->addWidget(nameBox);
    right->addWidget(answerBox, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(kindBox);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    // On a small screen the choices and the answer scroll, the buttons stay in view.
    QScrollArea* scrolled = scrolling(columns);
    // In a narrow window the chord shown comes first, the choices below it, the kinds last.
    stackWhenNarrow(*scrolled, *columns, QBoxLayout::BottomToTop, [right, answerBox](bool stacked) {
        right->removeWidget(answerBox);
        if (stacked) {
            right->insertWidget(0, answerBox);
        } else {
            right->addWidget(answerBox, 1);
        }
    });
    layout->addWidget(scrolled, 1);
    layout->addLayout(buttons);

    QWidget::setTabOrder(kinds_, rootButtons_.front());
    connect(play_, &QPushButton::clicked, this, &DictionaryWindow::playAgain);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(saveMusicXml_, &QPushButton::clicked, this,
            [this] { saveChordAsMusicXml(*this, chord_, language_); });
    connect(worksheet_, &QPushButton::clicked, this, &DictionaryWindow::openWorksheet);
    connect(english_, &QCheckBox::toggled, this,
            [this](bool on) { setLanguage(on ? NoteLanguage::English : NoteLanguage::German); });
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    nameTheChoices();
    applyDesktopLook(*this);
    // As wide as its longest kind in the desktop's font, which the look has just set.
    kinds_->setMinimumWidth(kinds_->sizeHintForColumn(0) + 2 * kinds_->frameWidth() +
                            kinds_->verticalScrollBar()->sizeHint().width());
    kinds_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Some rows in view when the list stands above the rest in a narrow window.
    kinds_->setMinimumHeight(8 * kinds_->sizeHintForRow(0) + 2 * kinds_->frameWidth());
    setChoice(DictionaryChord{}, Sound::Silent);
    // Wide enough for the kinds, the keyboard and the staff beside it, and within a screen of
    // 1024 × 768 with the frame and a panel.
    fitIntoFreeArea(*this, QSize(1010, 660));
}

DictionaryWindow::~DictionaryWindow() = default;

QWidget* DictionaryWindow::makeRootBox() {
    auto* box = new QGroupBox;
    rootBox_ = box;
    auto* grid = new QGridLayout(box);
    roots_ = new QButtonGroup(box);
    roots_->setExclusive(true);
    int id = 0;
    for (const SpelledNote root : DictionaryRoots) {
        auto* button = new QPushButton;
        button->setCheckable(true);
        button->setFocusPolicy(Qt::ClickFocus); // Tab reaches the pressed one only
        button->installEventFilter(this);
        roots_->addButton(button, id++);
        grid->addWidget(button, rootRow(root), root.letter);
        rootButtons_.push_back(button);
    }
    connect(roots_, &QButtonGroup::idClicked, this, [this] { choiceChanged(); });
    return box;
}

QWidget* DictionaryWindow::makeKindBox() {
    auto* box = new QGroupBox;
    kindBox_ = box;
    kinds_ = new QListWidget;
    kinds_->setAccessibleName(QStringLiteral("Akkordart"));
    kinds_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
        kinds_->addItem(QString());
    }
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(kinds_);
    connect(kinds_, &QListWidget::currentRowChanged, this, [this] { choiceChanged(); });
    return box;
}

QWidget* DictionaryWindow::makeInversionBox() {
    auto* box = new QGroupBox;
    inversionBox_ = box;
    auto* layout = new QHBoxLayout(box);
    inversionGroup_ = new QButtonGroup(box);
    for (int inversion = 0; inversion < MaxInversions; ++inversion) {
        auto* button = new QRadioButton;
        inversionGroup_->addButton(button, inversion);
        inversions_[static_cast<std::size_t>(inversion)] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    connect(inversionGroup_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            choiceChanged();
        }
    });
    return box;
}

QWidget* DictionaryWindow::makeNameBox() {
    constexpr int NameLengthLimit = 40;
    auto* box = new QGroupBox;
    nameBox_ = box;
    nameEdit_ = new QLineEdit;
    nameEdit_->setAccessibleName(QStringLiteral("Akkordname"));
    nameEdit_->setPlaceholderText(QStringLiteral("z. B. Es7, Fis-moll, Hsus4, B°7, C/E"));
    // Every name of the dictionary with room to spare, and never a pasted page.
    nameEdit_->setMaxLength(NameLengthLimit);
    auto* label = new QLabel;
    nameLabel_ = label;
    label->setBuddy(nameEdit_);
    nameError_ = new QLabel;
    nameError_->setWordWrap(true);
    // The line wraps in the width the window has: a long word of a typed name is cut off there
    // instead of widening the window.
    nameError_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette red = nameError_->palette();
    red.setColor(QPalette::WindowText, QColor(190, 0, 0));
    nameError_->setPalette(red);
    auto* grid = new QGridLayout(box);
    grid->addWidget(label, 0, 0);
    grid->addWidget(nameEdit_, 0, 1);
    grid->addWidget(nameError_, 1, 1);
    grid->addWidget(english_, 2, 1);
    connect(nameEdit_, &QLineEdit::textEdited, this, &DictionaryWindow::nameEdited);
    connect(nameEdit_, &QLineEdit::returnPressed, this, [this] {
        if (typingRest_ != nullptr && typingRest_->isActive()) {
            typingRest_->stop();
            playAgain();
        }
    });
    return box;
}

QWidget* DictionaryWindow::makeAnswerBox() {
    // On the window's own ground, which its labels fill, not in a frame of another shade.
    auto* box = new QWidget;
    title_ = boldLabel(1.5);
    // Two lines, always: the longest titles ("Fis mit Quarte statt Terz und kleiner Septime,
    // 3. Umkehrung (Fis7sus4/E)") wrap, and a fixed height keeps the window from moving.
    title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 48);
    title_->setWordWrap(true);
    title_->setFixedHeight(2 * title_->fontMetrics().lineSpacing());
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notes_ = boldLabel(1.25);
    keyboard_ = new DictionaryKeyboard;
    staff_ = new StaffView;
    otherNames_ = new QLabel;
    filledLabel(*otherNames_);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(title_);
    layout->addWidget(notes_);
    // The staff beside the keyboard, from its top: both show the same chord.
    auto* keysAndStaff = new QHBoxLayout;
    keysAndStaff->addWidget(keyboard_, 1, Qt::AlignTop);
    keysAndStaff->addWidget(staff_);
    layout->addLayout(keysAndStaff);
    legend_ = makeMarkLegend();
    layout->addWidget(legend_);
    layout->addWidget(otherNames_);
    layout->addStretch(1);
    return box;
}

// The place found in DictionaryRoots serves as the index into rootButtons_.
QPushButton* DictionaryWindow::rootButton(SpelledNote root) const {
    const auto* at = std::find(DictionaryRoots.begin(), DictionaryRoots.end(), root);
    return at == DictionaryRoots.end()
               ? nullptr
               : rootButtons_[static_cast<std::size_t>(at - DictionaryRoots.begin())];
}

// A number outside the range gives the nearest button, so the reference is valid once
// makeInversionBox() has run.
QRadioButton& DictionaryWindow::inversionButton(int inversion) const {
    return *inversions_[static_cast<std::size_t>(std::clamp(inversion, 0, MaxInversions - 1))];
}

// Starts from the shown chord, so that a part without a chosen control keeps its value: with a
// root that has no button, a new kind still applies to that root.
DictionaryChord DictionaryWindow::chosenChord() const {
    DictionaryChord chosen = chord_;
    if (const int root = roots_->checkedId(); root >= 0) {
        chosen.root = DictionaryRoots[static_cast<std::size_t>(root)];
    }
    if (const int kind = kinds_->currentRow(); kind >= 0) {
        chosen.kind = kind;
    }
    // Without a checked button the id is -1, which becomes inversion 0. With inversion 3 checked
    // and a kind of three tones chosen, the next step gives min(3, 2) = 2.
    chosen.inversion = std::max(0, inversionGroup_->checkedId());
    // A kind with fewer tones has fewer inversions: its last one stands in.
    chosen.inversion = std::min(chosen.inversion, kindOf(chosen).toneCount() - 1);
    return chosen;
}

// Takes the controls' state before setChoice() moves them, then writes the chord's symbol over
// what was typed; an error about the old text goes with it.
void DictionaryWindow::choiceChanged() {
    const DictionaryChord chosen = chosenChord();
    setChoice(chosen);
    nameEdit_->setText(text(chordSymbol(chosen, language_)));
    nameError_->clear();
}

void DictionaryWindow::nameEdited(const QString& typed) {
    const std::string name = typed.toStdString();
    if (typed.trimmed().isEmpty()) {
        nameError_->clear();
        return;
    }
    const ParsedChordName parsed = parseChordName(name, language_);
    if (const auto* error = std::get_if<ChordNameError>(&parsed)) {
        setNameMessage(text(describe(*error, language_)), Message::Error);
        // Nothing shown is taken for the name typed.
        showNothing();
        return;
    }
    const std::optional<std::string> hint =
        language_ == NoteLanguage::German ? germanSpellingHint(name) : std::nullopt;
    setNameMessage(hint ? text(*hint) : QString(), Message::Hint);
    setChoice(std::get<DictionaryChord>(parsed), Sound::WhenTypingRests);
}

void DictionaryWindow::setNameMessage(const QString& message, Message kind) {
    QPalette palette = nameError_->palette();
    palette.setColor(QPalette::WindowText,
                     kind == Message::Error ? QColor(190, 0, 0) : palette.color(QPalette::Text));
    nameError_->setPalette(palette);
    nameError_->setText(message);
}

void DictionaryWindow::showNothing() {
    shown_ = false;
    title_->clear();
    notes_->clear();
    keyboard_->setMarks({});
    keyboard_->setAccessibleDescription(QString());
    otherNames_->clear();
    if (typingRest_ != nullptr) {
        typingRest_->stop();
    }
}

// Checks before anything is changed: a chord turned down leaves choice, name field and error text
// as they were.
bool DictionaryWindow::showChord(const DictionaryChord& chord) {
    if (!isValid(chord)) {
        return false;
    }
    setChoice(chord);
    nameEdit_->setText(text(chordSymbol(chord, language_)));
    nameError_->clear();
    return true;
}

bool DictionaryWindow::showPlayedNotes(std::span<const int> midiNotes) {
    const std::vector<HandChord> found = identifyHandChords(midiNotes);
    if (found.empty()) {
        otherNames_->setText(NoChord.in(language_));
        showHeldKeys(midiNotes);
        return false;
    }
    // The keyboard played it: the learner hears it already, and keys still coming would each
    // start it anew.
    const HandChord& played = found.front();
    setChoice(played.chord, Sound::Silent);
    const QString symbol = text(handChordSymbol(played, language_));
    nameEdit_->setText(symbol);
    nameError_->clear();
    QStringList others;
    for (const HandChord& other : found) {
        if (!(other == played)) {
            others << text(handChordSymbol(other, language_));
        }
    }
    showAnswer(others.isEmpty() ? QString() : SameNotes.in(language_) + others.join(", "));
    if (played.withoutFifth || played.foreignBass) {
        title_->setText(symbol);
        notes_->setText(text(handChordNotes(played, language_)));
    }
    markHeldKeys(midiNotes, played);
    showHeldKeys(midiNotes);
    return true;
}

void DictionaryWindow::markHeldKeys(std::span<const int> midiNotes, const HandChord& chord) {
    // The keys as the hand holds them: each in its own octave where the keyboard has it, one
    // from below or above moved into the keyboard by octaves.
    const int root = pitchClass(chord.chord.root);
    std::vector<DictionaryKeyMark> marks;
    for (const int note : midiNotes) {
        int height = note - KeyboardLowestMidiNote;
        while (height < 0) {
            height += SemitonesPerOctave;
        }
        while (height >= DictionaryKeyboard::KeyCount) {
            height -= SemitonesPerOctave;
        }
        const DictionaryKeyMark mark{height, colourOfInterval(note - root)};
        if (std::find(marks.begin(), marks.end(), mark) == marks.end()) {
            marks.push_back(mark);
        }
    }
    keyboard_->setMarks(std::move(marks));
}

void DictionaryWindow::showHeldKeys(std::span<const int> midiNotes) {
    // The keys as they are held, in their octaves, spelled by the chord they form.
    std::vector<int> held(midiNotes.begin(), midiNotes.end());
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    staff_->setPitches(spelledMidiNotes(held));
}

void DictionaryWindow::setChoice(const DictionaryChord& chord, Sound sound) {
    chord_ = chord;
    const QSignalBlocker rootsBlocked(roots_);
    const QSignalBlocker kindsBlocked(kinds_);
    const QSignalBlocker inversionsBlocked(inversionGroup_);
    // A root without a button of its own (a double sharp or flat) leaves none pressed; Tab then
    // reaches the grid at its letter's plain root.
    const bool hasButton = std::find(DictionaryRoots.begin(), DictionaryRoots.end(), chord.root) !=
                           DictionaryRoots.end();
    const SpelledNote reached = hasButton ? chord.root : SpelledNote{chord.root.letter, 0};
    roots_->setExclusive(false);
    for (std::size_t i = 0; i < rootButtons_.size(); ++i) {
        rootButtons_[i]->setChecked(DictionaryRoots[i] == chord.root);
        rootButtons_[i]->setFocusPolicy(DictionaryRoots[i] == reached ? Qt::StrongFocus
                                                                      : Qt::ClickFocus);
    }
    roots_->setExclusive(true);
    kinds_->setCurrentRow(chord.kind);
    const int tones = kindOf(chord).toneCount();
    for (int inversion = 0; inversion < MaxInversions; ++inversion) {
        QRadioButton& button = inversionButton(inversion);
        button.setEnabled(inversion < tones);
        button.setChecked(inversion == chord.inversion);
    }
    // The chord as played: its other names come from the notes alone.
    const std::vector<int> notes = midiNotes();
    showAnswer(otherNamesOf(identifyChords(notes)));
    if (sound == Sound::Play) {
        playAgain();
    } else if (sound == Sound::WhenTypingRests) {
        if (typingRest_ == nullptr) {
            typingRest_ = new QTimer(this);
            typingRest_->setSingleShot(true);
            typingRest_->setInterval(TypingRestMs);
            connect(typingRest_, &QTimer::timeout, this, &DictionaryWindow::playAgain);
        }
        typingRest_->start();
    }
}

QString DictionaryWindow::otherNamesOf(const std::vector<DictionaryChord>& chords) const {
    QStringList names;
    for (const DictionaryChord& other : chords) {
        if (!(other == chord_)) {
            names << text(chordSymbol(other, language_));
        }
    }
    if (names.isEmpty()) {
        return {};
    }
    return SameNotes.in(language_) + names.join(QStringLiteral(", "));
}

void DictionaryWindow::showAnswer(const QString& otherNames) {
    shown_ = true;
    const SpelledChord spelled = spellChord(chord_);
    title_->setText(text(chordTitle(chord_, language_)));
    notes_->setText(text(noteList(spelled, language_)));
    std::vector<DictionaryKeyMark> marks;
    QStringList described;
    for (const ChordTone& tone : spelled.tones()) {
        marks.push_back({tone.height, colourOfRole(tone.role)});
        described << text(noteName(tone.note, language_)) + QStringLiteral(" (") +
                         text(toneRoleName(tone.role, language_)) + QLatin1Char(')');
    }
    keyboard_->setMarks(std::move(marks));
    keyboard_->setAccessibleDescription(described.join(QStringLiteral(", ")));
    staff_->setPitches(closePositionPitches(chord_));
    otherNames_->setText(otherNames);
}

// Heights count semitones from the keyboard's lowest c, so a tone of height 7 becomes note 48 + 7
// = 55: what sounds is what is marked.
std::vector<int> DictionaryWindow::midiNotes() const {
    std::vector<int> notes;
    const SpelledChord spelled = spellChord(chord_);
    for (const ChordTone& tone : spelled.tones()) {
        notes.push_back(KeyboardLowestMidiNote + tone.height);
    }
    return notes;
}

void DictionaryWindow::playAgain() {
    if (!shown_) {
        return;
    }
    if (sound::ChordPlayer* player = services_.player ? services_.player() : nullptr) {
        player->play(midiNotes(), sound::PlayStyle::ArpeggioThenChord);
    }
}

void DictionaryWindow::nameTheChoices() {
    rootBox_->setTitle(RootHeading.in(language_));
    kindBox_->setTitle(KindHeading.in(language_));
    inversionBox_->setTitle(InversionHeading.in(language_));
    nameBox_->setTitle(NameHeading.in(language_));
    nameLabel_->setText(NameLabel.in(language_));
    play_->setText(PlayButton.in(language_));
    play_->setAccessibleName(QString(play_->text()).remove(QLatin1Char('&')).section(" (", 0, 0));
    close_->setText(CloseButton.in(language_));
    for (const auto& [button, words] :
         {std::pair{saveMusicXml_, SaveMusicXmlButton}, std::pair{worksheet_, WorksheetButton}}) {
        button->setText(words.in(language_));
        button->setAccessibleName(
            QString(button->text()).remove(QLatin1Char('&')).remove(QStringLiteral(" …")));
    }
    close_->setAccessibleName(QString(close_->text()).remove(QLatin1Char('&')));
    nameMarkLegend(*legend_, language_);
    for (std::size_t i = 0; i < rootButtons_.size(); ++i) {
        rootButtons_[i]->setText(text(noteName(DictionaryRoots[i], language_, NoteCase::Capital)));
        rootButtons_[i]->setAccessibleName(rootButtons_[i]->text());
    }
    for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
        kinds_->item(kind)->setText(kindItemText(kind, language_));
    }
    for (int inversion = 0; inversion < MaxInversions; ++inversion) {
        QRadioButton& button = inversionButton(inversion);
        button.setText(text(inversionName(inversion, language_)));
        button.setAccessibleName(button.text());
    }
}

void DictionaryWindow::setLanguage(NoteLanguage language) {
    if (language == language_) {
        return;
    }
    language_ = language;
    const QSignalBlocker blocked(english_);
    english_->setChecked(language == NoteLanguage::English);
    staff_->setLanguage(language);
    nameTheChoices();
    if (worksheetDialog_ != nullptr) {
        worksheetDialog_->languageChanged();
    }
    setChoice(chord_, Sound::Silent);
    nameEdit_->setText(text(chordSymbol(chord_, language_)));
    nameError_->clear();
}

void DictionaryWindow::refreshSoundButton() {
    showReplayAvailability(*play_, services_.player ? services_.player() : nullptr);
}

void DictionaryWindow::openWorksheet() {
    if (worksheetDialog_ == nullptr) {
        worksheetDialog_ =
            new WorksheetDialog({[this] { return chord_; }, [this] { return language_; }}, this);
    }
    worksheetDialog_->show();
    worksheetDialog_->raise();
    worksheetDialog_->activateWindow();
}

void DictionaryWindow::closeEvent(QCloseEvent* event) {
    // The worksheet takes its chords from the dictionary: it does not stay alone.
    if (worksheetDialog_ != nullptr) {
        worksheetDialog_->hide();
    }
    QWidget::closeEvent(event);
}

// Sound may have been switched while the window was hidden, so the button is set each time it is
// shown.
void DictionaryWindow::showEvent(QShowEvent* event) {
    refreshSoundButton();
    QWidget::showEvent(event);
}

// Steps from the pressed root, or from the first one when none is pressed, and wraps at the edges.
// If no root lies at the place reached, focus and choice stay.
void DictionaryWindow::moveRootFocus(int rowStep, int columnStep) {
    const int at = roots_->checkedId();
    const SpelledNote from = DictionaryRoots[static_cast<std::size_t>(std::max(at, 0))];
    // The count is added before the remainder because C++ keeps the sign: from row 0 one step up
    // gives (0 - 1 + 3) % 3 = 2, the last row.
    const int row = (rootRow(from) + rowStep + RootRows) % RootRows;
    const int letter = (from.letter + columnStep + LetterCount) % LetterCount;
    for (std::size_t i = 0; i < DictionaryRoots.size(); ++i) {
        if (rootRow(DictionaryRoots[i]) == row && DictionaryRoots[i].letter == letter) {
            rootButtons_[i]->setFocus(Qt::TabFocusReason);
            // click() rather than setChecked(), so that the group reports it and the chord is
            // shown and played as if chosen with the mouse.
            rootButtons_[i]->click();
            return;
        }
    }
}

bool DictionaryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys move along the grid of roots and press the root they reach, as the arrows
    // move along a group of option buttons.
    if (event->type() == QEvent::KeyPress &&
        std::find(rootButtons_.begin(), rootButtons_.end(), watched) != rootButtons_.end()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
            moveRootFocus(0, -1);
            // True ends the event here; otherwise the button would also handle the arrow and move
            // the focus by its own rule.
            return true;
        case Qt::Key_Right:
            moveRootFocus(0, 1);
            return true;
        case Qt::Key_Up:
            moveRootFocus(-1, 0);
            return true;
        case Qt::Key_Down:
            moveRootFocus(1, 0);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace klanglupe
