// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/rawmidiinput.h"

#include "midi/playedchorddetector.h"

#include "midi/openmidiinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::midi {
namespace {

// A fresh folder for each test, with a named pipe in it.
class RawInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "klanglupe-midi-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so the template must be a
        // writable string, and it holds the real folder afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fifo_ = (folder_ / "keyboard").string();
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The events one read of the source gives, and whether it asks to be watched further.
    struct Read {
        std::vector<NoteEvent> events;
        bool watchOn;
        ReadResult result;
    };
    static Read readFrom(MidiInput& input) {
        Read read{{}, false, ReadResult::Ended};
        read.result = input.readAvailable([&](const NoteEvent& e) { read.events.push_back(e); });
        read.watchOn = read.result != ReadResult::Ended;
        return read;
    }

    static void write(int fd, const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // What poll reports on the descriptor right now: 0 when the watcher would stay asleep.
    static short pending(int fd) {
        // Timeout 0 makes poll return at once. It reports a hang-up although only POLLIN is asked
        // for, so 0 rules out both waiting data and POLLHUP.
        pollfd watched{fd, POLLIN, 0};
        return ::poll(&watched, 1, 0) == 1 ? watched.revents : 0;
    }

    std::filesystem::path folder_;
    std::string fifo_;
};

TEST_F(RawInput, PipeDeliversNotesAcrossWritesAndWriters) {
    RawMidiInput input(fifo_);
    ASSERT_GE(input.descriptor(), 0);
    EXPECT_EQ(input.unavailableReason(), "");
    EXPECT_EQ(input.inputNames(), std::vector<std::string>{fifo_});
    EXPECT_EQ(pending(input.descriptor()), 0);

    // A write-only open with O_NONBLOCK fails when nobody has the pipe open for reading, so a
    // valid descriptor also shows that the input holds its end open.
    const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // 0x90 60 100 is a whole note-on. The trailing 64 is half of the next note and must be kept
    // until the next read.
    write(writer, {0x90, 60, 100, 64});
    Read first = readFrom(input);
    EXPECT_TRUE(first.watchOn);
    EXPECT_EQ(first.events, (std::vector<NoteEvent>{{true, 60, 100}}));
    // No status byte here: running status carries the 0x90 on. 100 completes note 64, and 67 with
    // velocity 0 counts as a release.
    write(writer, {100, 67, 0});
    Read second = readFrom(input);
    EXPECT_TRUE(second.watchOn);
    EXPECT_EQ(second.events, (std::vector<NoteEvent>{{true, 64, 100}, {false, 67, 0}}));

    // The writer leaves: no end of input, the descriptor stays quiet instead of firing on.
    ::close(writer);
    EXPECT_EQ(pending(input.descriptor()), 0);
    EXPECT_TRUE(readFrom(input).watchOn);

    const int nextWriter = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(nextWriter, 0);
    write(nextWriter, {0x80, 60, 0});
    EXPECT_NE(pending(input.descriptor()) & POLLIN, 0);
    EXPECT_EQ(readFrom(input).events, (std::vector<NoteEvent>{{false, 60, 0}}));
    ::close(nextWriter);
}

TEST_F(RawInput, FileIsReadToItsEndAndThenLetGo) {
    const std::string file = (folder_ / "chord.mid").string();
    {
        std::ofstream out(file, std::ios::binary);
        // One status byte, then three pairs: 0x3C, 0x40 and 0x43 are notes 60, 64 and 67, each
        // with velocity 0x64, which is 100.
        out << '\x90' << '\x3C' << '\x64' << '\x40' << '\x64' << '\x43' << '\x64';
    }
    std::unique_ptr<MidiInput> input = openRawMidiInput(file);
    ASSERT_GE(input->descriptor(), 0);
    const Read read = readFrom(*input);
    EXPECT_EQ(read.events,
              (std::vector<NoteEvent>{{true, 60, 100}, {true, 64, 100}, {true, 67, 100}}));
    EXPECT_FALSE(read.watchOn);
    const Read again = readFrom(*input);
    EXPECT_FALSE(again.watchOn);
    EXPECT_TRUE(again.events.empty());
    EXPECT_GE(input->descriptor(), 0) << "closed while the watcher may still hold it";
}

// Inputs without end: each read is one bounded slice, and says that more is waiting.
TEST_F(RawInput, EndlessDevicesAreReadInBoundedSlices) {
    struct Device {
        const char* path;
        bool sendsMidi;
    };
    // /dev/zero gives only bytes with the top bit clear, which MIDI takes as data, so no command
    // ever begins. Random bytes soon contain a status byte, so only that device leaves the reason
    // empty.
    for (const Device& device : {Device{"/dev/zero", false}, Device{"/dev/urandom", true}}) {
        RawMidiInput input(device.path);
        ASSERT_GE(input.descriptor(), 0) << device.path;
        for (int slice = 0; slice < 3; ++slice) {
            EXPECT_EQ(readFrom(input).result, ReadResult::SliceFull) << device.path;
        }
        EXPECT_EQ(input.unavailableReason().empty(), device.sendsMidi) << device.path;
    }
    RawMidiInput zeros("/dev/zero");
    (void)readFrom(zeros);
    EXPECT_EQ(zeros.unavailableReason(),
              "Kein MIDI: „/dev/zero“ sendet Bytes, aber keinen MIDI-Befehl.");
    EXPECT_GE(zeros.descriptor(), 0) << "read on: MIDI may still come";
}

TEST_F(RawInput, BytesWithoutMidiAreSaidUntilMidiComes) {
    RawMidiInput input(fifo_);
    const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    write(writer, {60, 100});
    (void)readFrom(input);
    EXPECT_EQ(input.unavailableReason(), "") << "two stray data bytes are a stream joined late";
    // Zeros are data bytes as well, but 300 of them are too many for a stream joined in the middle
    // of a message, so the reason must now appear.
    write(writer, std::vector<std::uint8_t>(300, 0));
    EXPECT_TRUE(readFrom(input).events.empty());
    EXPECT_NE(input.unavailableReason(), "");
    write(writer, {0x90, 60, 100});
    EXPECT_EQ(readFrom(input).events, (std::vector<NoteEvent>{{true, 60, 100}}));
    EXPECT_EQ(input.unavailableReason(), "");
    ::close(writer);
}

// A huge file of notes comes in slices of a bounded number of events, every one of them.
TEST_F(RawInput, LargeFileComesInSlices) {
    const std::string file = (folder_ / "notes.mid").string();
    constexpr int Notes = 100000;
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < Notes; ++i) {
            // Notes run from 60 to 71 and velocities from 1 to 100. No velocity is 0, so each
            // triple is a note-on.
            out << '\x90' << static_cast<char>(60 + i % 12) << static_cast<char>(1 + i % 100);
        }
    }
    RawMidiInput input(file);
    std::size_t total = 0;
    std::size_t largestSlice = 0;
    int slices = 0;
    ReadResult result = ReadResult::SliceFull;
    // The cap on slices ends the loop even if the input keeps answering SliceFull.
    while (result == ReadResult::SliceFull && slices <= Notes) {
        const Read read = readFrom(input);
        result = read.result;
        total += read.events.size();
        largestSlice = std::max(largestSlice, read.events.size());
        ++slices;
    }
    EXPECT_EQ(result, ReadResult::Ended);
    EXPECT_EQ(total, static_cast<std::size_t>(Notes));
    // 16384 bytes hold 5461 whole three-byte notes with one byte over. Two bytes carried over from
    // the slice before can complete one more, hence 5462. At that size 100000 notes need at least
    // 19 slices, so the lower bound of 10 leaves room.
    EXPECT_LE(largestSlice, 16384U / 3 + 1);
    EXPECT_GE(slices, 10);
}

// reasonEnd starts with the closing quote, because the expected message is put together around the
// path. An empty path stands for the folder itself.
struct BadPath {
    const char* name;
    const char* path; // inside the test's folder
    const char* reasonEnd;
};

TEST_F(RawInput, PathsThatCannotBeReadSayWhy) {
    const std::string unreadable = (folder_ / "unreadable").string();
    std::ofstream(unreadable) << "x";
    ::chmod(unreadable.c_str(), 0);
    const BadPath rows[] = {
        {"Missing", "missing", "“ gibt es nicht."},
        {"Folder", "", "“ ist ein Ordner."},
        {"Unreadable", "unreadable", "“ darf nicht gelesen werden."},
    };
    for (const BadPath& row : rows) {
        if (std::string(row.name) == "Unreadable" && ::geteuid() == 0) {
            continue; // root reads whatever the file's mode says
        }
        const std::string path = (folder_ / row.path).string();
        RawMidiInput input(path);
        EXPECT_EQ(input.descriptor(), -1) << row.name;
        EXPECT_EQ(input.unavailableReason(), "Kein MIDI: „" + path + row.reasonEnd) << row.name;
        EXPECT_TRUE(input.inputNames().empty()) << row.name;
        bool called = false;
        // An input that did not open must still accept a read, and end it without an event.
        EXPECT_EQ(input.readAvailable([&](const NoteEvent&) { called = true; }), ReadResult::Ended)
            << row.name;
        EXPECT_FALSE(called) << row.name;
    }
}

using Time = PlayedChordDetector::Time;

// Random bytes read as fast as a machine reads them (a slice every 10 ms, as the event loop takes
// them from /dev/urandom), fed to the detector as the listener feeds it: no chord is answered
// (each answer would also sound), the flood shows, and once the bytes have stopped for a while a
// hand is answered again.
TEST_F(RawInput, AFloodOfRandomBytesIsAnsweredWithNothing) {
    const std::string path = (folder_ / "random.bin").string();
    {
        std::mt19937 random(29);
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < (1 << 21); ++i) {
            out.put(static_cast<char>(random()));
        }
    }
    RawMidiInput input(path);
    PlayedChordDetector detector;
    int answers = 0;
    int finished = 0;
    const auto count = [&](const std::vector<PlayedChord>& chords) {
        for (const PlayedChord& chord : chords) {
            answers += chord.moment == ChordMoment::Settled && chord.chord ? 1 : 0;
            finished += chord.moment == ChordMoment::Finished ? 1 : 0;
        }
    };
    const Time start{};
    int ms = 0;
    bool floodSeen = false;
    for (ReadResult result = ReadResult::SliceFull; result != ReadResult::Ended; ms += 10) {
        const Time now = start + std::chrono::milliseconds(ms);
        if (const auto due = detector.deadline(); due && *due <= now) {
            count(detector.advance(now));
        }
        detector.heard(now);
        result =
            input.readAvailable([&](const NoteEvent& event) { count(detector.take(event, now)); });
        floodSeen = floodSeen || detector.isFlooded();
    }
    EXPECT_GT(ms, 1000) << "the fixture lasts a while";
    EXPECT_TRUE(floodSeen);
    EXPECT_EQ(answers, 0); // unchecked: 24, each one sounding
    // Only the hands the flood's first messages made, before it was known (unchecked: 1,246).
    EXPECT_LE(finished, 5);
    // Quiet for a while: the flood is over, and a hand is answered.
    const Time quiet = start + std::chrono::milliseconds(ms + 2000);
    ASSERT_TRUE(detector.deadline().has_value());
    count(detector.advance(quiet));
    EXPECT_FALSE(detector.isFlooded());
    for (const int note : {60, 64, 67}) {
        count(detector.take({true, note, 100}, quiet));
    }
    count(detector.advance(quiet + PlayedChordDetector::MaxSettleWait));
    EXPECT_EQ(answers, 1);
}

} // namespace
} // namespace klanglupe::midi
