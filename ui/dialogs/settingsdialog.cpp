#include "ui/dialogs/settingsdialog.h"

#include "ui/dialogs/closebutton.h"
#include "ui/dialogs/desktoplook.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace klanglupe {

namespace {

// A status line: hidden while there is nothing to say; its text is also its accessible name.
QLabel* statusLine(const QString& description) {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleDescription(description);
    label->hide();
    return label;
}

void showStatus(QLabel& label, const QString& text) {
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Einstellungen – KLANGLUPE"));
    setObjectName(QStringLiteral("settings"));

    soundOn_ = new QCheckBox(QStringLiteral("&Ton an"));
    soundOn_->setAccessibleName(QStringLiteral("Ton an"));

    volume_ = new QSlider(Qt::Horizontal);
    volume_->setRange(MinVolumePercent, MaxVolumePercent);
    volume_->setSingleStep(5);
    volume_->setPageStep(10);
    volume_->setTracking(false); // a drag reports its end, the keys report every step
    volume_->setAccessibleName(QStringLiteral("Lautstärke"));
    volume_->setMinimumWidth(volume_->fontMetrics().averageCharWidth() * 24);
    volumeValue_ = new QLabel;
    volumeValue_->setMinimumWidth(
        volumeValue_->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(volume_, 1);
    volumeRow->addWidget(volumeValue_);

    arpeggioStep_ = new QSpinBox;
    arpeggioStep_->setRange(MinArpeggioStepMs, MaxArpeggioStepMs);
    arpeggioStep_->setSingleStep(10);
    arpeggioStep_->setSuffix(QStringLiteral(" ms zwischen zwei Tasten"));
    arpeggioStep_->setKeyboardTracking(false); // typed digits count once the number is complete
    arpeggioStep_->setAccessibleName(QStringLiteral("Arpeggio: Zeit zwischen zwei Tasten"));

    soundStatus_ = statusLine(QStringLiteral("Warum es keinen Ton gibt"));

    auto* sound = new QGroupBox(QStringLiteral("Ton"));
    auto* soundForm = new QFormLayout(sound);
    soundForm->addRow(soundOn_);
    soundForm->addRow(QStringLiteral("&Lautstärke:"), volumeRow);
    soundForm->addRow(QStringLiteral("&Arpeggio:"), arpeggioStep_);
    soundForm->addRow(soundStatus_);
    // The form's labels name their fields for the mnemonics.
    qobject_cast<QLabel*>(soundForm->labelForField(volumeRow))->setBuddy(volume_);

    midiListening_ = new QCheckBox(QStringLiteral("&MIDI-Keyboard abhören"));
    midiListening_->setAccessibleName(QStringLiteral("MIDI-Keyboard abhören"));
    midiInputs_ = new QListWidget;
    midiInputs_->setAccessibleName(QStringLiteral("MIDI-Eingänge"));
    midiInputs_->setSelectionMode(QAbstractItemView::NoSelection);
    midiInputs_->setMaximumHeight(midiInputs_->fontMetrics().height() * 6);
    midiStatus_ = statusLine(QStringLiteral("Warum es kein MIDI gibt"));

    auto* midi = new QGroupBox(QStringLiteral("MIDI"));
    auto* midiForm = new QFormLayout(midi);
    midiForm->addRow(midiListening_);
    midiForm->addRow(QStringLiteral("MIDI-&Eingänge:"), midiInputs_);
    midiForm->addRow(midiStatus_);

    QDialogButtonBox* buttons = closeButtonRow(*this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sound);
    layout->addWidget(midi);
    layout->addStretch(1);
    layout->addWidget(buttons);

    setTabOrder(soundOn_, volume_);
    setTabOrder(volume_, arpeggioStep_);
    setTabOrder(arpeggioStep_, midiListening_);
    setTabOrder(midiListening_, midiInputs_);
    setTabOrder(midiInputs_, close);

    connect(soundOn_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) {
            Q_EMIT soundOnChanged(on);
        }
    });
    connect(volume_, &QSlider::sliderMoved, this, &SettingsDialog::showVolume);
    connect(volume_, &QSlider::valueChanged, this, [this](int percent) {
        showVolume(percent);
        if (!showing_) {
            Q_EMIT volumeChanged(percent);
        }
    });
    connect(arpeggioStep_, &QSpinBox::valueChanged, this, [this](int ms) {
        if (!showing_) {
            Q_EMIT arpeggioStepChanged(ms);
        }
    });
    connect(midiListening_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) {
            Q_EMIT midiListeningChanged(on);
        }
    });

    showValues(SettingsValues{});
    showMidiStatus({}, {});
    applyDesktopLook(*this);
    soundOn_->setFocus();
}

void SettingsDialog::showVolume(int percent) {
    volumeValue_->setText(QString::number(percent) + QStringLiteral(" %"));
}

void SettingsDialog::showValues(const SettingsValues& values) {
    showing_ = true;
    soundOn_->setChecked(values.soundOn);
    volume_->setValue(values.volumePercent);
    showVolume(volume_->value());
    arpeggioStep_->setValue(values.arpeggioStepMs);
    midiListening_->setChecked(values.midiListening);
    showing_ = false;
}

SettingsValues SettingsDialog::values() const {
    return {soundOn_->isChecked(), volume_->value(), arpeggioStep_->value(),
            midiListening_->isChecked()};
}

void SettingsDialog::showSoundStatus(const std::string& reason) {
    showStatus(*soundStatus_, reason.empty()
                                  ? QString()
                                  : QStringLiteral("Kein Ton: ") + QString::fromStdString(reason));
}

void SettingsDialog::showMidiStatus(const std::vector<std::string>& inputNames,
                                    const std::string& reason) {
    midiInputs_->clear();
    for (const std::string& name : inputNames) {
        midiInputs_->addItem(QString::fromStdString(name));
    }
    QString status;
    if (!reason.empty()) {
        status = QStringLiteral("Kein MIDI: ") + QString::fromStdString(reason);
    } else if (inputNames.empty()) {
        status = QStringLiteral("Kein MIDI-Keyboard angeschlossen.");
    }
    showStatus(*midiStatus_, status);
}

} // namespace klanglupe
