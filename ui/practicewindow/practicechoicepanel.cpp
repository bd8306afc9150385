// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicechoicepanel.h"

#include "practice/verdicttext.h"
#include "ui/dialogs/keyboardfocus.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <span>

namespace klanglupe {

namespace {

// Builds the page on which a practice round is set up, and turns its controls into a
// PracticeChoice and back. The constructor makes the controls, lays them out, connects them and
// then shows a default choice; connecting has to follow the layout, because it finds the buttons
// through the widget tree that the layout creates. The controls themselves hold the choice:
// choice() reads it from them whenever it is needed, and showChoice() writes it to them. A click
// on an option leads to userChanged(), which adjusts the visible groups, checks the choice again
// and reports the change.
template <typename Button>
Button* namedButton(const QString& text, const QString& accessibleName = {}) {
    auto* button = new Button(text);
    button->setAccessibleName(accessibleName.isEmpty() ? text : accessibleName);
    return button;
}

// The length is passed along because a string_view need not end in a zero byte.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The layout makes the box the parent of the widgets. Radio buttons exclude one another among the
// children of one parent, so each set of alternatives needs a box of its own.
QGroupBox* group(const QString& title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return box;
}

// A line that says why something is not offered; hidden while there is nothing to say, its room
// kept, so that nothing moves when it comes or goes.
QLabel* reasonLine(const QString& description) {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setAccessibleDescription(description);
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    // Room for two lines of text is held from the start, so a reason that wraps once does not push
    // the controls around it.
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
    label->hide();
    return label;
}

// An empty text hides the line; any other text shows it and is also its accessible name, so that
// what is read out matches what is seen.
void showReason(QLabel& label, const QString& text) {
    label.setText(text);
    label.setAccessibleName(text);
    label.setVisible(!text.isEmpty());
}

// The modes choice() goes through to find the checked one. A mode left out here could be chosen on
// the page but would be read back as See.
constexpr std::array<PracticeMode, 5> Modes{PracticeMode::See, PracticeMode::Hear,
                                            PracticeMode::Both, PracticeMode::Play,
                                            PracticeMode::Read};

} // namespace

PracticeChoicePanel::PracticeChoicePanel(QWidget* parent) : QWidget(parent) {
    makeChordChoice();
    makeRoundChoice();
    layOut();
    connectControls();
    // Radio buttons start unchecked. Showing a default choice selects a root set, a mode and the
    // hearing options, and brings the visible groups and the start button into line with them.
    showChoice(PracticeChoice{});
}

// The controls are made without a parent here; they get one only when layOut() puts them into
// their groups.
void PracticeChoicePanel::makeChordChoice() {
    // The roots each option stands for, named where they are chosen.
    const QString allRootNames =
        QStringLiteral("C, Cis/Des, D, Dis/Es, E, F, Fis/Ges, G, Gis/As, A, Ais/B, H");
    const QString whiteRootNames = QStringLiteral("C, D, E, F, G, A, H");
    allRoots_ = namedButton<QRadioButton>(QStringLiteral("Alle zwölf: C … H"),
                                          QStringLiteral("Töne: alle zwölf, ") + allRootNames);
    allRoots_->setToolTip(allRootNames + QStringLiteral(": die weißen und die schwarzen Tasten"));
    whiteRoots_ =
        namedButton<QRadioButton>(QStringLiteral("Nur weiße Tasten"),
                                  QStringLiteral("Töne: nur weiße Tasten, ") + whiteRootNames);
    whiteRoots_->setToolTip(whiteRootNames);
    major_ = namedButton<QCheckBox>(QStringLiteral("Dur"));
    minor_ = namedButton<QCheckBox>(QStringLiteral("Moll"));
    triads_ = namedButton<QCheckBox>(QStringLiteral("Dreiklänge"));
    sevenths_ = namedButton<QCheckBox>(QStringLiteral("7"), QStringLiteral("Septakkorde 7"));
    majorSevenths_ =
        namedButton<QCheckBox>(QStringLiteral("maj7"), QStringLiteral("Septakkorde maj7"));
    const std::array<QString, MaxInversionCount> inversionTexts{
        QStringLiteral("Grundakkord"), QStringLiteral("1.Umkehrung"), QStringLiteral("2.Umkehrung"),
        QStringLiteral("3.Umkehrung"), QStringLiteral("4.Umkehrung")};
    for (std::size_t i = 0; i < inversions_.size(); ++i) {
        inversions_[i] = namedButton<QCheckBox>(inversionTexts[i]);
    }
    // Replaces the name given in the loop, so that a listener also hears which chords this
    // inversion belongs to.
    inversions_[4]->setAccessibleName(QStringLiteral("4.Umkehrung (9, m9, maj9)"));
    for (std::size_t i = 0; i < furtherKinds_.size(); ++i) {
        // Label and words are looked up by position, and the same position indexes
        // PracticeChoice::furtherKinds, so box i, its text and its flag must stay in step.
        const QString label = fromView(furtherKindLabel(i));
        const QString words = fromView(furtherKindWords(i));
        // A symbol alone ("6", "9") says little to a screen reader's listener: the words follow.
        furtherKinds_[i] = namedButton<QCheckBox>(
            label, label == words ? label : label + QStringLiteral(": ") + words);
    }
}

void PracticeChoicePanel::makeRoundChoice() {
    // Option i stands for RoundLengths[i]; showChoice() and choice() rely on the same pairing.
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const QString count = QString::number(RoundLengths[i]);
        lengths_[i] = namedButton<QRadioButton>(count, count + QStringLiteral(" Fragen"));
    }
    // modeOption() finds an option by the numeric value of its PracticeMode, so the order of these
    // five must follow the enum. showSoundUnavailable() also relies on places 1 and 2 being the
    // two that need sound.
    modes_[0] = namedButton<QRadioButton>(QStringLiteral("Sehen"));
    modes_[1] = namedButton<QRadioButton>(QStringLiteral("Hören"));
    modes_[2] = namedButton<QRadioButton>(QStringLiteral("Beides"));
    modes_[3] = namedButton<QRadioButton>(QStringLiteral("Spielen"),
                                          QStringLiteral("Spielen: der Akkord wird genannt"));
    modes_[4] = namedButton<QRadioButton>(
        QStringLiteral("Noten lesen"),
        QStringLiteral("Noten lesen: der Akkord steht nur im Notensystem"));
    playFromNotes_ = namedButton<QCheckBox>(
        QStringLiteral("nach Noten"),
        QStringLiteral("Spielen nach Noten: der Akkord steht im Notensystem statt seines Namens"));
    soundReason_ = reasonLine(QStringLiteral("Warum nur Sehen, Spielen und Noten lesen gehen"));
    // Alt+S starts from anywhere on the page.
    start_ = namedButton<QPushButton>(QStringLiteral("&Start"), QStringLiteral("Start"));
    start_->setDefault(true);
    problem_ = reasonLine(QStringLiteral("Warum die Runde nicht beginnen kann"));
}

void PracticeChoicePanel::layOut() {
    auto* grid = new QGridLayout;
    grid->addWidget(group(QStringLiteral("Töne"), {allRoots_, whiteRoots_}), 0, 0);
    grid->addWidget(group(QStringLiteral("Dur / Moll"), {major_, minor_}), 0, 1);
    grid->addWidget(group(QStringLiteral("Akkorde"), {triads_, sevenths_, majorSevenths_}), 0, 2);
    grid->addWidget(group(QStringLiteral("Umkehrungen"),
                          {inversions_[0], inversions_[1], inversions_[2], inversions_[3]}),
                    1, 0);
    grid->addWidget(group(QStringLiteral("Fragen"), {lengths_[0], lengths_[1], lengths_[2]}), 1, 1);
    grid->addWidget(modeGroup(), 1, 2);
    // The further kinds in two rows, the fourth inversion last, since only the ninth chords have
    // it.
    auto* further = new QGroupBox(QStringLiteral("Weitere Akkorde (nur beim Spielen)"));
    auto* furtherGrid = new QGridLayout(further);
    // Close rows, so that with them the page still fits the board's height.
    const QMargins margins = furtherGrid->contentsMargins();
    furtherGrid->setContentsMargins(margins.left(), 0, margins.right(), 0);
    furtherGrid->setVerticalSpacing(0);
    constexpr int FurtherColumns = 7;
    // Runs one step past the further kinds, and that extra step places the fourth inversion. With
    // seven columns, position 6 ends row 0 and position 7 begins row 1 at column 0.
    for (std::size_t i = 0; i <= furtherKinds_.size(); ++i) {
        QCheckBox* box = i < furtherKinds_.size() ? furtherKinds_[i] : inversions_[4];
        furtherGrid->addWidget(box, static_cast<int>(i) / FurtherColumns,
                               static_cast<int>(i) % FurtherColumns);
    }
    furtherGroup_ = further;
    fitFurtherRows();
    grid->addWidget(further, 2, 0, 1, 3);
    // In the further kinds' place, which only "Spielen" shows.
    grid->addWidget(makeHearingChoice(), 2, 0, 1, 3);
    // The columns share the width alike, whatever their texts, so that no line that comes or
    // goes moves them.
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }

    // Setting this layout on the page makes the page the ancestor of everything placed in the
    // grid. From here on findChildren() reaches the options.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(soundReason_);
    layout->addWidget(start_, 0, Qt::AlignLeft);
    layout->addWidget(problem_);
}

// All five modes share this one box as their parent, which makes them exclusive across both
// columns. "nach Noten" is a checkbox and so stays independent of them.
QGroupBox* PracticeChoicePanel::modeGroup() const {
    // Two columns, so that the five ways and Spielen's notes take no more height than four rows:
    // those that show or play the chord, and those answered from a name or the staff, with
    // "nach Noten" under Spielen.
    auto* box = new QGroupBox(QStringLiteral("Art"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(modes_[0], 0, 0);
    grid->addWidget(modes_[1], 1, 0);
    grid->addWidget(modes_[2], 2, 0);
    grid->addWidget(modes_[3], 0, 1);
    auto* notes = new QHBoxLayout;
    // Indents the checkbox by the width of a radio button's indicator, so that it reads as
    // belonging to the option above it.
    notes->setContentsMargins(box->style()->pixelMetric(QStyle::PM_IndicatorWidth), 0, 0, 0);
    notes->addWidget(playFromNotes_);
    grid->addLayout(notes, 1, 1);
    grid->addWidget(modes_[4], 2, 1);
    return box;
}

QWidget* PracticeChoicePanel::makeHearingChoice() {
    // The place in this array is the numeric value of the HearingReference: choice() casts the
    // index to the enum and referenceOption() casts it back. Reordering the options means
    // reordering the enum.
    references_ = {
        namedButton<QRadioButton>(QStringLiteral("nichts"),
                                  QStringLiteral("Vor dem Akkord: nichts")),
        namedButton<QRadioButton>(QStringLiteral("den Grundton"),
                                  QStringLiteral("Vor dem Akkord: den Grundton")),
        namedButton<QRadioButton>(QStringLiteral("c′"),
                                  QStringLiteral("Vor dem Akkord: c′ (eingestrichenes c)"))};
    // Place 0 is the broken chord and place 1 the chord together, as chordTogetherOption() and
    // choice() expect.
    chordTogether_ = {
        namedButton<QRadioButton>(QStringLiteral("gebrochen vom Bass, dann zusammen"),
                                  QStringLiteral("Akkord gebrochen vom Bass")),
        namedButton<QRadioButton>(QStringLiteral("zusammen"), QStringLiteral("Akkord zusammen"))};
    auto* box = new QGroupBox(QStringLiteral("Hören"));
    auto* rows = new QGridLayout(box);
    const QMargins margins = rows->contentsMargins();
    rows->setContentsMargins(margins.left(), 0, margins.right(), 0);
    rows->setVerticalSpacing(0);
    // Each row's options in a parent of their own: exclusive among themselves.
    const auto addRow = [rows](int row, const QString& title,
                               std::span<QRadioButton* const> options) {
        auto* line = new QWidget;
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QRadioButton* option : options) {
            layout->addWidget(option);
        }
        // The stretch takes up the spare width, so the options stay together at the left of their
        // row.
        layout->addStretch(1);
        rows->addWidget(new QLabel(title), row, 0);
        rows->addWidget(line, row, 1);
    };
    addRow(0, QStringLiteral("Vor dem Akkord:"), references_);
    addRow(1, QStringLiteral("Akkord:"), chordTogether_);
    hearingGroup_ = box;
    return box;
}

// Searching the widget tree means that an option added to the page later is connected without
// being listed here, provided it is in the layout by now.
void PracticeChoicePanel::connectControls() {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button != start_) {
            // clicked comes from the user, not from setChecked(), so showChoice() can set the
            // controls one by one without reporting half-set choices.
            connect(button, &QAbstractButton::clicked, this, &PracticeChoicePanel::userChanged);
        }
    }
    connect(start_, &QPushButton::clicked, this, [this] {
        // The choice is checked again at the moment of starting, so startRequested() goes out only
        // for a choice without a problem, whatever state the button was left in.
        if (checkChoice(choice()) == ChoiceProblem::None) {
            Q_EMIT startRequested();
        }
    });
    // Return and Enter press "Start", the page's default, from any of its options.
    onReturn(*this, [this] {
        if (start_->isEnabled()) {
            start_->click();
        }
    });
}

// The page is brought up to date before the signal, so a receiver finds the groups and the start
// button already matching the new choice.
void PracticeChoicePanel::userChanged() {
    showFurtherKinds();
    showProblem();
    Q_EMIT choiceChanged();
}

// The button and the reason come from the same check of the same choice, so they cannot disagree.
// The mode is passed along for the wording of the reason.
void PracticeChoicePanel::showProblem() {
    const PracticeChoice chosen = choice();
    const ChoiceProblem problem = checkChoice(chosen);
    start_->setEnabled(problem == ChoiceProblem::None);
    showReason(*problem_, QString::fromStdString(choiceProblemText(problem, chosen.mode)));
}

// Comparing the parent picks out the boxes of the further kinds, including the fourth inversion,
// and leaves the page's other checkboxes alone. Each gets the taller of text line and indicator
// plus 2 pixels: a line of 15 and an indicator of 13 give 17.
void PracticeChoicePanel::fitFurtherRows() {
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        if (box->parentWidget() == furtherGroup_) {
            box->setFixedHeight(std::max(box->fontMetrics().lineSpacing(),
                                         box->style()->pixelMetric(QStyle::PM_IndicatorHeight)) +
                                2);
        }
    }
}

void PracticeChoicePanel::changeEvent(QEvent* event) {
    // A fixed height does not follow the font by itself, so larger text would be cut off without
    // this.
    if (event->type() == QEvent::FontChange) {
        fitFurtherRows();
    }
    QWidget::changeEvent(event);
}

// Hiding or disabling a control leaves its tick alone. Further kinds chosen for Spielen are
// therefore still reported by choice() under another mode, and are there again when the learner
// comes back. Call it after each change of mode, also one made by setChecked().
void PracticeChoicePanel::showFurtherKinds() {
    const bool playing = modes_[static_cast<std::size_t>(PracticeMode::Play)]->isChecked();
    furtherGroup_->setVisible(playing);
    playFromNotes_->setEnabled(playing);
    hearingGroup_->setVisible(playsChord(choice().mode));
}

void PracticeChoicePanel::showChoice(const PracticeChoice& choice) {
    (choice.roots == RootSet::WhiteKeys ? whiteRoots_ : allRoots_)->setChecked(true);
    major_->setChecked(choice.major);
    minor_->setChecked(choice.minor);
    triads_->setChecked(choice.triads);
    sevenths_->setChecked(choice.sevenths);
    majorSevenths_->setChecked(choice.majorSevenths);
    for (std::size_t i = 0; i < inversions_.size(); ++i) {
        inversions_[i]->setChecked(choice.inversions[i]);
    }
    for (std::size_t i = 0; i < furtherKinds_.size(); ++i) {
        furtherKinds_[i]->setChecked(choice.furtherKinds[i]);
    }
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        // Qt does not let the checked button of an exclusive set be unchecked directly; it gives
        // way when another one is checked. A length that is not in RoundLengths therefore leaves
        // the earlier option standing, or none if none was checked.
        lengths_[i]->setChecked(RoundLengths[i] == choice.roundLength);
    }
    // A mode that plays the chord falls back to See while sound is unavailable. The wanted mode is
    // not remembered, so choice() then returns See and not what was passed in.
    modeOption(soundAvailable_ || !playsChord(choice.mode) ? choice.mode : PracticeMode::See)
        .setChecked(true);
    playFromNotes_->setChecked(choice.playFromNotes);
    referenceOption(choice.reference).setChecked(true);
    chordTogetherOption(choice.chordTogether).setChecked(true);
    showFurtherKinds();
    showProblem();
}

PracticeChoice PracticeChoicePanel::choice() const {
    PracticeChoice choice;
    choice.roots = whiteRoots_->isChecked() ? RootSet::WhiteKeys : RootSet::All;
    choice.major = major_->isChecked();
    choice.minor = minor_->isChecked();
    choice.triads = triads_->isChecked();
    choice.sevenths = sevenths_->isChecked();
    choice.majorSevenths = majorSevenths_->isChecked();
    for (std::size_t i = 0; i < inversions_.size(); ++i) {
        choice.inversions[i] = inversions_[i]->isChecked();
    }
    for (std::size_t i = 0; i < furtherKinds_.size(); ++i) {
        choice.furtherKinds[i] = furtherKinds_[i]->isChecked();
    }
    // Zero stands for no length chosen, so that checkChoice() sees the missing option and not a
    // default length.
    choice.roundLength = 0;
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        if (lengths_[i]->isChecked()) {
            choice.roundLength = RoundLengths[i];
        }
    }
    // See is the answer when no mode is checked; otherwise the single checked option replaces it.
    choice.mode = PracticeMode::See;
    for (const PracticeMode mode : Modes) {
        if (modeOption(mode).isChecked()) {
            choice.mode = mode;
        }
    }
    // Kept while another way is chosen, for Spielen, which alone writes its question as notes.
    choice.playFromNotes = playFromNotes_->isChecked();
    // If no option is checked, the reference keeps the default of a new PracticeChoice.
    for (std::size_t i = 0; i < references_.size(); ++i) {
        if (references_[i]->isChecked()) {
            choice.reference = static_cast<HearingReference>(i);
        }
    }
    choice.chordTogether = chordTogether_[1]->isChecked();
    return choice;
}

// An empty reason means that sound is available. The two modes that need it are then enabled
// again, but a learner who was moved to See stays there: with Hören chosen, a reason switches to
// Sehen, and a later empty reason only makes Hören selectable.
void PracticeChoicePanel::showSoundUnavailable(const QString& reason) {
    soundAvailable_ = reason.isEmpty();
    modes_[1]->setEnabled(soundAvailable_);
    modes_[2]->setEnabled(soundAvailable_);
    if (!soundAvailable_ && (modes_[1]->isChecked() || modes_[2]->isChecked())) {
        modes_[0]->setChecked(true);
    }
    // The switch to See sends no clicked signal, so the hearing options have to be hidden from
    // here.
    showFurtherKinds();
    showReason(*soundReason_, reason);
}

// at() throws std::out_of_range for a number outside the array; a negative one becomes a huge
// index in the cast and is caught in the same way.
QCheckBox& PracticeChoicePanel::inversionBox(int inversion) const {
    return *inversions_.at(static_cast<std::size_t>(inversion));
}

// Takes the position among the further kinds, counted from 0, not a chord kind; a position past
// the end throws.
QCheckBox& PracticeChoicePanel::furtherKindBox(std::size_t position) const {
    return *furtherKinds_.at(position);
}

// Takes the place of the option, not the number of questions: 0 is the option for RoundLengths[0].
QRadioButton& PracticeChoicePanel::lengthOption(int index) const {
    return *lengths_.at(static_cast<std::size_t>(index));
}

QRadioButton& PracticeChoicePanel::referenceOption(HearingReference reference) const {
    return *references_.at(static_cast<std::size_t>(reference));
}

QRadioButton& PracticeChoicePanel::chordTogetherOption(bool together) const {
    return *chordTogether_[together ? 1 : 0];
}

// Relies on the enum's values counting up from 0 in the order in which makeRoundChoice() fills the
// array.
QRadioButton& PracticeChoicePanel::modeOption(PracticeMode mode) const {
    return *modes_.at(static_cast<std::size_t>(mode));
}

} // namespace klanglupe
