// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"
#include "sound/chordplayer.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QTimer;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace klanglupe {

class DictionaryKeyboard;
struct HandChord;
class StaffView;
class WorksheetDialog;

// What the dictionary uses of the running tool: the player, asked for each time a chord is to
// sound; nullptr while sound is off.
struct DictionaryServices {
    std::function<sound::ChordPlayer*()> player;
};

// "Akkordlexikon": every chord of the dictionary by root, kind and inversion, or by a typed
// name; its name, its notes as theory spells them, its keys on a keyboard of three octaves and
// its notes on the grand staff. A chord played on a MIDI keyboard is shown with the other names
// of the same notes, and the keys held on the staff.
class DictionaryWindow : public QWidget {
public:
    static constexpr int RootRows = 3; // the plain letters, the "-is" and the "-es" roots
    static constexpr int MaxInversions = MaxChordTones;

    explicit DictionaryWindow(DictionaryServices services, QWidget* parent = nullptr);
    ~DictionaryWindow() override;

    // Sets the choice to chord and shows it (and plays it when sound is on). A chord that is
    // not valid is turned down.
    bool showChord(const DictionaryChord& chord);
    // The held MIDI notes (any order): the most likely chord they form is shown (also as a
    // hand plays it: without its fifth, over a foreign bass), the others listed beside it, the
    // keys marked as held, and not played. False, and the shown chord left standing, when they
    // form none. Either way the staff writes the keys held, as they are held.
    bool showPlayedNotes(std::span<const int> midiNotes);
    // Plays the shown chord again; nothing while sound is off.
    void playAgain();
    // The names the window writes and reads: German (as at start) or English.
    void setLanguage(NoteLanguage language);
    [[nodiscard]] NoteLanguage language() const { return language_; }

    [[nodiscard]] const DictionaryChord& chord() const { return chord_; }
    // The MIDI notes of the shown chord, from the lowest up.
    [[nodiscard]] std::vector<int> midiNotes() const;

    // The root button of root (one of DictionaryRoots); nullptr for another.
    [[nodiscard]] QPushButton* rootButton(SpelledNote root) const;
    [[nodiscard]] QListWidget& kindList() const { return *kinds_; }
    [[nodiscard]] QRadioButton& inversionButton(int inversion) const;
    [[nodiscard]] QLineEdit& nameEdit() const { return *nameEdit_; }
    [[nodiscard]] QLabel& nameError() const { return *nameError_; }
    [[nodiscard]] QLabel& titleLabel() const { return *title_; }
    [[nodiscard]] QLabel& notesLabel() const { return *notes_; }
    [[nodiscard]] QLabel& otherNamesLabel() const { return *otherNames_; }
    [[nodiscard]] DictionaryKeyboard& keyboard() const { return *keyboard_; }
    [[nodiscard]] StaffView& staff() const { return *staff_; }
    [[nodiscard]] QPushButton& playButton() const { return *play_; }
    [[nodiscard]] QPushButton& saveMusicXmlButton() const { return *saveMusicXml_; }
    [[nodiscard]] QPushButton& worksheetButton() const { return *worksheet_; }
    // The worksheet's dialog, once it has been opened; nullptr before.
    [[nodiscard]] WorksheetDialog* worksheetDialog() const { return worksheetDialog_; }
    [[nodiscard]] QCheckBox& englishBox() const { return *english_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeRootBox();
    QWidget* makeKindBox();
    QWidget* makeInversionBox();
    QWidget* makeNameBox();
    QWidget* makeAnswerBox();

    // The chord the choice controls stand for.
    [[nodiscard]] DictionaryChord chosenChord() const;
    void choiceChanged();
    void nameEdited(const QString& text);
    enum class Message { Error, Hint };
    void setNameMessage(const QString& message, Message kind);
    // A name not understood: no chord stands for it.
    void showNothing();
    void markHeldKeys(std::span<const int> midiNotes, const HandChord& chord);
    enum class Sound { Play, Silent, WhenTypingRests };
    // Puts the controls to chord without their signals, then shows it.
    void setChoice(const DictionaryChord& chord, Sound sound = Sound::Play);
    void showAnswer(const QString& otherNames);
    // The held MIDI notes on the staff, each once.
    void showHeldKeys(std::span<const int> midiNotes);
    [[nodiscard]] QString otherNamesOf(const std::vector<DictionaryChord>& chords) const;
    void moveRootFocus(int rowStep, int columnStep);
    void refreshSoundButton();
    void openWorksheet();
    // The roots', kinds' and inversions' names in the window's language.
    void nameTheChoices();

    DictionaryServices services_;
    NoteLanguage language_ = NoteLanguage::German;
    DictionaryChord chord_;
    bool shown_ = true; // false while a typed name not understood clears the answer

    std::vector<QPushButton*> rootButtons_; // in the order of DictionaryRoots
    QButtonGroup* roots_ = nullptr;
    QListWidget* kinds_ = nullptr;
    std::array<QRadioButton*, MaxInversions> inversions_{};
    QButtonGroup* inversionGroup_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* nameError_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* notes_ = nullptr;
    QLabel* otherNames_ = nullptr;
    DictionaryKeyboard* keyboard_ = nullptr;
    StaffView* staff_ = nullptr; // the chord's notes, or the keys held, on the grand staff
    QPushButton* play_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* saveMusicXml_ = nullptr;
    QPushButton* worksheet_ = nullptr;
    WorksheetDialog* worksheetDialog_ = nullptr; // made when first asked for
    QCheckBox* english_ = nullptr;
    QGroupBox* rootBox_ = nullptr;
    QGroupBox* kindBox_ = nullptr;
    QGroupBox* inversionBox_ = nullptr;
    QGroupBox* nameBox_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QWidget* legend_ = nullptr;
    QTimer* typingRest_ = nullptr; // made at the first typed chord
};

} // namespace klanglupe
