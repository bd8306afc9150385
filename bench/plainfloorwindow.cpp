// SPDX-License-Identifier: GPL-3.0-or-later
// The second floor of the start-up figures: the toolkit made ready as the tool makes it, and a
// window of the tool's client size, title and placement holding the same 28 controls made of the
// toolkit's stock widgets, with the same texts, places, fonts and keyboard picture. It is what any
// program of the toolkit's widgets with these controls costs; what the tool takes beyond it is
// the tool's own doing.

#include "bench/floorprogram.h"
#include "keyboard/keyboardpicture.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

enum class Kind { NoteButton, PushButton, CheckBox, OptionButton, Frame, Field, Label };

struct Control {
    Kind kind;
    const char* text;
    QRect place;
    bool checked = false;
    bool enabled = true;
};

// In the tool's creation order, which is also the focus order.
const std::array<Control, 27> Controls{{
    {Kind::NoteButton, "Cis/Des", {75, 30, 75, 70}},
    {Kind::NoteButton, "Dis/Es", {150, 30, 75, 70}},
    {Kind::NoteButton, "Fis/Ges", {300, 30, 75, 70}},
    {Kind::NoteButton, "Gis/As", {375, 30, 75, 70}},
    {Kind::NoteButton, "Ais/Bb", {450, 30, 75, 70}},
    {Kind::NoteButton, "C", {40, 100, 75, 70}, true},
    {Kind::NoteButton, "D", {115, 100, 75, 70}},
    {Kind::NoteButton, "E", {190, 100, 75, 70}},
    {Kind::NoteButton, "F", {265, 100, 75, 70}},
    {Kind::NoteButton, "G", {340, 100, 75, 70}},
    {Kind::NoteButton, "A", {415, 100, 75, 70}},
    {Kind::NoteButton, "H", {490, 100, 75, 70}},
    {Kind::PushButton, "Grundakkord", {590, 55, 80, 30}},
    {Kind::PushButton, "1.Umkehrung", {590, 95, 80, 30}},
    {Kind::PushButton, "2.Umkehrung", {590, 135, 80, 30}},
    {Kind::PushButton, "3.Umkehrung", {590, 210, 80, 30}, false, false},
    {Kind::CheckBox, "Sept", {590, 180, 80, 20}},
    {Kind::Frame, "", {580, 170, 100, 80}},
    {Kind::CheckBox, "Moll", {590, 20, 80, 20}},
    {Kind::Frame, "", {580, 10, 100, 35}},
    {Kind::OptionButton, "7", {590, 260, 80, 30}, true, false},
    {Kind::OptionButton, "maj7", {590, 290, 80, 30}, false, false},
    {Kind::Frame, "", {580, 250, 100, 80}},
    {Kind::Field, "", {250, 240, 200, 80}},
    {Kind::Field, "", {10, 240, 200, 80}},
    {Kind::Label, "Grundton", {570, 365, 200, 30}},
    {Kind::Label, "Septieme", {570, 403, 200, 30}},
}};

// The picture, the 28th control, sits between the frames and the answer fields.
constexpr int PictureBefore = 23;
constexpr QPoint PictureTopLeft{0, 330};

QFont noteFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(19);
    return font;
}

QImage keyboardImage() {
    const klanglupe::Image image = klanglupe::loadKeyboardPicture();
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    if (image.isEmpty() || copy.isNull()) {
        return {};
    }
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(copy.scanLine(y), &image.pixels[static_cast<std::size_t>(y * image.width)],
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    return copy;
}

QWidget* make(const Control& control, QWidget* parent) {
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case Kind::NoteButton: {
        auto* button = new QPushButton(text, parent);
        button->setCheckable(true);
        button->setChecked(control.checked);
        button->setFont(noteFont());
        return button;
    }
    case Kind::PushButton:
        return new QPushButton(text, parent);
    case Kind::CheckBox:
        return new QCheckBox(text, parent);
    case Kind::OptionButton: {
        auto* option = new QRadioButton(text, parent);
        option->setChecked(control.checked);
        return option;
    }
    case Kind::Frame:
        return new QGroupBox(parent);
    case Kind::Field: {
        auto* field = new QLabel(parent);
        field->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        field->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Window, QColor(0, 180, 180));
        field->setPalette(palette);
        field->setAutoFillBackground(true);
        return field;
    }
    case Kind::Label:
        break;
    }
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

int main() {
    return klanglupe::bench::runFloorProgram([](QWidget& window) {
        for (std::size_t i = 0; i < Controls.size(); ++i) {
            if (i == PictureBefore) {
                auto* picture = new QLabel(&window);
                picture->setPixmap(QPixmap::fromImage(keyboardImage()));
                picture->move(PictureTopLeft);
                picture->resize(picture->sizeHint());
                picture->show();
            }
            QWidget* widget = make(Controls[i], &window);
            widget->setGeometry(Controls[i].place);
            widget->setEnabled(Controls[i].enabled);
            widget->show();
        }
    });
}
