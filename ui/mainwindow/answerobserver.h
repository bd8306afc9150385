// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"

namespace klanglupe {

// Told by the control rules what the answer area shows, so that features beside the window
// (the sound) follow the answers without changing a rule.
class AnswerObserver {
public:
    virtual ~AnswerObserver() = default;

    // The chord's texts and marks have just been put into the window (not yet painted).
    virtual void answerShown(const ChordResult& chord) = 0;
    // A control event has emptied the answer area.
    virtual void answerCleared() = 0;
};

} // namespace klanglupe
