// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"
#include "ui/app/afterpaint.h"
#include "ui/mainwindow/answerobserver.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace klanglupe {

// The sound of the answers. While on, each answer the control rules show is played as the
// keyboard marks it, each key from the lowest up and then all together, once the answer is
// painted; an emptied answer stops what sounds, once the emptied fields are painted. Neither
// ever delays the paint. The player is loaded when sound is first on.
class AnswerSound : public AnswerObserver {
public:
    using PlayerLoader =
        std::function<std::unique_ptr<sound::ChordPlayer>(const sound::SoundSettings&)>;
    // The widget whose paint puts an answer, or its clearing, on the screen: the sound waits for
    // it. Asked anew for each answer, since the widget may be replaced; null: nothing to wait for.
    using AnswerArea = std::function<QWidget*()>;

    AnswerSound(AnswerArea answerArea, PlayerLoader load, const sound::SoundSettings& settings);
    ~AnswerSound() override;
    AnswerSound(const AnswerSound&) = delete;
    AnswerSound& operator=(const AnswerSound&) = delete;

    // Switching on loads the player, or has one that cannot sound look for its output again;
    // off stops it.
    void setOn(bool on);
    void setSettings(const sound::SoundSettings& settings);

    // Plays the answer shown now; nothing while sound is off or no answer is shown.
    void playAgain();
    // While set, the answers shown are chords played on a MIDI keyboard, which sounds them
    // itself: each is shown and not played, and what sounds stops once it is painted.
    void setPlayedByHand(bool byHand) { playedByHand_ = byHand; }

    // The player while sound is on, else nullptr.
    [[nodiscard]] sound::ChordPlayer* player() const { return on_ ? player_.get() : nullptr; }
    // Why sound that is on does not sound; empty while it can, or while it is off.
    [[nodiscard]] std::string unavailableReason() const;

    void answerShown(const ChordResult& chord) override;
    void answerCleared() override;

    // Called after each chord handed to the player, so that what shows its state can look again.
    void setPlayedHandler(std::function<void()> handler) { played_ = std::move(handler); }
    // Called, in the event loop, whenever the player finds its output lost or back (a sound
    // server gone or restarted), so that what shows unavailableReason() can show it anew.
    void setAvailabilityHandler(std::function<void()> handler);

private:
    // What is to be done to the player once the answer area is painted.
    enum class Pending { Nothing, Stop, Play };

    void afterPaint();
    void playShown();
    void stopSound();
    void load();

    AnswerArea answerArea_;
    PlayerLoader load_;
    std::function<void()> played_;
    // Shared with the player's listener, which runs on the sound thread: the handler is looked up
    // in the event loop, and is gone with this object.
    std::shared_ptr<std::function<void()>> availabilityChanged_ =
        std::make_shared<std::function<void()>>();
    sound::SoundSettings settings_;
    bool on_ = false;
    bool playedByHand_ = false;
    std::unique_ptr<sound::ChordPlayer> player_;
    std::vector<int> shownNotes_; // the MIDI notes of the answer shown; empty: none
    Pending pending_ = Pending::Nothing;
    AfterPaint afterPaint_;
};

} // namespace klanglupe
