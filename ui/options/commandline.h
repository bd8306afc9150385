// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The tool's command line. Parsing is a pure function of the argument list and needs no
// application object, so that --help and --version answer without a display. The toolkit's own
// standard options (-platform, -display, -style, ...) are known by name and passed over.
namespace klanglupe {

// What this run does beyond the plain main window.
struct RunOptions {
    bool soundOn = false;
    bool practice = false;
    std::optional<std::uint64_t> practiceSeed; // only together with practice
    std::string midiInputPath;                 // raw MIDI bytes from this file or FIFO; empty: none
    bool dictionary = false;                   // open the chord dictionary at start
    bool keys = false;                         // open the window of the keys at start
    bool keyPractice = false;                  // open the key practice at start

    friend bool operator==(const RunOptions&, const RunOptions&) = default;
};

// The run ends before any window: print these texts and exit with exitCode.
struct CommandLineExit {
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;

    friend bool operator==(const CommandLineExit&, const CommandLineExit&) = default;
};

// --musicxml: the score of the chord or the cadence to write to the file at path ("-": standard
// output) before the run ends; a failure's message in the language of the notes' names.
struct MusicXmlOutput {
    std::string path;
    std::string text;
    bool english = false;

    friend bool operator==(const MusicXmlOutput&, const MusicXmlOutput&) = default;
};

inline constexpr int CommandLineErrorExitCode = 2;
// --chord with a name not understood, --identify with notes that form no chord; --musicxml with a
// file that could not be written.
inline constexpr int ChordNotFoundExitCode = 1;

using CommandLineResult = std::variant<RunOptions, CommandLineExit, MusicXmlOutput>;

// arguments[0] is the program, as in argv; the toolkit's options may still be among the rest.
[[nodiscard]] CommandLineResult parseCommandLine(const QStringList& arguments);

// argv as the argument list, decoded as the system's locale encodes file names.
[[nodiscard]] QStringList argumentList(int argc, const char* const* argv);

// Writes the score; the run's end: exit code 0, or ChordNotFoundExitCode with the line on standard
// error that says why the file could not be written (no partial file is left).
[[nodiscard]] CommandLineExit writeMusicXml(const MusicXmlOutput& output);

// The usage, in German unless the language is English (as --english asks).
[[nodiscard]] std::string usageText(NoteLanguage language = NoteLanguage::German);

// The tool's own options as the usage lists them, for the help window and the manual page.
struct OptionUsage {
    std::string names;       // "--seed N"
    std::string description; // English
    std::string german;      // the same in German
};
[[nodiscard]] std::vector<OptionUsage> optionUsages();
[[nodiscard]] std::string versionText();

} // namespace klanglupe
