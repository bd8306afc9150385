#pragma once

#include "chord/chordselection.h"
#include "chord/keytable.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace klanglupe {

class ToolSettings;
namespace sound {
class ChordPlayer;
}

// What the practice window uses of the running tool. The player is asked for only when a
// question is to be heard; it gives nullptr while sound is off.
struct PracticeServices {
    const KeyTable* keyTable = nullptr;
    QImage keyboardPicture; // the decoded keyboard picture, shared with the main window
    ToolSettings* settings = nullptr;
    std::function<sound::ChordPlayer*()> player;
};

// "Üben": the tool asks chords, the learner answers, a score at the end of a round.
class PracticeWindow : public QWidget {
public:
    // seed: repeats a round exactly; without one every round is new.
    PracticeWindow(PracticeServices services, std::optional<std::uint64_t> seed,
                   QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // A chord played on a MIDI keyboard answers the open question; false when the window has
    // no open question to answer (the main window then shows the chord).
    bool answerWithPlayedChord(const ChordSelection& chord);

private:
    PracticeServices services_;
    std::optional<std::uint64_t> seed_;
};

} // namespace klanglupe
