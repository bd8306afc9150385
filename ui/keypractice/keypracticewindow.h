// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harmony/cadence.h"
#include "keypractice/cadencejudge.h"
#include "keypractice/keydeck.h"
#include "keypractice/keyquestions.h"
#include "keypractice/playedhand.h"
#include "sound/chordplayer.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace klanglupe {

class PlayableKeyboard;
class ToolSettings;

struct KeyPracticeServices {
    ToolSettings* settings = nullptr; // where the cards are kept; none keeps them for the run
    std::function<sound::ChordPlayer*()> player; // nullptr while sound is off
};

// "Tonarten üben": two ways of practising keys, each a round of questions drawn by spaced
// repetition over every chosen key. "Kadenz spielen": a key, a Lage and a taught cadence are
// named; the learner plays its four chords on a MIDI keyboard (or clicks them on the keyboard
// picture), and each chord gets its verdict. "Stufen erkennen": a chord of a key is shown or
// played, and the learner names its Stufe or its Funktion. The cards are written to the
// settings when a round is finished; the statistics count them per key.
class KeyPracticeWindow : public QWidget {
public:
    static constexpr int KeyboardOctaves = 4;
    static constexpr int KeyboardLowestMidiNote = 36;
    static constexpr int CadenceSteps = 4;
    // The decks' names in the settings ("keypractice/cadence-cards").
    static constexpr std::string_view CadenceDeckName = "cadence-cards";
    static constexpr std::string_view DegreeDeckName = "degree-cards";

    enum class Way { Cadence, Degree };
    enum class Ask { Stufe, Funktion };
    enum class Show { Seen, Heard };

    // seed: the draws of the rounds (and of changing Lagen); a seed of the clock without one.
    KeyPracticeWindow(KeyPracticeServices services, std::optional<std::uint64_t> seed,
                      QWidget* parent = nullptr);
    ~KeyPracticeWindow() override;

    // Starts a round of the way chosen.
    void start();
    // The keys sounding on a MIDI keyboard after a change, and whether a key was pressed: shown,
    // and a hand judged once every key is up.
    void showHeldNotes(std::span<const int> midiNotes, bool pressed);
    // Whether a cadence waits for its chords (the MIDI keyboard plays into it).
    [[nodiscard]] bool waitsForPlayedChords() const;
    // Judges the keys held or clicked as the current chord of the cadence.
    void judgeNow();
    // The answer to a chord's question: the degree (0..6) it names, by Stufe or Funktion.
    void answerDegree(int degree);
    // Goes on to the next question, or the end of the round.
    void goOn();
    // Plays the question again (the chord to name, or the cadence's last judged chord).
    void playAgain();

    [[nodiscard]] const std::optional<KeyCard>& currentCard() const { return card_; }
    [[nodiscard]] Lage currentLage() const { return lage_; }
    [[nodiscard]] const std::vector<CadenceChord>& cadence() const { return cadence_; }
    [[nodiscard]] std::size_t currentStep() const { return verdicts_.size(); }
    [[nodiscard]] const std::vector<CadenceChordVerdict>& verdicts() const { return verdicts_; }
    [[nodiscard]] const KeyDeck& deck(Way way) const;

    [[nodiscard]] QStackedWidget& pages() const { return *pages_; }
    [[nodiscard]] QWidget& choicePage() const { return *choicePage_; }
    [[nodiscard]] QWidget& cadencePage() const { return *cadencePage_; }
    [[nodiscard]] QWidget& degreePage() const { return *degreePage_; }
    [[nodiscard]] QWidget& endPage() const { return *endPage_; }
    [[nodiscard]] QWidget& statisticsPage() const { return *statisticsPage_; }
    [[nodiscard]] QRadioButton& wayButton(Way way) const;
    [[nodiscard]] QComboBox& keysBox() const { return *keys_; }
    [[nodiscard]] QComboBox& cadenceBox() const { return *cadences_; }
    [[nodiscard]] QComboBox& lageBox() const { return *lagen_; }
    [[nodiscard]] QComboBox& askBox() const { return *ask_; }
    [[nodiscard]] QComboBox& showBox() const { return *show_; }
    [[nodiscard]] QSpinBox& lengthBox() const { return *length_; }
    [[nodiscard]] QPushButton& startButton() const { return *start_; }
    [[nodiscard]] QLabel& taskLabel() const { return *task_; }
    [[nodiscard]] QLabel& stepLabel(int step) const;
    [[nodiscard]] QLabel& verdictLabel() const { return *verdict_; }
    [[nodiscard]] PlayableKeyboard& keyboard() const { return *keyboard_; }
    [[nodiscard]] QPushButton& checkButton() const { return *check_; }
    [[nodiscard]] QPushButton& cadenceNextButton() const { return *cadenceNext_; }
    [[nodiscard]] QLabel& degreeTask() const { return *degreeTask_; }
    [[nodiscard]] PlayableKeyboard& degreeKeyboard() const { return *degreeKeyboard_; }
    [[nodiscard]] QPushButton& degreeButton(int position) const;
    [[nodiscard]] QLabel& degreeVerdict() const { return *degreeVerdict_; }
    [[nodiscard]] QPushButton& degreeNextButton() const { return *degreeNext_; }
    [[nodiscard]] QLabel& scoreLabel() const { return *score_; }
    [[nodiscard]] QListWidget& missedList() const { return *missed_; }
    [[nodiscard]] QLabel& storeProblemLabel() const { return *storeProblem_; }
    [[nodiscard]] QTableWidget& statisticsTable() const { return *statistics_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeChoicePage();
    QWidget* makeCadencePage();
    QWidget* makeDegreePage();
    QWidget* makeEndPage();
    QWidget* makeStatisticsPage();
    [[nodiscard]] Way chosenWay() const;
    [[nodiscard]] KeySchedule& schedule(Way way);
    void ask();
    void askCadence();
    void askDegree();
    void judgeHand(const std::vector<int>& played);
    // The verdict on the degree named (none: given up), the chord marked, and the question
    // settled.
    void showDegreeAnswer(std::optional<int> degree);
    void showStep(std::size_t step);
    void settle(bool right);
    void finishRound();
    void showStatistics();
    void refreshChoice();
    [[nodiscard]] sound::ChordPlayer* player() const;
    [[nodiscard]] QString counterText() const;

    KeyPracticeServices services_;
    std::uint64_t seed_;
    std::uint64_t cadencesAsked_ = 0; // since the window opened: the draw of changing Lagen
    std::optional<KeySchedule> cadenceSchedule_;
    std::optional<KeySchedule> degreeSchedule_;
    Way roundWay_ = Way::Cadence;
    int roundLength_ = 0;
    int asked_ = 0;
    int right_ = 0;
    bool settled_ = false;
    std::vector<QString> missedTexts_;
    std::optional<KeyCard> card_;
    Lage lage_ = Lage::Oktav;
    std::vector<CadenceChord> cadence_;
    std::vector<CadenceChordVerdict> verdicts_;
    std::vector<int> lastPlayed_;
    PlayedHand hand_;
    std::vector<int> heard_; // what playAgain plays
    sound::PlayStyle heardStyle_ = sound::PlayStyle::ChordOnly;
    std::array<int, DegreeCount> buttonDegrees_{};

    QStackedWidget* pages_ = nullptr;
    QWidget* choicePage_ = nullptr;
    QWidget* cadencePage_ = nullptr;
    QWidget* degreePage_ = nullptr;
    QWidget* endPage_ = nullptr;
    QWidget* statisticsPage_ = nullptr;
    std::array<QRadioButton*, 2> ways_{};
    QComboBox* keys_ = nullptr;
    QComboBox* cadences_ = nullptr;
    QComboBox* lagen_ = nullptr;
    QComboBox* ask_ = nullptr;
    QComboBox* show_ = nullptr;
    QSpinBox* length_ = nullptr;
    QLabel* soundNote_ = nullptr;
    QPushButton* start_ = nullptr;
    QLabel* task_ = nullptr;
    QLabel* counter_ = nullptr;
    std::array<QLabel*, CadenceSteps> stepNames_{};
    std::array<QLabel*, CadenceSteps> steps_{};
    QLabel* verdict_ = nullptr;
    PlayableKeyboard* keyboard_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* cadenceNext_ = nullptr;
    QLabel* degreeTask_ = nullptr;
    QLabel* degreeCounter_ = nullptr;
    PlayableKeyboard* degreeKeyboard_ = nullptr;
    std::array<QPushButton*, DegreeCount> degreeButtons_{};
    QLabel* degreeVerdict_ = nullptr;
    QPushButton* degreeNext_ = nullptr;
    QPushButton* degreeAgain_ = nullptr;
    QLabel* score_ = nullptr;
    QListWidget* missed_ = nullptr;
    QLabel* storeProblem_ = nullptr;
    QTableWidget* statistics_ = nullptr;
    QWidget* statisticsBack_ = nullptr;
};

} // namespace klanglupe
