// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordbuilder.h"
#include "chord/keytable.h"
#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "ui/mainwindow/answerobserver.h"
#include "ui/platform/font.h"
#include "ui/platform/imageobject.h"
#include "ui/platform/window.h"

#include <memory>

namespace klanglupe {

// The long-lived data of the running tool: made by the start-up, read and changed by the
// control rules, released by the shutdown. Tests build a fresh one for every case.
struct MainWindowState {
    int markRadius = 0;
    std::unique_ptr<platform::ImageObject> keyboardPicture;
    std::unique_ptr<platform::Font> noteFont;
    std::unique_ptr<platform::Font> answerFont;
    KeyTable keyTable;
    std::unique_ptr<platform::Window> window;
    int pressedNoteButton = 0; // a note button 1..12 once start-up has pressed "C"
    MarkColours markColours;
    AnswerObserver* answerObserver = nullptr; // not owned; none while no feature listens
    // How the answer fields spell a chord; the key names unless the user chose theory's.
    ChordSpelling chordSpelling = ChordSpelling::KeyNames;
};

} // namespace klanglupe
