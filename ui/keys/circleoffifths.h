// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harmony/key.h"

#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QPushButton;

namespace klanglupe {

// The circle of fifths as the way to pick a key: the major keys on the outer ring (each with
// the number of its ♯ or ♭), their relative minor keys on the inner ring, C-Dur and a-Moll at
// the top, the sharps clockwise, the flats counter-clockwise. Where two keys sound the same
// (H and Ces, Fis and Ges, Cis and Des, and their minor keys), the flat key stands below the
// sharp one. Every key is a button; the arrow keys move round the ring (left and right) and
// between the rings (up and down).
class CircleOfFifths : public QWidget {
public:
    explicit CircleOfFifths(QWidget* parent = nullptr);

    // Called with the key whose button was pressed.
    void setKeyHandler(std::function<void(const Key&)> handler) { handler_ = std::move(handler); }
    // The keys' names on the buttons and for a screen reader: German (as at start) or English.
    void setLanguage(NoteLanguage language);
    // Marks the key's button as the chosen one, without calling the handler.
    void setChosen(const Key& key);

    // The button of one of everyKey()'s keys; nullptr for another.
    [[nodiscard]] QPushButton* button(const Key& key) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeButtons();
    void moveFocus(int index, int fifthsStep, bool otherRing);

    std::vector<Key> keys_; // everyKey(), in its order
    std::vector<QPushButton*> buttons_;
    QButtonGroup* group_ = nullptr;
    std::function<void(const Key&)> handler_;
    NoteLanguage language_ = NoteLanguage::German;
};

} // namespace klanglupe
