// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/settingsdialog.h"

#include "ui/dialogs/closebutton.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/dialogs/statusline.h"
#include "ui/options/settingchoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace klanglupe {

namespace {

// Builds the settings window from SettingTable and carries values both ways between its controls
// and the program. The constructor makes the groups, where a row of the table becomes a control
// kept in controls_ under its setting's id; showValues, values and control look it up there. A
// change in a control goes through report, which emits settingChanged unless showValues is writing
// at that moment. The status methods set their line's text and then call fitHeight, so that a
// visible window can grow to hold it.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// "Kein Ton: " before a reason, unless the reason already begins with it.
QString reasonLine(const QString& prefix, const std::string& reason) {
    const QString said = QString::fromStdString(reason);
    return said.startsWith(prefix) ? said : prefix + said;
}

QString valueText(const SettingDefinition& setting, int value) {
    return QString::number(value) + text(setting.unit);
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Einstellungen – KLANGLUPE"));
    setObjectName(QStringLiteral("settings"));

    QFormLayout* soundForm = nullptr;
    QGroupBox* sound = makeGroup(SettingGroup::Sound, QStringLiteral("Ton"), soundForm);
    soundStatus_ = statusLine(QStringLiteral("Warum es keinen Ton gibt"));
    soundForm->addRow(soundStatus_);

    QFormLayout* midiForm = nullptr;
    QGroupBox* midi = makeGroup(SettingGroup::Midi, QStringLiteral("MIDI"), midiForm);
    makeMidiRows(*midiForm);

    QFormLayout* chordsForm = nullptr;
    QGroupBox* chords = makeGroup(SettingGroup::Chords, QStringLiteral("Akkorde"), chordsForm);

    storageStatus_ = statusLine(QStringLiteral("Ob die Einstellungen gespeichert werden"));
    moduleStatus_ = statusLine(QStringLiteral("Was das Programm nicht laden kann"));

    QDialogButtonBox* buttons = closeButtonRow(*this);
    // Added after the three groups, so that Close ends the Tab order.
    focusOrder_.push_back(buttons->button(QDialogButtonBox::Close));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sound);
    layout->addWidget(midi);
    layout->addWidget(chords);
    layout->addWidget(storageStatus_);
    layout->addWidget(moduleStatus_);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Qt orders only widgets of the same window, and the layouts above are what bring the controls
    // into this dialog, so this has to follow them. Each control is linked to the one made before
    // it.
    for (std::size_t i = 1; i < focusOrder_.size(); ++i) {
        setTabOrder(focusOrder_[i - 1], focusOrder_[i]);
    }

    // Needs the controls and value labels in place, since it writes through both arrays.
    showValues(defaultSettingValues());
    // With no inputs and no reason the line says that no MIDI keyboard is connected, until the
    // caller knows more.
    showMidiStatus({}, {});
    applyDesktopLook(*this);
    focusOrder_.front()->setFocus();
}

// form is an output: it is pointed at the new box's form, so that the caller can add rows which
// are not in the table, such as a status line, below the settings.
QGroupBox* SettingsDialog::makeGroup(SettingGroup group, const QString& title, QFormLayout*& form) {
    auto* box = new QGroupBox(title);
    form = new QFormLayout(box);
    for (const SettingDefinition& setting : SettingTable) {
        if (setting.group == group) {
            addSettingRow(setting, *form);
        }
    }
    return box;
}

// Makes the control the row asks for, connects its change signal to report and files it in
// controls_ and focusOrder_. The slider's lambdas keep a reference to setting, so the row passed
// in must outlive the slider; makeGroup passes the table's own elements, not copies.
void SettingsDialog::addSettingRow(const SettingDefinition& setting, QFormLayout& form) {
    const SettingId id = setting.id;
    QWidget* control = nullptr;
    switch (setting.control) {
    case SettingControl::CheckBox: {
        auto* box = new QCheckBox(text(setting.label));
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) { report(id, on ? 1 : 0); });
        form.addRow(box);
        control = box;
        break;
    }
    case SettingControl::Slider: {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(setting.min, setting.max);
        slider->setSingleStep(setting.singleStep);
        slider->setPageStep(setting.pageStep);
        slider->setTracking(false); // a drag reports its end, the keys report every step
        slider->setMinimumWidth(slider->fontMetrics().averageCharWidth() * 24);
        auto* value = new QLabel;
        // Reserves the width of the largest value with its unit, so that the slider keeps its
        // length when the number gains a digit, say from 9 to 10.
        value->setMinimumWidth(
            value->fontMetrics().horizontalAdvance(valueText(setting, setting.max)));
        valueLabels_[static_cast<std::size_t>(id)] = value;
        // The value beside the slider follows a drag at once.
        connect(slider, &QSlider::sliderMoved, value,
                [value, &setting](int v) { value->setText(valueText(setting, v)); });
        // sliderMoved comes only from a drag; steps by key and calls of setValue arrive here, so
        // the text is written here as well.
        connect(slider, &QSlider::valueChanged, this, [this, id, value, &setting](int v) {
            value->setText(valueText(setting, v));
            report(id, v);
        });
        auto* row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(value);
        // The field is a layout, for which Qt sets no buddy of its own, unlike for a widget. The
        // label text must not be empty, as Qt then makes no label to cast below.
        form.addRow(text(setting.label), row);
        // The form's label names its field for the mnemonic.
        qobject_cast<QLabel*>(form.labelForField(row))->setBuddy(slider);
        control = slider;
        break;
    }
    case SettingControl::Choice: {
        // What this machine offers; a stored value that is gone shows as the first.
        auto* choice = new QComboBox;
        // Each item carries its value as data, because its index depends on what is offered.
        for (const SettingChoice& offered : settingChoices(id)) {
            choice->addItem(QString::fromStdString(offered.label), offered.value);
        }
        // Its list, a window of its own, made now: the desktop's look reaches it with the rest.
        static_cast<void>(choice->view());
        // Connected after the items are in: adding the first moves the index from -1 to 0, which
        // is no choice of the user's.
        connect(choice, &QComboBox::currentIndexChanged, this,
                [this, id, choice](int index) { report(id, choice->itemData(index).toInt()); });
        form.addRow(text(setting.label), choice);
        control = choice;
        break;
    }
    case SettingControl::SpinBox: {
        auto* spin = new QSpinBox;
        spin->setRange(setting.min, setting.max);
        spin->setSingleStep(setting.singleStep);
        spin->setSuffix(text(setting.unit));
        spin->setKeyboardTracking(false); // typed digits count once the number is complete
        connect(spin, &QSpinBox::valueChanged, this, [this, id](int v) { report(id, v); });
        // The table must list the switch directly before its number and in the same group. As the
        // first row of a form the number has nothing to join and gets a labelled row of its own.
        if (setting.besideTheSwitchBefore && form.rowCount() > 0) {
            // The switch's line, taken back, holds the number after it; the row's layout items
            // are the caller's to delete once the widget is out of them.
            const QFormLayout::TakeRowResult taken = form.takeRow(form.rowCount() - 1);
            // Fetched before the items are deleted; deleting a layout item leaves its widget
            // alive. A switch fills its whole row, so labelItem is null here, which delete
            // accepts.
            QWidget* before = taken.fieldItem->widget();
            delete taken.labelItem;
            delete taken.fieldItem;
            auto* line = new QHBoxLayout;
            line->addWidget(before);
            line->addWidget(spin);
            line->addStretch(1);
            form.addRow(line);
        } else {
            form.addRow(text(setting.label), spin);
        }
        control = spin;
        break;
    }
    }
    // A new kind of control needs a case that sets control, which is used unchecked from here on.
    control->setAccessibleName(text(setting.accessibleName));
    controls_[static_cast<std::size_t>(id)] = control;
    focusOrder_.push_back(control);
}

void SettingsDialog::makeMidiRows(QFormLayout& form) {
    midiInputs_ = new QListWidget;
    midiInputs_->setAccessibleName(QStringLiteral("MIDI-Eingänge"));
    midiInputs_->setSelectionMode(QAbstractItemView::NoSelection);
    // About six lines of text; a longer list scrolls.
    midiInputs_->setMaximumHeight(midiInputs_->fontMetrics().height() * 6);
    midiStatus_ = statusLine(QStringLiteral("Warum es kein MIDI gibt"));
    form.addRow(QStringLiteral("MIDI-&Eingänge:"), midiInputs_);
    form.addRow(midiStatus_);
    focusOrder_.push_back(midiInputs_);
}

// Controls emit their signals directly from within setChecked, setValue or setCurrentIndex, so
// showing_ is still true when showValues causes the call. A queued connection would arrive after
// the flag is cleared and be reported as the user's change.
void SettingsDialog::report(SettingId id, int value) {
    if (!showing_) {
        Q_EMIT settingChanged(id, value);
    }
}

void SettingsDialog::showValues(const SettingValues& values) {
    showing_ = true;
    for (const SettingDefinition& setting : SettingTable) {
        QWidget* widget = controls_[static_cast<std::size_t>(setting.id)];
        const int value = values[setting.id];
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setChecked(value != 0);
        } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
            slider->setValue(value);
            // setValue emits nothing when the value stays the same, so the label cannot rely on
            // the signal. It reads the slider back to show the clamped number: 150 on a range up
            // to 100 reads as 100.
            valueLabels_[static_cast<std::size_t>(setting.id)]->setText(
                valueText(setting, slider->value()));
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            spin->setValue(value);
        } else if (auto* choice = qobject_cast<QComboBox*>(widget)) {
            // findData gives -1 for a value that is not offered, which becomes index 0.
            choice->setCurrentIndex(std::max(0, choice->findData(value)));
        }
    }
    showing_ = false;
}

// Reads the controls, not what showValues was given: a clamped number comes back clamped, and a
// choice that is not offered comes back as the first one's value.
SettingValues SettingsDialog::values() const {
    SettingValues shown;
    for (const SettingDefinition& setting : SettingTable) {
        const QWidget* widget = controls_[static_cast<std::size_t>(setting.id)];
        if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
            shown[setting.id] = box->isChecked() ? 1 : 0;
        } else if (const auto* slider = qobject_cast<const QSlider*>(widget)) {
            shown[setting.id] = slider->value();
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(widget)) {
            shown[setting.id] = spin->value();
        } else if (const auto* choice = qobject_cast<const QComboBox*>(widget)) {
            shown[setting.id] = choice->currentData().toInt();
        }
    }
    return shown;
}

QWidget& SettingsDialog::control(SettingId id) const {
    return *controls_[static_cast<std::size_t>(id)];
}

void SettingsDialog::showSoundStatus(const std::string& reason) {
    showStatus(*soundStatus_,
               reason.empty() ? QString() : reasonLine(QStringLiteral("Kein Ton: "), reason));
    fitHeight();
}

void SettingsDialog::showMidiStatus(const std::vector<std::string>& inputNames,
                                    const std::string& reason) {
    midiInputs_->clear();
    for (const std::string& name : inputNames) {
        midiInputs_->addItem(QString::fromStdString(name));
    }
    QString status;
    // A reason takes precedence over the hint about a missing keyboard. Inputs without a reason
    // leave the text empty, which hides the line.
    if (!reason.empty()) {
        status = reasonLine(QStringLiteral("Kein MIDI: "), reason);
    } else if (inputNames.empty()) {
        status = QStringLiteral("Kein MIDI-Keyboard angeschlossen.");
    }
    showStatus(*midiStatus_, status);
    fitHeight();
}

void SettingsDialog::showStorageStatus(const QString& text) {
    showStatus(*storageStatus_, text);
    fitHeight();
}

void SettingsDialog::showModuleStatus(const std::vector<std::string>& failures) {
    showStatus(*moduleStatus_, moduleFailureText(failures));
    fitHeight();
}

// Status texts set before the window is shown could not size it, as fitHeight skips a hidden
// window; this makes up for it.
void SettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitHeight();
}

void SettingsDialog::fitHeight() {
    if (!isVisible() || layout() == nullptr) {
        return; // sized when it is shown
    }
    // Wrapped lines need more height the narrower the window is, so the height is asked for at the
    // present width.
    const int wanted = layout()->totalHeightForWidth(width());
    // With 1000 pixels free the limit is 900: a window 700 high that wants 950 becomes 900. A
    // smaller need leaves the height as it is.
    const int room = screen() != nullptr ? screen()->availableGeometry().height() * 9 / 10 : wanted;
    if (wanted > height()) {
        resize(width(), std::min(wanted, room));
    }
}

} // namespace klanglupe
