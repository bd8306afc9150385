// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up figures: Qt made ready as the tool makes it, and one empty
// top-level window of the tool's client size, title, frame style, background and placement, with
// no controls, no picture and no fonts of its own. What the tool takes beyond this is its own.

#include "bench/floorprogram.h"

int main() {
    return klanglupe::bench::runFloorProgram([](QWidget&) {});
}
