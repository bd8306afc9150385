// SPDX-License-Identifier: GPL-3.0-or-later
// A MIDI keyboard on the started tool: raw MIDI bytes written into a named pipe, which the tool
// reads as it would read a keyboard, against the same chord chosen by clicks.

#include "tests/ui/featuretool.h"

#include "controls/gadgetnumber.h"
#include "midi/openmidiinput.h"
#include "ui/mainwindow/startup.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe {
namespace {

using test::Input;
using Shown = test::Look;
using test::lookOf;

std::vector<std::uint8_t> noteOns(const std::vector<int>& notes) {
    std::vector<std::uint8_t> bytes;
    for (const int note : notes) {
        bytes.insert(bytes.end(), {0x90, static_cast<std::uint8_t>(note), 100});
    }
    return bytes;
}

std::vector<std::uint8_t> noteOffs(const std::vector<int>& notes) {
    std::vector<std::uint8_t> bytes;
    for (const int note : notes) {
        bytes.insert(bytes.end(), {0x80, static_cast<std::uint8_t>(note), 0});
    }
    return bytes;
}

// The tool listening to a named pipe of the test's own.
class PlayedChords : public test::ToolWithMidiPipe {
protected:
    void SetUp() override {
        test::ToolWithMidiPipe::SetUp();
        listenToPipe();
    }

    // Writes the bytes and lets the tool read them all, wait until the hand has finished, and
    // answer.
    void play(const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(::write(writer, bytes.data(), bytes.size()),
                  static_cast<::ssize_t>(bytes.size()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return midiDone(); }));
        // What the answer repaints is painted next.
        QCoreApplication::processEvents();
        test::deleteRetiredWidgets();
    }
};

// The same chord chosen with the mouse on a tool just started: the root's note button, "Moll",
// "Sept", "maj7", the inversion.
Shown clicked(const ChordSelection& chord) {
    const auto other = startTool();
    routeEvents(*other);
    test::raise(*other, gadget::NoteButtonOfRoot[static_cast<std::size_t>(chord.root)],
                Input::Click);
    if (chord.minor) {
        test::raise(*other, gadget::MinorCheckBox, Input::Click);
    }
    if (chord.seventh) {
        test::raise(*other, gadget::SeventhCheckBox, Input::Click);
        test::raise(*other,
                    chord.majorSeventh ? gadget::MajorSeventhOption : gadget::MinorSeventhOption,
                    Input::Click);
    }
    test::raise(*other, gadget::RootPositionButton + chord.inversion, Input::Click);
    QCoreApplication::processEvents();
    Shown shown = lookOf(*other);
    shutDownTool(*other);
    test::deleteRetiredWidgets();
    return shown;
}

struct ChordRow {
    std::string name;
    std::vector<int> notes; // in the order the keys go down
    ChordSelection chord;
};

class PlayedChord : public PlayedChords, public ::testing::WithParamInterface<ChordRow> {};

TEST_P(PlayedChord, ShowsWhatTheClicksShow) {
    const Shown expected = clicked(GetParam().chord);
    ASSERT_FALSE(expected.name.empty());
    const int eventsBefore = events;
    play(noteOns(GetParam().notes));
    const Shown seen = lookOf(*tool);
    EXPECT_EQ(seen.states, expected.states);
    EXPECT_EQ(seen.enabled, expected.enabled);
    EXPECT_EQ(seen.name, expected.name);
    EXPECT_EQ(seen.notes, expected.notes);
    EXPECT_TRUE(seen.answerArea == expected.answerArea) << "the marks differ";
    EXPECT_EQ(events, eventsBefore) << "the window raised events of its own";

    // Releasing the keys leaves the answer standing.
    play(noteOffs(GetParam().notes));
    EXPECT_TRUE(lookOf(*tool) == seen);
}

// Root 1 = c ... 12 = h; inversion by the lowest key.
INSTANTIATE_TEST_SUITE_P(
    Chords, PlayedChord,
    ::testing::Values(
        ChordRow{"CDurGrundakkord", {48, 52, 55}, {1, false, false, false, 0}},
        ChordRow{"CDurErsteUmkehrung", {52, 55, 60}, {1, false, false, false, 1}},
        ChordRow{"CDurZweiteUmkehrungHochOben", {79, 84, 88}, {1, false, false, false, 2}},
        ChordRow{
            "AMollZweiteUmkehrungMitVerdopplung", {64, 69, 72, 76}, {10, true, false, false, 2}},
        ChordRow{"EsDurErsteUmkehrungWeit", {43, 58, 63, 75}, {4, false, false, false, 1}},
        ChordRow{"G7Grundakkord", {55, 59, 62, 65}, {8, false, true, false, 0}},
        ChordRow{"G7ErsteUmkehrung", {59, 62, 65, 67}, {8, false, true, false, 1}},
        ChordRow{"G7ZweiteUmkehrung", {62, 65, 67, 71}, {8, false, true, false, 2}},
        ChordRow{"G7DritteUmkehrung", {65, 67, 71, 74}, {8, false, true, false, 3}},
        ChordRow{"HMoll7ZweiteUmkehrung", {54, 57, 59, 62}, {12, true, true, false, 2}},
        ChordRow{"FisMollMaj7DritteUmkehrung", {65, 66, 69, 73}, {7, true, true, true, 3}},
        ChordRow{"DDurMaj7Grundakkord", {50, 54, 57, 61}, {3, false, true, true, 0}}),
    test::RowName());

struct NoChordRow {
    std::string name;
    std::vector<int> notes;
};

class HeldKeysFormingNoChord : public PlayedChords,
                               public ::testing::WithParamInterface<NoChordRow> {};

TEST_P(HeldKeysFormingNoChord, LeaveTheWindowAsItIs) {
    test::raise(*tool, gadget::SeventhCheckBox, Input::Click);
    test::raise(*tool, gadget::FirstInversionButton, Input::Click);
    QCoreApplication::processEvents();
    const Shown before = lookOf(*tool);
    const int eventsBefore = events;
    play(noteOns(GetParam().notes));
    EXPECT_TRUE(lookOf(*tool) == before);
    EXPECT_EQ(events, eventsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeysFormingNoChord,
    ::testing::Values(NoChordRow{"OneKey", {60}}, NoChordRow{"TwoKeys", {60, 64}},
                      NoChordRow{"Cluster", {60, 61, 62}},
                      NoChordRow{"DiminishedSeventh", {59, 62, 65, 68}},
                      // The extra tones go down first: a triad held on the way would be named.
                      NoChordRow{"TriadWithExtraTones", {69, 74, 60, 64, 67}}),
    test::RowName());

// A chord, then a key more that forms none: the chord stays.
TEST_F(PlayedChords, AKeyAddedToAChordLeavesItStanding) {
    play(noteOns({55, 59, 62}));
    const Shown chord = lookOf(*tool);
    play(noteOns({61}));
    EXPECT_TRUE(lookOf(*tool) == chord);
}

} // namespace
} // namespace klanglupe
