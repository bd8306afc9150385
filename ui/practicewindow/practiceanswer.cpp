// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practiceanswer.h"

#include "chord/chordbuilder.h"
#include "controls/gadgetnumber.h"
#include "controls/seventhrule.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/platform/exclusivegroup.h"
#include "ui/practicewindow/scaledboard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace klanglupe {

namespace {

// Serves both as index into inversions_ and as id in the inversion group.
constexpr int ThirdInversion = 3;

// The note buttons' font, in points, as the main window gives them.
constexpr qreal NoteFontPoints = 14;

// Creates control n of the main window on the board, at its place there and with its text.
template <typename Control>
Control* placed(ScaledBoard& board, gadget::GadgetNumber n, qreal pointSize = 0) {
    // Without a look for n the control is still made as the board's child, but gets neither place
    // nor text.
    const std::optional<MainWindowControl> look = mainWindowControl(n);
    auto* control = new Control(&board);
    if (look) {
        const platform::Place& place = look->place;
        board.place(*control, QRect(place.left, place.top, place.width, place.height), pointSize);
        // A QGroupBox is no QAbstractButton, so the frames get their place here but no text.
        if constexpr (std::is_base_of_v<QAbstractButton, Control>) {
            const QString text =
                QString::fromUtf8(look->text.data(), static_cast<qsizetype>(look->text.size()));
            control->setText(text);
            control->setAccessibleName(text);
        }
    }
    return control;
}

// The id is what checkedId() later returns, so selection() depends on the numbering chosen by the
// callers.
QPushButton* toggleButton(ScaledBoard& board, gadget::GadgetNumber n, QButtonGroup& group, int id,
                          qreal pointSize = 0) {
    auto* button = placed<QPushButton>(board, n, pointSize);
    button->setCheckable(true);
    group.addButton(button, id);
    return button;
}

// The enabled button `step` places before (-1) or after (+1) the focused one, in the group's
// order; none at either end.
template <std::size_t N>
QPushButton* neighbour(const std::array<QPushButton*, N>& buttons, const QObject* focused,
                       int step) {
    // A focused object that is not in this array gives null, which lets eventFilter try one array
    // after the other with the same call.
    const auto at = std::find(buttons.begin(), buttons.end(), focused);
    if (at == buttons.end()) {
        return nullptr;
    }
    // Signed, so that going back from the first button gives -1 and ends the loop. Going right
    // from index 2 of the inversions while index 3 is disabled runs on to 4 and returns null.
    auto index = static_cast<int>(at - buttons.begin()) + step;
    for (; index >= 0 && index < static_cast<int>(N); index += step) {
        QPushButton* candidate = buttons[static_cast<std::size_t>(index)];
        if (candidate->isEnabled()) {
            return candidate;
        }
    }
    return nullptr;
}

// The arrow keys' step: Left and Up go back, Right and Down forward; 0 for any other key.
int arrowStep(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// The board owns this object. The button groups must exist before the buttons join them, and the
// seventh rule comes last because it touches controls made in makeChordControls.
PracticeAnswer::PracticeAnswer(ScaledBoard& board) : QObject(&board) {
    noteGroup_ = new QButtonGroup(this);
    inversionGroup_ = new QButtonGroup(this);
    makeFrames(board);
    makeNoteButtons(board);
    makeChordControls(board);
    setTabOrder();
    connectControls();
    applySeventhRule();
}

void PracticeAnswer::makeFrames(ScaledBoard& board) {
    // The frames first, so that the controls they surround lie above them; they take no click.
    constexpr std::array frameNumbers{gadget::MinorFrame, gadget::SeventhFrame,
                                      gadget::OptionFrame};
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        frames_[i] = placed<QGroupBox>(board, frameNumbers[i]);
        frames_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void PracticeAnswer::makeNoteButtons(ScaledBoard& board) {
    // The group id is the root itself, while the array starts at zero: root 1 lies in notes_[0]
    // with id 1, root 12 in notes_[11] with id 12.
    for (RootIndex root = 1; root <= 12; ++root) {
        notes_[static_cast<std::size_t>(root - 1)] =
            toggleButton(board, gadget::NoteButtonOfRoot[static_cast<std::size_t>(root)],
                         *noteGroup_, root, NoteFontPoints);
    }
}

void PracticeAnswer::makeChordControls(ScaledBoard& board) {
    minor_ = placed<QCheckBox>(board, gadget::MinorCheckBox);
    // Adding i relies on the four inversion buttons having consecutive gadget numbers. The ids 0
    // to 3 equal the inversion, so 0 is a real choice here.
    for (int i = 0; i <= ThirdInversion; ++i) {
        inversions_[static_cast<std::size_t>(i)] =
            toggleButton(board, gadget::RootPositionButton + i, *inversionGroup_, i);
    }
    seventh_ = placed<QCheckBox>(board, gadget::SeventhCheckBox);
    minorSeventh_ = placed<QRadioButton>(board, gadget::MinorSeventhOption);
    majorSeventh_ = placed<QRadioButton>(board, gadget::MajorSeventhOption);
    // Radio buttons with the same parent exclude each other, so "7" and "maj7" need no button
    // group; checking one at the start gives the pair a definite choice.
    minorSeventh_->setChecked(true);
}

void PracticeAnswer::setTabOrder() {
    // Tab: the notes (one stop, the arrows move within them), then the column beside them top to
    // bottom as it reads: "Moll", the inversions above "Sept" (one stop with the fourth, the
    // arrows move within them), "Sept", the fourth inversion in its frame, the kind of seventh.
    QWidget* previous = nullptr;
    for (QPushButton* note : notes_) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, note);
        }
        previous = note;
    }
    for (QWidget* next : std::initializer_list<QWidget*>{
             minor_, inversions_[0], inversions_[1], inversions_[2], seventh_,
             inversions_[ThirdInversion], minorSeventh_, majorSeventh_}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // One stop for each row of toggles from the start, as the toolkit keeps once the focus has
    // been in it: the first, until the focus moves it.
    const auto firstAlone = [](auto& row) {
        std::for_each(std::next(row.begin()), row.end(),
                      [](QPushButton* button) { button->setFocusPolicy(Qt::ClickFocus); });
    };
    firstAlone(notes_);
    firstAlone(inversions_);
}

void PracticeAnswer::connectControls() {
    // Exclusive buttons keep one stop for Tab; within them the arrows move and choose, as they do
    // among option buttons.
    for (QPushButton* button : notes_) {
        button->installEventFilter(this);
    }
    for (QPushButton* button : inversions_) {
        button->installEventFilter(this);
    }
    // clicked comes from the user or from click(), not from setChecked, so filling in an answer by
    // program does not report a change.
    const auto report = [this] { Q_EMIT changed(); };
    connect(noteGroup_, &QButtonGroup::buttonClicked, this, report);
    connect(inversionGroup_, &QButtonGroup::buttonClicked, this, report);
    connect(minor_, &QCheckBox::clicked, this, report);
    // The rule runs before the signal, so a listener that calls selection() never sees a third
    // inversion left over from a "Sept" just switched off.
    connect(seventh_, &QCheckBox::clicked, this, [this] {
        applySeventhRule();
        Q_EMIT changed();
    });
    connect(minorSeventh_, &QRadioButton::clicked, this, report);
    connect(majorSeventh_, &QRadioButton::clicked, this, report);
}

// Sees the key presses of notes and inversions before the buttons do, and takes the plain arrows
// for itself; other events go on as usual.
bool PracticeAnswer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // An arrow together with Shift, Ctrl or Alt counts as step 0 and is left to the button.
    const int step = key->modifiers() == Qt::NoModifier ? arrowStep(key->key()) : 0;
    if (step == 0) {
        return QObject::eventFilter(watched, event);
    }
    // No button is in both arrays, so the second search cannot lead from the last note over to the
    // inversions.
    QPushButton* next = neighbour(notes_, watched, step);
    if (next == nullptr) {
        next = neighbour(inversions_, watched, step);
    }
    if (next != nullptr) {
        next->setFocus(Qt::TabFocusReason);
        // click() checks the button and emits clicked, so the arrow chooses as the mouse does:
        // Right on root 1 checks root 2 and changed() follows.
        next->click();
    }
    return true; // at either end the arrow does nothing
}

// Brings the third inversion, "7" and "maj7" in line with "Sept" and with enabled_. Needed after a
// change to either, since setChecked alone does not trigger it.
void PracticeAnswer::applySeventhRule() {
    const bool seventh = seventh_->isChecked();
    if (!seventh && inversions_[ThirdInversion]->isChecked()) {
        // An exclusive group refuses to uncheck its checked button by setChecked(false), hence the
        // helper. Afterwards no inversion is chosen and complete() is false.
        platform::uncheckGroup(*inversionGroup_);
    }
    gadget::applySeventhRule(seventh, [this](gadget::GadgetNumber number, bool usable) {
        if (QWidget* control = seventhControl(number)) {
            // Both conditions must hold, so a "Sept" shown in a disabled answer does not make its
            // dependent controls usable.
            control->setEnabled(enabled_ && usable);
        }
    });
}

// Maps the shared rule's gadget numbers to this object's controls; null for a number it has no
// dependent control for, which the caller skips.
QWidget* PracticeAnswer::seventhControl(int number) const {
    switch (number) {
    case gadget::ThirdInversionButton:
        return inversions_[ThirdInversion];
    case gadget::MinorSeventhOption:
        return minorSeventh_;
    case gadget::MajorSeventhOption:
        return majorSeventh_;
    default:
        return nullptr;
    }
}

// enabled_ must be stored before the rule runs, because the rule reads it. The three controls that
// depend on "Sept" are left out of the loops, as the rule alone decides on them.
void PracticeAnswer::setEnabled(bool enabled) {
    enabled_ = enabled;
    for (QPushButton* button : notes_) {
        button->setEnabled(enabled);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{inversions_[0], inversions_[1],
                                                            inversions_[2], minor_, seventh_}) {
        control->setEnabled(enabled);
    }
    applySeventhRule();
}

// Hiding leaves checks and enabled states as they are, so the answer is still there when the
// controls come back.
void PracticeAnswer::setVisible(bool visible) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             minor_, seventh_, minorSeventh_, majorSeventh_, frames_[0], frames_[1], frames_[2]}) {
        control->setVisible(visible);
    }
    for (QPushButton* button : notes_) {
        button->setVisible(visible);
    }
    for (QPushButton* button : inversions_) {
        button->setVisible(visible);
    }
}

ChordSelection PracticeAnswer::selection() const {
    // checkedId() is -1 when nothing is checked. Roots start at 1 and inversions at 0, hence the
    // two different tests below.
    const int root = noteGroup_->checkedId();
    const int inversion = inversionGroup_->checkedId();
    // "maj7" may stay checked while "Sept" is off; it then counts as false.
    return {root > 0 ? root : NoRoot, minor_->isChecked(), seventh_->isChecked(),
            seventh_->isChecked() && majorSeventh_->isChecked(),
            inversion >= 0 ? inversion : NoInversion};
}

bool PracticeAnswer::complete() const {
    const ChordSelection chord = selection();
    return chord.root != NoRoot && chord.inversion != NoInversion;
}

void PracticeAnswer::showSelection(const ChordSelection& chord) {
    clear();
    if (!isBuildable(chord)) {
        return;
    }
    notes_[static_cast<std::size_t>(chord.root - 1)]->setChecked(true);
    minor_->setChecked(chord.minor);
    seventh_->setChecked(chord.seventh);
    (chord.seventh && chord.majorSeventh ? majorSeventh_ : minorSeventh_)->setChecked(true);
    applySeventhRule();
    inversions_[static_cast<std::size_t>(chord.inversion)]->setChecked(true);
}

void PracticeAnswer::clear() {
    platform::uncheckGroup(*noteGroup_);
    platform::uncheckGroup(*inversionGroup_);
    minor_->setChecked(false);
    seventh_->setChecked(false);
    minorSeventh_->setChecked(true);
    applySeventhRule();
}

// at() throws std::out_of_range for a root outside 1 to 12; root 0 becomes a huge index through
// the unsigned cast.
QPushButton& PracticeAnswer::noteButton(RootIndex root) const {
    return *notes_.at(static_cast<std::size_t>(root - 1));
}

// The inversion is the index itself, so 4 or -1 throws.
QPushButton& PracticeAnswer::inversionButton(int inversion) const {
    return *inversions_.at(static_cast<std::size_t>(inversion));
}

QWidget& PracticeAnswer::firstControl() const {
    return *notes_.front();
}

QWidget& PracticeAnswer::lastControl() const {
    return *majorSeventh_;
}

} // namespace klanglupe
