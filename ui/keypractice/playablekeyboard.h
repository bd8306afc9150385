// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dictionary/dictionarykeyboard.h"

#include <functional>
#include <optional>
#include <vector>

namespace klanglupe {

// The dictionary's keyboard made playable for the key practice: a click on a key marks it (grey)
// or takes its mark away; with the focus, the arrow keys move a frame along the keys and Space
// marks or unmarks the framed one. Keys are MIDI notes from lowestMidiNote up.
class PlayableKeyboard : public DictionaryKeyboard {
public:
    static constexpr Rgb PlayedGrey{120, 120, 120};

    PlayableKeyboard(int octaves, int lowestMidiNote, QWidget* parent = nullptr);

    // Told after each click or Space that marked or unmarked a key.
    void setClickHandler(std::function<void()> clicked) { clicked_ = std::move(clicked); }
    void setPlayable(bool playable);
    // The keys marked by clicks (or shown as played), rising MIDI notes.
    [[nodiscard]] const std::vector<int>& playedNotes() const { return played_; }
    // Keys held on a MIDI keyboard, shown as if clicked: they replace those marked before.
    void showPlayed(std::vector<int> midiNotes);
    // Other marks (the asked chord in its roles' colours), the played ones forgotten.
    void showChord(const std::vector<int>& midiNotes, const std::vector<Rgb>& colours);

    // The MIDI note of the key under the point; none beside the keys.
    [[nodiscard]] std::optional<int> noteAt(QPoint point) const;
    [[nodiscard]] QPoint centreOf(int midiNote) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void toggle(int midiNote);
    void markPlayed();
    void describe();

    int lowest_;
    bool playable_ = false;
    int cursor_;
    std::vector<int> played_;
    std::function<void()> clicked_;
};

} // namespace klanglupe
