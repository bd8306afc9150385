#include "ui/practiceanswer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>

namespace klanglupe {

namespace {

// The note buttons by root, as one octave of a keyboard: the white keys side by side in the
// lower row, each black key above the border of the two white keys beside it. Columns count
// half a white key.
struct NoteKey {
    const char* text;
    int row;
    int column;
};

constexpr std::array<NoteKey, 12> NoteKeys{{
    {"C", 1, 0},
    {"Cis/Des", 0, 1},
    {"D", 1, 2},
    {"Dis/Es", 0, 3},
    {"E", 1, 4},
    {"F", 1, 6},
    {"Fis/Ges", 0, 7},
    {"G", 1, 8},
    {"Gis/As", 0, 9},
    {"A", 1, 10},
    {"Ais/Bb", 0, 11},
    {"H", 1, 12},
}};

constexpr std::array<const char*, 4> InversionTexts{"Grundakkord", "1.Umkehrung", "2.Umkehrung",
                                                    "3.Umkehrung"};

constexpr int ThirdInversion = 3;

QPushButton* toggleButton(const QString& text, QButtonGroup& group, int id) {
    auto* button = new QPushButton(text);
    button->setCheckable(true);
    button->setAccessibleName(text);
    group.addButton(button, id);
    return button;
}

// A frame without a caption around controls that belong together.
QGroupBox* frameAround(std::initializer_list<QWidget*> widgets) {
    auto* frame = new QGroupBox;
    auto* layout = new QVBoxLayout(frame);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return frame;
}

// The enabled button `step` places before (-1) or after (+1) the focused one, in the group's
// order; none at either end.
template <std::size_t N>
QPushButton* neighbour(const std::array<QPushButton*, N>& buttons, const QObject* focused,
                       int step) {
    const auto at = std::find(buttons.begin(), buttons.end(), focused);
    if (at == buttons.end()) {
        return nullptr;
    }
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

// Unchecks the group's checked button, which an exclusive group does not allow by a click.
void uncheckAll(QButtonGroup& group) {
    if (QAbstractButton* checked = group.checkedButton()) {
        group.setExclusive(false);
        checked->setChecked(false);
        group.setExclusive(true);
    }
}

} // namespace

PracticeAnswer::PracticeAnswer(QWidget* parent) : QWidget(parent) {
    noteGroup_ = new QButtonGroup(this);
    inversionGroup_ = new QButtonGroup(this);

    auto* noteGrid = new QGridLayout;
    noteGrid->setSpacing(0);
    QFont noteFont = font();
    noteFont.setPointSize(14);
    for (std::size_t i = 0; i < NoteKeys.size(); ++i) {
        const NoteKey& key = NoteKeys[i];
        QPushButton* button =
            toggleButton(QString::fromUtf8(key.text), *noteGroup_, static_cast<int>(i) + 1);
        button->setFont(noteFont);
        button->setMinimumWidth(64);
        button->setFixedHeight(64);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        noteGrid->addWidget(button, key.row, key.column, 1, 2);
        notes_[i] = button;
    }
    for (int column = 0; column < 14; ++column) {
        noteGrid->setColumnStretch(column, 1);
    }

    minor_ = new QCheckBox(QStringLiteral("Moll"));
    seventh_ = new QCheckBox(QStringLiteral("Sept"));
    minorSeventh_ = new QRadioButton(QStringLiteral("7"));
    majorSeventh_ = new QRadioButton(QStringLiteral("maj7"));
    minorSeventh_->setChecked(true);
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{minor_, seventh_, minorSeventh_, majorSeventh_}) {
        box->setAccessibleName(box->text());
    }
    for (std::size_t i = 0; i < InversionTexts.size(); ++i) {
        inversions_[i] = toggleButton(QString::fromUtf8(InversionTexts[i]), *inversionGroup_,
                                      static_cast<int>(i));
    }

    // The main window's right-hand column: "Moll" in its frame, the three inversions every
    // chord has, "Sept" framed with the third inversion, and the kind of seventh.
    auto* column = new QVBoxLayout;
    column->addWidget(frameAround({minor_}));
    column->addWidget(inversions_[0]);
    column->addWidget(inversions_[1]);
    column->addWidget(inversions_[2]);
    column->addWidget(frameAround({seventh_, inversions_[ThirdInversion]}));
    column->addWidget(frameAround({minorSeventh_, majorSeventh_}));
    column->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(noteGrid, 1);
    layout->addSpacing(16);
    layout->addLayout(column);

    // Tab: the notes (one stop, the arrows move within them), "Moll", "Sept", the kind of
    // seventh, the inversions.
    QWidget* previous = notes_.back();
    for (QWidget* next : std::initializer_list<QWidget*>{
             minor_, seventh_, minorSeventh_, majorSeventh_, inversions_[0], inversions_[1],
             inversions_[2], inversions_[ThirdInversion]}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // Exclusive buttons keep one stop for Tab; within them the arrows move and choose, as they do
    // among option buttons.
    for (QPushButton* button : notes_) {
        button->installEventFilter(this);
    }
    for (QPushButton* button : inversions_) {
        button->installEventFilter(this);
    }

    connect(noteGroup_, &QButtonGroup::buttonClicked, this, [this] { Q_EMIT changed(); });
    connect(inversionGroup_, &QButtonGroup::buttonClicked, this, [this] { Q_EMIT changed(); });
    connect(minor_, &QCheckBox::clicked, this, [this] { Q_EMIT changed(); });
    connect(seventh_, &QCheckBox::clicked, this, [this] {
        applySeventhRule();
        Q_EMIT changed();
    });
    connect(minorSeventh_, &QRadioButton::clicked, this, [this] { Q_EMIT changed(); });
    connect(majorSeventh_, &QRadioButton::clicked, this, [this] { Q_EMIT changed(); });
    applySeventhRule();
}

bool PracticeAnswer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = key->modifiers() == Qt::NoModifier ? arrowStep(key->key()) : 0;
    if (step == 0) {
        return QWidget::eventFilter(watched, event);
    }
    QPushButton* next = neighbour(notes_, watched, step);
    if (next == nullptr) {
        next = neighbour(inversions_, watched, step);
    }
    if (next != nullptr) {
        next->setFocus(Qt::TabFocusReason);
        next->click();
    }
    return true; // at either end the arrow does nothing
}

void PracticeAnswer::applySeventhRule() {
    const bool seventh = seventh_->isChecked();
    if (!seventh && inversions_[ThirdInversion]->isChecked()) {
        uncheckAll(*inversionGroup_);
    }
    inversions_[ThirdInversion]->setEnabled(seventh);
    minorSeventh_->setEnabled(seventh);
    majorSeventh_->setEnabled(seventh);
}

ChordSelection PracticeAnswer::selection() const {
    const int root = noteGroup_->checkedId();
    const int inversion = inversionGroup_->checkedId();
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
    if (chord.root < 1 || chord.root > 12 || chord.inversion < 0 ||
        chord.inversion > ThirdInversion || (chord.inversion == ThirdInversion && !chord.seventh)) {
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
    uncheckAll(*noteGroup_);
    uncheckAll(*inversionGroup_);
    minor_->setChecked(false);
    seventh_->setChecked(false);
    minorSeventh_->setChecked(true);
    applySeventhRule();
}

QPushButton& PracticeAnswer::noteButton(RootIndex root) const {
    return *notes_.at(static_cast<std::size_t>(root - 1));
}

QPushButton& PracticeAnswer::inversionButton(int inversion) const {
    return *inversions_.at(static_cast<std::size_t>(inversion));
}

QWidget& PracticeAnswer::firstControl() const {
    return *notes_.front();
}

QWidget& PracticeAnswer::lastControl() const {
    return *inversions_[ThirdInversion];
}

} // namespace klanglupe
