// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harmony/cadence.h"
#include "harmony/key.h"
#include "harmony/keychords.h"
#include "keyboard/colour.h"
#include "sound/chordplayer.h"

#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace klanglupe {

class CircleOfFifths;
class DictionaryKeyboard;
class StaffView;

// What the window uses of the running tool: the player, asked for each time a chord is to sound
// (nullptr while sound is off); the names it starts with, and whom to tell when the learner
// chooses the other ones (to keep the choice).
struct KeysServices {
    std::function<sound::ChordPlayer*()> player;
    NoteLanguage language = NoteLanguage::German;
    std::function<void(NoteLanguage)> languageChosen;
    std::function<void()> openPractice; // opens "Tonarten üben"; none hides its button
};

// "Tonarten": a key picked on the circle of fifths, its scale and signature, its chords as
// buttons (Stufe, Funktion, symbol) that show each chord on a keyboard and on the grand staff in
// the key's signature and play it, and its cadences voice-led, played chord by chord at the
// learner's tempo or step by step, all four on the staff with the step shown highlighted. A chord
// played on a MIDI keyboard is shown and named in the key. German names, or English ones.
class KeysWindow : public QWidget {
public:
    // The keyboard reaches from the great octave's C (a cadence's bass) up four octaves.
    static constexpr int KeyboardOctaves = 4;
    static constexpr int KeyboardLowestMidiNote = 36;
    static constexpr int MaxCadenceSteps = 4;

    explicit KeysWindow(KeysServices services, QWidget* parent = nullptr);
    ~KeysWindow() override;

    // Shows the key (one of everyKey()'s) with its chords, the first chord shown, nothing played.
    void showKey(const Key& key);
    [[nodiscard]] const Key& key() const { return key_; }
    // A major key has only its one form.
    void setForm(ScaleForm form);
    [[nodiscard]] ScaleForm form() const { return form_; }
    void setSevenths(bool sevenths);

    // Shows the chord of the degree (0..6) on the keyboard and plays it.
    void showChord(int degree);
    // Shows the chosen cadence's step (0 to its last) and plays it.
    void showCadenceStep(int step);
    // Plays the chosen cadence from its first chord at the tempo, or stops it.
    void playCadence();
    void stopCadence();
    [[nodiscard]] bool cadencePlaying() const;
    // Plays the shown chord again; nothing while sound is off.
    void playAgain();

    // The keys held on a MIDI keyboard: shown on the keyboard and the staff (not played: the
    // keyboard sounds itself) and named in the key, by Stufe and Funktion where they form one of
    // its chords or one it borrows, else by the chord's name. False where they form no chord.
    bool showPlayedNotes(std::span<const int> midiNotes);

    // The names the window writes: German (as at start) or English (the English Stufen, "Eb
    // major"); the learner's switch tells languageChosen, this call does not.
    void setLanguage(NoteLanguage language);
    [[nodiscard]] NoteLanguage language() const { return language_; }

    // The chosen cadence, voice-led in the chosen Lage.
    [[nodiscard]] const std::vector<CadenceChord>& cadence() const { return cadence_; }
    // The MIDI notes of what the keyboard shows, from the lowest up.
    [[nodiscard]] const std::vector<int>& shownMidiNotes() const { return shown_; }

    [[nodiscard]] CircleOfFifths& circle() const { return *circle_; }
    [[nodiscard]] QLabel& keyTitle() const { return *title_; }
    [[nodiscard]] QLabel& scaleLabel() const { return *scale_; }
    [[nodiscard]] QLabel& signatureLabel() const { return *signature_; }
    [[nodiscard]] QRadioButton& formButton(ScaleForm form) const;
    [[nodiscard]] QCheckBox& seventhsBox() const { return *sevenths_; }
    [[nodiscard]] QPushButton& chordButton(int degree) const;
    [[nodiscard]] QComboBox& cadenceBox() const { return *cadences_; }
    [[nodiscard]] QComboBox& lageBox() const { return *lagen_; }
    [[nodiscard]] QSpinBox& tempoBox() const { return *tempo_; }
    [[nodiscard]] QPushButton& cadenceButton() const { return *playCadence_; }
    [[nodiscard]] QPushButton& cadenceStepButton(int step) const;
    [[nodiscard]] QLabel& shownLabel() const { return *shownText_; }
    [[nodiscard]] DictionaryKeyboard& keyboard() const { return *keyboard_; }
    [[nodiscard]] QPushButton& playButton() const { return *play_; }
    [[nodiscard]] QCheckBox& englishBox() const { return *english_; }
    [[nodiscard]] StaffView& staff() const { return *staff_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeKeyBox();
    QWidget* makeChordBox();
    QWidget* makeCadenceBox();
    void refreshChords();
    void refreshCadence();
    enum class Sound { Play, Silent };
    void presentChord(int degree, Sound sound);
    void showNotes(const std::vector<int>& midiNotes, const std::vector<Rgb>& colours,
                   const QString& text, sound::PlayStyle style, Sound sound);
    // The staff's accessible name: "Notensystem: Es-Dur, " and what it shows.
    void nameStaff(const QString& shown, const QString& description = {});
    // Every word of the window in its language.
    void nameTheControls();
    void refreshCadenceChoices();
    void showCadenceStep(int step, Sound sound);
    void nextCadenceStep();
    void refreshSoundButton();

    KeysServices services_;
    Key key_;
    ScaleForm form_ = ScaleForm::Natural;
    bool withSevenths_ = false;
    std::array<KeyChord, DegreeCount> chords_{};
    std::vector<CadenceChord> cadence_;
    std::vector<int> shown_;
    sound::PlayStyle shownStyle_ = sound::PlayStyle::ArpeggioThenChord;
    int playingStep_ = -1;
    int shownStep_ = -1; // the cadence's step the staff highlights, while it shows the cadence
    NoteLanguage language_ = NoteLanguage::German;

    CircleOfFifths* circle_ = nullptr;
    QGroupBox* circleBox_ = nullptr;
    QGroupBox* keyBox_ = nullptr;
    QGroupBox* chordBox_ = nullptr;
    QGroupBox* cadenceBox_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* scale_ = nullptr;
    QLabel* signature_ = nullptr;
    std::array<QRadioButton*, 3> forms_{};
    QCheckBox* sevenths_ = nullptr;
    QCheckBox* english_ = nullptr;
    std::array<QPushButton*, DegreeCount> chordButtons_{};
    QComboBox* cadences_ = nullptr;
    QComboBox* lagen_ = nullptr;
    QSpinBox* tempo_ = nullptr;
    QLabel* cadenceLabel_ = nullptr;
    QLabel* lageLabel_ = nullptr;
    QLabel* tempoLabel_ = nullptr;
    QPushButton* playCadence_ = nullptr;
    std::array<QPushButton*, MaxCadenceSteps> stepButtons_{};
    QTimer* cadenceTimer_ = nullptr;
    QLabel* shownText_ = nullptr;
    DictionaryKeyboard* keyboard_ = nullptr;
    StaffView* staff_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace klanglupe
