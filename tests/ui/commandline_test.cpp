// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/commandline.h"

#include "harmony/keylines.h"
#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"
#include "tests/chord/dictionarytestsupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Checks how a command line is read, from the raw argv bytes to the options, the printed answer or
// the score that comes out of it. parseCommandLine hands back a variant, and each table of rows
// feeds one parameterized test that first asserts which alternative it holds and then compares the
// content: RunOptions for a run, CommandLineExit for text with an exit code, MusicXmlOutput for a
// score still to be written. The tables are namespace constants filled from top to bottom before
// main, so the strings and helpers they use have to be defined above them. Single tests cover what
// tables do not suit: the writing of the score, the usage text, random input and the decoding of
// argv.
constexpr auto RowName = [](const auto& row) { return row.param.name; };

// A run's options, built row by row.
RunOptions run(bool sound, bool practice, std::optional<std::uint64_t> seed = {},
               std::string midi = {}) {
    // The braces fill RunOptions by position, so the order sound, practice, seed, MIDI path has to
    // match its members. The options with no place here, such as dictionary or keys, are set by
    // the rows afterwards.
    return {sound, practice, seed, std::move(midi)};
}

// Takes the options by value and returns the changed copy, so it can wrap a call of run() inside a
// row: withDictionary(run(true, true)) is sound, practice and dictionary together.
RunOptions withDictionary(RunOptions options) {
    options.dictionary = true;
    return options;
}

// One command line that ends in a run. The name becomes part of the test's name, so it has to be
// unique within its table and made of letters, digits and underscores; GoogleTest refuses other
// names when it registers the tests.
struct RunRow {
    std::string name;
    // GoogleTest finds this friend through the argument's type and prints the row by its name;
    // without it a failure would show the struct as raw bytes. A friend function is no member, so
    // the braces in the tables still fill the fields in order.
    friend void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments; // after the program's name
    RunOptions expected;
};

// The fixture has no state of its own; it only carries the row that GetParam() returns. Each table
// has its own fixture because TEST_P ties a test to one parameter type.
class RunOptionsTest : public ::testing::TestWithParam<RunRow> {};

// Builds the list as argv would give it, with the program's path at index 0 and the arguments
// behind it. fromStdString reads UTF-8, so a byte that is not valid UTF-8 reaches the parser as
// the replacement character.
QStringList withProgram(const std::vector<std::string>& arguments) {
    QStringList list{QStringLiteral("/usr/bin/klanglupe")};
    for (const std::string& argument : arguments) {
        list.append(QString::fromStdString(argument));
    }
    return list;
}

TEST_P(RunOptionsTest, GivesTheOptionsToRunWith) {
    // No application object: the parse must not need one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    // GetParam() returns a reference to the row, so the row stays as it is and withProgram makes a
    // new list for the parse.
    const CommandLineResult result = parseCommandLine(withProgram(GetParam().arguments));
    // The streamed text is evaluated only when the assertion fails, so a passing row never asks
    // the variant for an exit it does not hold. ASSERT rather than EXPECT, because the std::get
    // after it would throw on another alternative.
    ASSERT_TRUE(std::holds_alternative<RunOptions>(result))
        << std::get<CommandLineExit>(result).standardError;
    EXPECT_EQ(std::get<RunOptions>(result), GetParam().expected);
}

// Each row pairs arguments with the whole RunOptions expected, so an option that changes a second
// field by mistake fails too. The seed rows reach both ends of the range: 0 is a seed of its own,
// different from no seed, and 18446744073709551615 is the largest value 64 bits hold; the next
// number up is an error in exitRows. The toolkit rows show that such options are passed over
// together with their value, which is why --sound after -platform offscreen still counts.
const std::vector<RunRow> runRows{
    {"NoArguments", {}, run(false, false)},
    {"Sound", {"--sound"}, run(true, false)},
    {"SoundWithOneDash", {"-sound"}, run(true, false)},
    {"Practice", {"--practice"}, run(false, true)},
    {"PracticeWithSeed", {"--practice", "--seed", "42"}, run(false, true, 42)},
    {"SeedBeforePractice", {"--seed", "7", "--practice"}, run(false, true, 7)},
    {"SeedWithEquals", {"--practice", "--seed=0"}, run(false, true, 0)},
    {"LargestSeed",
     {"--practice", "--seed", "18446744073709551615"},
     run(false, true, 18446744073709551615ULL)},
    {"LastSeedCounts", {"--practice", "--seed", "1", "--seed", "2"}, run(false, true, 2)},
    {"Dictionary", {"--dictionary"}, withDictionary(run(false, false))},
    {"DictionaryWithPracticeAndSound",
     {"--dictionary", "--practice", "-sound"},
     withDictionary(run(true, true))},
    {"Keys",
     {"--keys", "--sound"},
     [] {
         // run() has no parameter for keys, so a lambda called on the spot sets the field and
         // gives the row a finished value.
         RunOptions options = run(true, false);
         options.keys = true;
         return options;
     }()},
    {"KeyPracticeWithSeed",
     {"--key-practice", "--seed", "3"},
     [] {
         // practice stays false here: a seed needs one of the two practice modes, and
         // --key-practice alone is enough for it.
         RunOptions options = run(false, false, 3);
         options.keyPractice = true;
         return options;
     }()},
    {"MidiInput", {"--midi-input", "/tmp/keys.fifo"}, run(false, false, {}, "/tmp/keys.fifo")},
    {"MidiInputWithEquals", {"--midi-input=/tmp/a b"}, run(false, false, {}, "/tmp/a b")},
    {"Everything",
     {"--sound", "--practice", "--seed", "5", "--midi-input", "in.mid"},
     run(true, true, 5, "in.mid")},
    {"ToolkitPlatform", {"-platform", "offscreen", "--sound"}, run(true, false)},
    {"ToolkitPlatformTwoDashes", {"--platform", "xcb"}, run(false, false)},
    {"ToolkitDisplay", {"-display", ":1", "--practice"}, run(false, true)},
    {"ToolkitStyleEquals", {"-style=Fusion"}, run(false, false)},
    {"ToolkitStyleValue", {"--style", "Windows", "--sound"}, run(true, false)},
    {"ToolkitGeometryAndTitle",
     {"-geometry", "+10+10", "-title", "x", "-reverse"},
     run(false, false)},
    // A toolkit option's value is passed over even when it looks like one of ours.
    {"ToolkitValueLooksLikeOurs", {"-qwindowtitle", "--sound"}, run(false, false)},
    {"ToolkitFlagsAmongOurs",
     {"--sound", "-widgetcount", "-nograb", "--practice"},
     run(true, true)},
};

// RowName reads the name out of each row, which makes test names such as
// CommandLine/RunOptionsTest.GivesTheOptionsToRunWith/Sound. As a generic lambda it serves all
// four tables, provided the row type has a member called name.
INSTANTIATE_TEST_SUITE_P(CommandLine, RunOptionsTest, ::testing::ValuesIn(runRows), RowName);

// A run that ends before any window, in the tool's language and with --english: the first line
// on standard output or standard error in each.
struct ExitRow {
    std::string name;
    friend void PrintTo(const ExitRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments; // --english is put before them for the English run
    int exitCode;
    // Decides which stream firstLine is compared with; the other stream has to be empty.
    bool onStdout;       // else on standard error, followed by the usage
    std::string german;  // the first line
    std::string english; // the same with --english
};

class CommandLineExitTest : public ::testing::TestWithParam<ExitRow> {};

// Cuts at the first newline and leaves the newline out. Without one, find gives npos and the whole
// text comes back, so an empty text stays empty and a single line without an end is still compared
// in full.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Every row is parsed twice, once as it stands and once with --english in front, so a message that
// exists in one language only fails here. The exit code and the stream have to be the same in both
// runs.
TEST_P(CommandLineExitTest, PrintsAndExitsInEitherLanguage) {
    const ExitRow& row = GetParam();
    for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
        const bool english = language == NoteLanguage::English;
        // The trace names the language in each failure of this pass and ends with the loop body,
        // so the German pass never labels the English one.
        SCOPED_TRACE(english ? "--english" : "German");
        // A copy, because the row is const and the German run needs the arguments without the
        // insertion.
        std::vector<std::string> arguments = row.arguments;
        if (english) {
            // The front is the one place that suits every row. At the end it would stand where the
            // value belongs in '--practice --seed', and in '-- --sound' it would come after the
            // double dash and count as a plain argument.
            arguments.insert(arguments.begin(), "--english");
        }
        const CommandLineResult result = parseCommandLine(withProgram(arguments));
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
        const auto& exit = std::get<CommandLineExit>(result);
        EXPECT_EQ(exit.exitCode, row.exitCode);
        const std::string& expected = english ? row.english : row.german;
        if (row.onStdout) {
            EXPECT_EQ(firstLine(exit.standardOutput), expected);
            // Help and version are no errors, so nothing may appear on standard error beside them.
            EXPECT_EQ(exit.standardError, "");
        } else {
            EXPECT_EQ(exit.standardOutput, "");
            // Only the message is compared here; the check after it takes all that follows the
            // first newline. If there were no newline, npos + 1 would wrap to 0 and the whole
            // text, message included, would be compared with the usage and differ.
            EXPECT_EQ(firstLine(exit.standardError), expected);
            // An error is one line, then the usage in the same language.
            EXPECT_EQ(exit.standardError.substr(exit.standardError.find('\n') + 1),
                      usageText(language));
        }
    }
}

// The first line of the usage in each language. The help rows compare no more than this line, so a
// change further down in the help does not touch them.
const std::string Usage = "Aufruf: klanglupe [Optionen]";
const std::string EnglishUsage = "Usage: klanglupe [options]";
// The compiler joins the two literals, so the macro has to expand to a string literal; a bare
// number would not compile. The version line is the same in both languages.
const std::string Version = "klanglupe " KLANGLUPE_TEST_VERSION;
// Names for the bool column onStdout, so that a row reads Output or Error instead of true or
// false.
constexpr bool Output = true;
constexpr bool Error = false;

// The rows with several options fix which answer wins. An unknown option beats --help, as '--help
// --bogus' ends with exit code 2, and --help beats --version, a chord and the run options. Exit
// code 2 marks a command line used wrongly, 0 an answer that was asked for. SeedTooLarge is one
// above the largest 64-bit number and must be refused, not wrapped to 0. LongEchoCut types 100
// nines and gets 40 of them back, then an ellipsis.
const std::vector<ExitRow> exitRows{
    {"Help", {"--help"}, 0, Output, Usage, EnglishUsage},
    {"ShortHelp", {"-h"}, 0, Output, Usage, EnglishUsage},
    {"HelpWinsOverOthers", {"--sound", "--help", "--practice"}, 0, Output, Usage, EnglishUsage},
    {"HelpAmongToolkitOptions", {"-platform", "xcb", "--help"}, 0, Output, Usage, EnglishUsage},
    {"Version", {"--version"}, 0, Output, Version, Version},
    {"HelpBeforeVersion", {"--version", "--help"}, 0, Output, Usage, EnglishUsage},
    {"UnknownOption",
     {"--x"},
     2,
     Error,
     "klanglupe: unbekannte Option '--x'",
     "klanglupe: unknown option '--x'"},
    {"UnknownOptionOneDash",
     {"-q"},
     2,
     Error,
     "klanglupe: unbekannte Option '-q'",
     "klanglupe: unknown option '-q'"},
    {"UnknownOptionWithValue",
     {"--colour=red"},
     2,
     Error,
     "klanglupe: unbekannte Option '--colour=red'",
     "klanglupe: unknown option '--colour=red'"},
    {"UnknownBeatsHelp",
     {"--help", "--bogus"},
     2,
     Error,
     "klanglupe: unbekannte Option '--bogus'",
     "klanglupe: unknown option '--bogus'"},
    {"Positional",
     {"chord.txt"},
     2,
     Error,
     "klanglupe: unerwartetes Argument 'chord.txt'",
     "klanglupe: unexpected argument 'chord.txt'"},
    {"PositionalAfterDoubleDash",
     {"--", "--sound"},
     2,
     Error,
     "klanglupe: unerwartetes Argument '--sound'",
     "klanglupe: unexpected argument '--sound'"},
    {"ValueOnAFlag",
     {"--sound=yes"},
     2,
     Error,
     "klanglupe: unerwarteter Wert nach '--sound'",
     "klanglupe: unexpected value after '--sound'"},
    {"SeedMissing",
     {"--practice", "--seed"},
     2,
     Error,
     "klanglupe: nach '--seed' fehlt ein Wert",
     "klanglupe: missing value after '--seed'"},
    {"SeedNotANumber",
     {"--practice", "--seed", "abc"},
     2,
     Error,
     "klanglupe: --seed braucht eine ganze Zahl von 0 an, nicht 'abc'",
     "klanglupe: --seed needs a whole number of 0 or more, not 'abc'"},
    {"SeedNegative",
     {"--practice", "--seed", "-1"},
     2,
     Error,
     "klanglupe: --seed braucht eine ganze Zahl von 0 an, nicht '-1'",
     "klanglupe: --seed needs a whole number of 0 or more, not '-1'"},
    {"SeedTrailingText",
     {"--practice", "--seed", "12x"},
     2,
     Error,
     "klanglupe: --seed braucht eine ganze Zahl von 0 an, nicht '12x'",
     "klanglupe: --seed needs a whole number of 0 or more, not '12x'"},
    {"SeedEmpty",
     {"--practice", "--seed="},
     2,
     Error,
     "klanglupe: --seed braucht eine ganze Zahl von 0 an, nicht ''",
     "klanglupe: --seed needs a whole number of 0 or more, not ''"},
    {"SeedTooLarge",
     {"--practice", "--seed", "18446744073709551616"},
     2,
     Error,
     "klanglupe: --seed braucht eine ganze Zahl von 0 an, nicht '18446744073709551616'",
     "klanglupe: --seed needs a whole number of 0 or more, not '18446744073709551616'"},
    {"SeedWithoutPractice",
     {"--seed", "3"},
     2,
     Error,
     "klanglupe: --seed wirkt nur zusammen mit --practice oder --key-practice",
     "klanglupe: --seed works only together with --practice or --key-practice"},
    {"MidiInputMissing",
     {"--midi-input"},
     2,
     Error,
     "klanglupe: nach '--midi-input' fehlt ein Wert",
     "klanglupe: missing value after '--midi-input'"},
    {"MidiInputEmpty",
     {"--midi-input="},
     2,
     Error,
     "klanglupe: --midi-input braucht den Pfad einer Datei oder FIFO",
     "klanglupe: --midi-input needs the path of a file or FIFO"},
    {"ChordMissing",
     {"--chord"},
     2,
     Error,
     "klanglupe: nach '--chord' fehlt ein Wert",
     "klanglupe: missing value after '--chord'"},
    {"IdentifyMissing",
     {"--identify"},
     2,
     Error,
     "klanglupe: nach '--identify' fehlt ein Wert",
     "klanglupe: missing value after '--identify'"},
    {"ChordAndIdentify",
     {"--chord", "C", "--identify", "60"},
     2,
     Error,
     "klanglupe: --chord und --identify gehen nicht zusammen",
     "klanglupe: --chord and --identify cannot be used together"},
    {"ChordWithPositional",
     {"--chord", "C", "E"},
     2,
     Error,
     "klanglupe: unerwartetes Argument 'E'",
     "klanglupe: unexpected argument 'E'"},
    {"KeyWithPositional",
     {"--key", "C-Dur", "T"},
     2,
     Error,
     "klanglupe: unerwartetes Argument 'T'",
     "klanglupe: unexpected argument 'T'"},
    {"KeyMissing",
     {"--key"},
     2,
     Error,
     "klanglupe: nach '--key' fehlt ein Wert",
     "klanglupe: missing value after '--key'"},
    {"KeyAndCadence",
     {"--key", "C-Dur", "--cadence", "C-Dur"},
     2,
     Error,
     "klanglupe: --key und --cadence gehen nicht zusammen",
     "klanglupe: --key and --cadence cannot be used together"},
    {"KeyAndChord",
     {"--chord", "C", "--key", "C-Dur"},
     2,
     Error,
     "klanglupe: --key und --cadence gehen nicht mit --chord oder --identify",
     "klanglupe: --key and --cadence cannot be used with --chord or --identify"},
    {"SeventhsWithoutKey",
     {"--cadence", "C-Dur", "--sevenths"},
     2,
     Error,
     "klanglupe: --sevenths wirkt nur zusammen mit --key",
     "klanglupe: --sevenths works only together with --key"},
    {"LageWithoutCadence",
     {"--key", "C-Dur", "--lage", "terz"},
     2,
     Error,
     "klanglupe: --lage wirkt nur zusammen mit --cadence",
     "klanglupe: --lage works only together with --cadence"},
    {"HelpBeforeChord", {"--chord", "C", "--help"}, 0, Output, Usage, EnglishUsage},
    {"UnknownBeatsChord",
     {"--chord", "C", "--bogus"},
     2,
     Error,
     "klanglupe: unbekannte Option '--bogus'",
     "klanglupe: unknown option '--bogus'"},
    // What the user typed comes back on one line, escaped and cut.
    {"ControlCharactersEscaped",
     {"--\x1b[2J\r\n"},
     2,
     Error,
     "klanglupe: unbekannte Option '--\\x1b[2J\\r\\n'",
     "klanglupe: unknown option '--\\x1b[2J\\r\\n'"},
    {"LongEchoCut",
     {"--practice", "--seed", std::string(100, '9')},
     2,
     Error,
     "klanglupe: --seed braucht eine ganze Zahl von 0 an, nicht '" + std::string(40, '9') + "…'",
     "klanglupe: --seed needs a whole number of 0 or more, not '" + std::string(40, '9') + "…'"},
};

// The prefix CommandLine is shared with the other suites; the fixture's name keeps the test names
// apart even where two tables use the same row name.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineExitTest, ::testing::ValuesIn(exitRows), RowName);

// The windows speak German only: --english there is a mistake, said in English.
TEST(CommandLineLanguage, EnglishWithAWindowIsAnError) {
    // The first element names its type so that the loop's list can be deduced; the second is then
    // converted from plain braces. The two cases are --english with no other option and --english
    // behind an option that starts a run, since both would open a German window.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--english"}, {"--practice", "--english"}}) {
        const CommandLineResult result = parseCommandLine(withProgram(arguments));
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
        const auto& exit = std::get<CommandLineExit>(result);
        // Compared with the named constant, where the tables write the number out.
        EXPECT_EQ(exit.exitCode, CommandLineErrorExitCode);
        // Only the first line is compared, so this test says nothing about what follows the
        // message.
        EXPECT_EQ(firstLine(exit.standardError),
                  "klanglupe: --english is only for the command line's answers (--help, --chord, "
                  "--identify, --key, --cadence); the windows are German");
    }
}

// --chord and --identify answer in full: the lines on standard output, or one line on standard
// error and exit code 1, never the usage.
struct ChordRow {
    // Unlike ExitRow, a row here has one language, that of its own arguments, and holds both
    // streams in full, line ends included.
    std::string name;
    friend void PrintTo(const ChordRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments;
    int exitCode;
    std::string standardOutput;
    std::string standardError;
};

class ChordAnswerTest : public ::testing::TestWithParam<ChordRow> {};

// Both streams are compared whole, so a usage text added after an error, a missing final newline
// or an additional reading of a chord fails the row.
TEST_P(ChordAnswerTest, PrintsTheLinesOrWhatWasNotUnderstood) {
    const ChordRow& row = GetParam();
    const CommandLineResult result = parseCommandLine(withProgram(row.arguments));
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
    const auto& exit = std::get<CommandLineExit>(result);
    EXPECT_EQ(exit.exitCode, row.exitCode);
    EXPECT_EQ(exit.standardOutput, row.standardOutput);
    EXPECT_EQ(exit.standardError, row.standardError);
}

// Exit code 1 means the command line was fine but its content was not understood. Language changes
// the meaning of a name: B is b, d, f in German and B, D#, F# in English. For --identify the
// lowest note decides which reading leads: 60 64 67 69 stands on c and gives C6 first, while
// 67,60,64,57 stands on a and gives Am7 first. An echo is cut by what was typed, not by its
// escaped length: the escape character and '[31m' are 5 characters, so 35 of the 60 x remain to
// make 40.
const std::vector<ChordRow> chordRows{
    {"Minor", {"--chord", "Fm"}, 0, "Fm: f, as, c\n", ""},
    {"FlatSeventh", {"--chord", "Es7"}, 0, "Es7: es, g, b, des\n", ""},
    {"HalfDiminished", {"--chord", "Fism7b5"}, 0, "Fism7b5: fis, a, c, e\n", ""},
    {"MinorInWords", {"--chord", "Fis-moll"}, 0, "Fism: fis, a, cis\n", ""},
    {"DiminishedSeventhSign", {"--chord", "B°7"}, 0, "Bdim7: b, des, fes, ases\n", ""},
    {"Sus4", {"--chord", "Hsus4"}, 0, "Hsus4: h, e, fis\n", ""},
    {"Slash", {"--chord", "C/E"}, 0, "C/E: e, g, c\n", ""},
    {"ValueWithEquals", {"--chord=Cis7"}, 0, "Cis7: cis, eis, gis, h\n", ""},
    {"AmongToolkitOptions",
     {"-platform", "offscreen", "--chord", "Es-moll"},
     0,
     "Esm: es, ges, b\n",
     ""},
    {"EnglishChord", {"--english", "--chord", "Bb7"}, 0, "Bb7: Bb, D, F, Ab\n", ""},
    {"EnglishB", {"--chord", "B", "--english"}, 0, "B: B, D#, F#\n", ""},
    {"GermanB", {"--chord", "B"}, 0, "B: b, d, f\n", ""},
    {"KindNotUnderstood",
     {"--chord", "Cxyz"},
     1,
     "",
     "klanglupe: Akkordart 'xyz' nach dem Grundton 'C' nicht verstanden (zum Beispiel m, 7, m7, "
     "maj7, dim, aug, sus4, m7b5, dim7, 9)\n"},
    {"RootNotUnderstoodInEnglish",
     {"--english", "--chord", "Hm"},
     1,
     "",
     "klanglupe: root 'H' not understood (a chord name starts with its root: C, C#, Db, D ... Bb, "
     "B)\n"},
    {"BassNotInChord",
     {"--chord", "C/D"},
     1,
     "",
     "klanglupe: Basston 'D' ist kein Ton von C (c, e, g)\n"},
    {"EmptyName", {"--chord="}, 1, "", "klanglupe: kein Akkordname angegeben\n"},
    {"IdentifyWithBlanks",
     {"--identify", "60 64 67 69"},
     0,
     "C6: c, e, g, a\nAm7/C: c, e, g, a\n",
     ""},
    {"IdentifyWithCommas",
     {"--identify", "67,60,64,57"},
     0,
     "Am7: a, c, e, g\nC6/A: a, c, e, g\nC/A: a, c, e, g\n",
     ""},
    {"IdentifyAsSeparateArguments", {"--identify", "61", "65", "68"}, 0, "Des: des, f, as\n", ""},
    {"IdentifyEnglish", {"--identify", "61 64 68", "--english"}, 0, "C#m: C#, E, G#\n", ""},
    {"IdentifyNothing",
     {"--identify", "60 61 62"},
     1,
     "",
     "klanglupe: diese Noten bilden keinen Akkord des Lexikons\n"},
    {"IdentifyNotANumber",
     {"--identify", "60 c 67"},
     1,
     "",
     "klanglupe: 'c' ist keine MIDI-Notennummer (0 bis 127)\n"},
    {"IdentifyOutOfRange",
     {"--english", "--identify=60,64,200"},
     1,
     "",
     "klanglupe: '200' is not a MIDI note number (0 to 127)\n"},
    // Notes pasted from a file or a terminal: line ends and tabs separate them too.
    {"IdentifyLinesAndTabs", {"--identify", "60\r\n64\n\t67\r\n"}, 0, "C: c, e, g\n", ""},
    // An echo never ends the line, moves the cursor or starts a terminal's sequence.
    {"ChordWithCarriageReturn",
     {"--chord", "C\r"},
     1,
     "",
     "klanglupe: Akkordart '\\r' nach dem Grundton 'C' nicht verstanden (zum Beispiel m, 7, m7, "
     "maj7, dim, aug, sus4, m7b5, dim7, 9)\n"},
    // A byte that is no UTF-8 is read as the replacement character, as every argument is.
    {"ChordWithEscapeSequence",
     {"--chord", "\x1b]0;x\x07\x9b"},
     1,
     "",
     "klanglupe: Grundton '\\x1b' nicht verstanden (ein Akkordname beginnt mit dem Grundton: C, "
     "Cis, Des, D ... B, H)\n"},
    {"ChordWithC1Control",
     {"--english", "--chord", "C\xc2\x9b"},
     1,
     "",
     "klanglupe: chord kind '\\u009b' not understood after the root 'C' (for example m, 7, m7, "
     "maj7, dim, aug, sus4, m7b5, dim7, 9)\n"},
    {"IdentifyEchoEscapedAndCut",
     {"--identify", "60 \x1b[31m" + std::string(60, 'x')},
     1,
     "",
     "klanglupe: '\\x1b[31m" + std::string(35, 'x') +
         "…' ist keine MIDI-Notennummer (0 bis 127)\n"},
    {"Key",
     {"--key", "G-Dur"},
     0,
     "G-Dur: g, a, h, c, d, e, fis\nVorzeichen: fis (1 \u266F)\nI T G: g, h, d\nII Sp Am: a, c, "
     "e\nIII Dp/Tg Hm: h, d, fis\nIV S C: c, e, g\nV D D: d, fis, a\nVI Tp Em: e, g, h\nVII "
     "D\u03387 Fisdim: fis, a, c\n\nZwischendominanten:\n(D) zur Sp E: e, gis, h\n(D) zur Dp "
     "Fis: fis, ais, cis\n(D) zur S G: g, h, d\nDD A: a, cis, e\n(D) zur Tp H: h, dis, fis\n",
     ""},
    {"KeyWithSevenths",
     {"--sevenths", "--key=F major", "--english"},
     0,
     "F major: F, G, A, Bb, C, D, E\nKey signature: Bb (1 \u266D)\nImaj7 T Fmaj7: F, A, C, E\n"
     "ii7 Sp Gm7: G, Bb, D, F\niii7 Dp/Tg Am7: A, C, E, G\nIVmaj7 S Bbmaj7: Bb, D, F, A\nV7 D7 "
     "C7: C, E, G, Bb\nvi7 Tp Dm7: D, F, A, C\nviiø7 D\u03389 Em7b5: E, G, Bb, D\n\nSecondary "
     "dominants:\nV7/ii D7: D, F#, A, C\nV7/iii E7: E, G#, B, D\nV7/IV F7: F, A, C, Eb\nV7/V G7: "
     "G, B, D, F\nV7/vi A7: A, C#, E, G\n",
     ""},
    {"KeyNotUnderstood",
     {"--key", "Gis-Dur"},
     1,
     "",
     "klanglupe: Gis-Dur bräuchte 8 Kreuze, Doppelvorzeichen in der Tonartvorzeichnung\n"},
    {"CadenceDefault",
     {"--cadence", "Es-Dur"},
     0,
     "T Es: Es | g b es'\nS As: As | as c' es'\nD B: B | f b d'\nT Es: Es | g b es'\n",
     ""},
    {"CadenceStepsAsOneArgument",
     {"--cadence", "C-Dur", "T S D7 T", "--lage", "terz"},
     0,
     "T C: C | g c' e'\nS F: F | a c' f'\nD7 G7: G | g h f'\nT C: C | g c' e'\n",
     ""},
    {"CadenceStepsAsArguments",
     {"--lage=quint", "--cadence", "C-Dur", "II", "V", "I"},
     0,
     "Sp Dm: D | d' f' a'\nD G: G | d' g' h'\nT C: C | e' g' c''\n",
     ""},
    {"CadenceMinorEnglish",
     {"--english", "--cadence", "C minor"},
     0,
     "t Cm: C | eb g c'\ns Fm: F | f ab c'\nD G: G | d g b\nt Cm: C | eb g c'\n",
     ""},
    {"CadenceStepNotUnderstood",
     {"--cadence", "C-Dur", "T S X T"},
     1,
     "",
     "klanglupe: 'X' ist keine Stufe und keine Funktion von C-Dur\n"},
    {"CadenceLageNotUnderstood",
     {"--cadence", "C-Dur", "--lage", "sext"},
     1,
     "",
     "klanglupe: 'sext' ist keine Lage (terz, quint oder oktav)\n"},
    {"CadenceKeyNotUnderstood",
     {"--cadence", "Cx-Dur"},
     1,
     "",
     "klanglupe: 'Cx' ist kein Notenname\n"},
};

// ValuesIn makes one test per row, so a new answer needs only a new row in chordRows.
INSTANTIATE_TEST_SUITE_P(CommandLine, ChordAnswerTest, ::testing::ValuesIn(chordRows), RowName);

// --musicxml writes the chord of --chord, the notes of --identify or the cadence of --cadence as a
// score; what cannot be written is said as --chord, --identify and --cadence say it, a --musicxml
// alone is a usage error.
struct MusicXmlRow {
    std::string name;
    friend void PrintTo(const MusicXmlRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments;
    // Either the score with its path and language, or the exit. For an exit, standardError holds
    // the first line alone, without its newline, as failure() builds it.
    CommandLineResult expected;
};

class MusicXmlTest : public ::testing::TestWithParam<MusicXmlRow> {};

// The parse only describes the score; writing it is the work of writeMusicXml, tested further
// down. So paths such as a.xml can stand in the rows without a file being made.
TEST_P(MusicXmlTest, GivesTheScoreToWriteOrWhyNot) {
    const CommandLineResult result = parseCommandLine(withProgram(GetParam().arguments));
    // get_if gives null when the row expects a score, so the row itself chooses the branch. The
    // result then has to hold the same alternative, or the assertion ends the test.
    if (const auto* exit = std::get_if<CommandLineExit>(&GetParam().expected)) {
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
        EXPECT_EQ(std::get<CommandLineExit>(result).exitCode, exit->exitCode);
        // The first line only, because one table mixes both kinds of failure: exit code 1 and the
        // usage errors with exit code 2.
        EXPECT_EQ(firstLine(std::get<CommandLineExit>(result).standardError), exit->standardError);
        EXPECT_EQ(std::get<CommandLineExit>(result).standardOutput, "");
    } else {
        // Compares the variants as a whole: another alternative, path, document or language flag
        // each makes them unequal.
        EXPECT_EQ(result, GetParam().expected);
    }
}

// Builds the expected document with musicXmlOfChord instead of spelling out the XML. A row
// therefore checks which notes, title, path and language reach the score, while the XML's own form
// is no concern of this table.
MusicXmlOutput scoreOf(std::string path, const std::vector<StaffPitch>& pitches, std::string title,
                       bool english = false) {
    return {std::move(path), musicXmlOfChord(pitches, title), english};
}

// The line is given without a newline and the middle member, standard output, stays empty, which
// is what the test expects of every failure.
CommandLineExit failure(int exitCode, std::string line) {
    return {exitCode, {}, std::move(line)};
}

// The notes d, f, a and h, sorted and without repeats. The row that uses them types 71,62 65 69
// 62, so the result matches only if the parser sorts the numbers and drops the second 62.
const std::vector<int> DMinorAddedSixth{62, 65, 69, 71};

// The counterpart of scoreOf for cadences. An empty optional means that the steps or the Lage were
// not given, which is different from giving an empty text.
MusicXmlOutput cadenceScoreOf(std::string path, std::string_view key,
                              std::optional<std::string_view> steps,
                              std::optional<std::string_view> lage, bool english = false) {
    // Only the text of the result is used, so the arguments in a row have to be ones that
    // cadenceMusicXml understands. The key is read in the chosen language: 'C minor' goes with
    // english set to true.
    return {
        std::move(path),
        cadenceMusicXml(key, steps, lage, english ? NoteLanguage::English : NoteLanguage::German)
            .text,
        english};
}

// The expected chords are named in German even for English input: Bb7 with --english is
// chordOf("B", "7"), and only the title keeps Bb7. The last argument of chordOf picks the bass:
// Es7 is es, g, b, des, so 1 puts g lowest, as in Es7/G. Steps given around other options are
// joined with blanks, 'i iv' and 'V7 i' to 'i iv V7 i'. Building the rows calls the score
// functions before main, when no application object exists yet.
const std::vector<MusicXmlRow> musicXmlRows{
    {"Chord",
     {"--chord", "Es7/G", "--musicxml", "Es7.musicxml"},
     scoreOf("Es7.musicxml", closePositionPitches(test::chordOf("Es", "7", 1)), "Es7/G")},
    {"ChordToStandardOutput",
     {"--musicxml", "-", "--chord", "Fism7b5"},
     scoreOf("-", closePositionPitches(test::chordOf("Fis", "m7b5")), "Fism7b5")},
    {"EnglishNames",
     {"--english", "--chord", "Bb7", "--musicxml=b.xml"},
     scoreOf("b.xml", closePositionPitches(test::chordOf("B", "7")), "Bb7", true)},
    // In any order and doubled, as --identify takes them: written from the lowest up, once.
    {"IdentifiedNotes",
     {"--identify", "71,62", "65", "69", "62", "--musicxml", "n.xml"},
     scoreOf("n.xml", spelledMidiNotes(DMinorAddedSixth), "Dm6")},
    {"NotesThatFormNoChordHaveNoTitle",
     {"--identify", "63 64", "--musicxml", "n.xml"},
     scoreOf("n.xml", spelledMidiNotes(std::vector<int>{63, 64}), "")},
    {"Cadence",
     {"--cadence", "Es-Dur", "--musicxml", "k.musicxml"},
     cadenceScoreOf("k.musicxml", "Es-Dur", std::nullopt, std::nullopt)},
    // The steps as separate arguments, around the options, as --cadence takes them.
    {"CadenceStepsLageEnglishToStandardOutput",
     {"--english", "--cadence", "C minor", "i", "iv", "--musicxml", "-", "V7", "i", "--lage",
      "quint"},
     cadenceScoreOf("-", "C minor", "i iv V7 i", "quint", true)},
    {"CadenceStepNotUnderstood",
     {"--cadence", "C-Dur", "T X", "--musicxml", "a.xml"},
     failure(1, "klanglupe: 'X' ist keine Stufe und keine Funktion von C-Dur")},
    {"CadenceLageNotUnderstood",
     {"--english", "--cadence", "C major", "--lage", "sixth", "--musicxml", "a.xml"},
     failure(1, "klanglupe: 'sixth' is no Lage (terz, quint or oktav)")},
    {"CadenceKeyNotUnderstood",
     {"--cadence", "Gis-Dur", "--musicxml", "a.xml"},
     failure(1, "klanglupe: Gis-Dur bräuchte 8 Kreuze, Doppelvorzeichen in der "
                "Tonartvorzeichnung")},
    {"CadenceWithoutAFile",
     {"--cadence", "C-Dur", "--musicxml", ""},
     failure(2, "klanglupe: --musicxml braucht eine Datei oder - für die Standardausgabe")},
    {"CadenceAndKey",
     {"--cadence", "C-Dur", "--key", "C-Dur", "--musicxml", "a.xml"},
     failure(2, "klanglupe: --key und --cadence gehen nicht zusammen")},
    {"KeyIsNoScore",
     {"--key", "C-Dur", "--musicxml", "a.xml"},
     failure(2, "klanglupe: --musicxml geht nur zusammen mit --chord, --identify oder --cadence")},
    {"WithoutAChord",
     {"--musicxml", "a.xml"},
     failure(2, "klanglupe: --musicxml geht nur zusammen mit --chord, --identify oder --cadence")},
    {"WithoutAFile",
     {"--chord", "C", "--musicxml", ""},
     failure(2, "klanglupe: --musicxml braucht eine Datei oder - für die Standardausgabe")},
    {"ChordNotUnderstood",
     {"--chord", "Xq", "--musicxml", "a.xml"},
     failure(1, "klanglupe: Grundton 'X' nicht verstanden (ein Akkordname beginnt mit dem "
                "Grundton: C, Cis, Des, D ... B, H)")},
    {"NotANote",
     {"--english", "--identify", "60 200", "--musicxml", "a.xml"},
     failure(1, "klanglupe: '200' is not a MIDI note number (0 to 127)")},
};

// A row here holds whole documents, so the name printed by PrintTo also keeps the test list
// readable.
INSTANTIATE_TEST_SUITE_P(CommandLine, MusicXmlTest, ::testing::ValuesIn(musicXmlRows), RowName);

// The run's end after the score: written whole, or one line that says why not.
TEST(MusicXmlWriting, WritesTheFileOrSaysWhyNot) {
    // The folder must not exist on the machine that runs the test, since the message expected is
    // the one for a missing folder.
    const QString missing = QStringLiteral("/nonexistent-folder/C.musicxml");
    // The outer parentheses around CommandLineExit are needed: the preprocessor does not treat
    // braces as grouping and would split the macro's arguments at the commas inside them.
    EXPECT_EQ(writeMusicXml({missing.toStdString(), "<score/>", false}),
              (CommandLineExit{1,
                               {},
                               "klanglupe: kann „" + missing.toStdString() +
                                   "“ nicht schreiben: den Ordner gibt es nicht\n"}));
    // Every write to /dev/full fails for lack of space, though opening it succeeds, so this checks
    // that an error after the opening is noticed too. The last member, true, selects the English
    // message.
    EXPECT_EQ(writeMusicXml({"/dev/full", "<score/>", true}),
              (CommandLineExit{1, {}, "klanglupe: cannot write '/dev/full': the disk is full\n"}));
    // /dev/null takes everything, so this is the good case: exit code 0 and not a word on either
    // stream.
    EXPECT_EQ(writeMusicXml({"/dev/null", "<score/>", false}), (CommandLineExit{0, {}, {}}));
}

TEST(CommandLineUsage, NamesEveryOptionOnItsOwnLineInEitherLanguage) {
    for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
        const std::string usage = usageText(language);
        // Each text starts with the newline and the indent and ends with a blank, so it matches
        // only an option at the head of its own line. Without that, '--key' would also be found in
        // '--keys' and '--key-practice'.
        for (const char* option :
             {"\n  -h, --help ", "\n  --version ", "\n  --sound ", "\n  --practice ",
              "\n  --dictionary ", "\n  --keys ", "\n  --key-practice ", "\n  --seed N ",
              "\n  --midi-input PATH ", "\n  --chord NAME ", "\n  --identify NOTES ",
              "\n  --musicxml FILE ", "\n  --key KEY ", "\n  --sevenths ",
              "\n  --cadence KEY [STEPS] ", "\n  --lage LAGE ", "\n  --english "}) {
            EXPECT_NE(usage.find(option), std::string::npos) << option;
        }
        // It fits a terminal of 80 columns.
        for (const QString& line : QString::fromStdString(usage).split('\n')) {
            // The line is measured as a QString, where an umlaut counts once; in UTF-8 bytes it
            // would count twice and German lines would seem too long.
            EXPECT_LE(line.size(), 79) << line.toStdString();
        }
    }
    // One sentence from each language shows that the argument selects the right text, which the
    // option names, equal in both, cannot show.
    EXPECT_NE(usageText(NoteLanguage::German).find("Zeigt diese Hilfe und endet."),
              std::string::npos);
    EXPECT_NE(usageText(NoteLanguage::English).find("Show this help and exit."), std::string::npos);
}

// Every option is explained in both languages, so that an option added with one text only is
// caught here rather than shown blank in the usage, the manual page and the help window.
TEST(CommandLineUsage, EveryOptionHasAGermanAndAnEnglishText) {
    // Goes through the list itself, so a new option is checked without a change here. The member
    // description holds the English text.
    for (const OptionUsage& usage : optionUsages()) {
        EXPECT_FALSE(usage.german.empty()) << usage.names;
        EXPECT_FALSE(usage.description.empty()) << usage.names;
        // Equal texts would mean that one language was copied into the other and never translated,
        // which the two checks for emptiness let through.
        EXPECT_NE(usage.german, usage.description) << usage.names;
    }
}

// Random arguments to --chord and --identify, bytes of every kind and up to 300 of them: the
// answer is lines of text, an error exactly one line, and no raw control character in either.
TEST(CommandLineEcho, RandomArgumentsNeverBreakTheOneLineAnswer) {
    // A fixed start gives the same 4000 arguments in every run, so a failure can be repeated. It
    // must not be 0, because the shifts and XORs below would then yield 0 forever.
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    // An xorshift generator: each call changes the captured state and returns it. The type has to
    // stay unsigned and 64 bits wide, as the left shifts drop their high bits on purpose.
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Mostly the characters that matter: controls, digits, separators, note letters and UTF-8.
    const std::string often = "\r\n\t\x1b\x07\x7f\x9b\xc2\xe2 ,0123456789CcEeFfHhis/m7-";
    // Looks for control characters in UTF-8: bytes below 0x20, 0x7f, and the pairs c2 80 to c2 9f,
    // which encode U+0080 to U+009F. So c2 9b is caught, while c2 b0, the degree sign, is not.
    const auto isRawControl = [](const std::string& line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // char may be signed, and then 0xc2 would be negative and equal to none of the
            // constants below.
            const auto byte = static_cast<unsigned char>(line[i]);
            // The length is tested before the second byte is read, so a lone 0xc2 at the end of
            // the line is no match and nothing past the end is touched.
            const bool c1 = byte == 0xc2 && i + 1 < line.size() &&
                            static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(line[i + 1]) <= 0x9f;
            if (byte < 0x20 || byte == 0x7f || c1) {
                return true;
            }
        }
        return false;
    };
    for (int round = 0; round < 4000; ++round) {
        // The remainder of 301 gives lengths from 0 to 300, so the empty argument is among the
        // possible cases.
        std::string argument(next() % 301, ' ');
        for (char& character : argument) {
            const std::uint64_t pick = next();
            // About one character in three is an arbitrary byte out of the random number; the
            // others are picked from the string above by index, the remainder keeping the index
            // inside it.
            character =
                pick % 3 == 0 ? static_cast<char>(pick >> 8) : often[(pick >> 8) % often.size()];
        }
        // Even rounds ask for --chord and odd ones for --identify, 2000 of each.
        const bool identify = round % 2 == 1;
        const CommandLineResult result =
            parseCommandLine(withProgram({identify ? "--identify" : "--chord", argument}));
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
        const auto& exit = std::get<CommandLineExit>(result);
        // Exit code 0 puts the answer on standard output, any other code on standard error.
        // Reading the wrong stream would fail at once, as the answer must not be empty.
        const std::string& answer = exit.exitCode == 0 ? exit.standardOutput : exit.standardError;
        // Has to come before back(), which is undefined on an empty string; ASSERT leaves the test
        // here.
        ASSERT_FALSE(answer.empty());
        ASSERT_EQ(answer.back(), '\n');
        if (exit.exitCode != 0) {
            // Together with the newline required at the end, a count of 1 means that the error is
            // a single line with no break inside.
            EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 1) << answer;
            EXPECT_EQ(exit.standardOutput, "");
        }
        // Split first, since the newline is itself below 0x20 and would be reported as a control
        // character. A good answer may have several lines, one per reading; the empty piece after
        // the last newline is skipped.
        for (const QString& line : QString::fromStdString(answer).split('\n', Qt::SkipEmptyParts)) {
            EXPECT_FALSE(isRawControl(line.toStdString())) << line.toStdString();
        }
    }
}

TEST(CommandLineArguments, DecodesArgvIncludingTheProgram) {
    // The path is written as two literals because b and e are hex digits: in one literal they
    // would be read as part of the escape \x9c. The closing null follows the convention for argv
    // and is not in the count of 3.
    const char* argv[] = {"klanglupe", "--midi-input",
                          "/tmp/\xc3\x9c"
                          "ben",
                          nullptr};
    // The bytes c3 9c are the UTF-8 form of Ü, so two bytes have to become one character. The
    // program's name stays in the list at index 0, where parseCommandLine expects it.
    EXPECT_EQ(argumentList(3, argv),
              (QStringList{QStringLiteral("klanglupe"), QStringLiteral("--midi-input"),
                           QStringLiteral("/tmp/Üben")}));
}

TEST(CommandLineArguments, AnEmptyListRunsWithNoOptions) {
    // Not even the program's name is in the list, so the parser must not take for granted that
    // there is a first element to skip.
    const CommandLineResult result = parseCommandLine({});
    ASSERT_TRUE(std::holds_alternative<RunOptions>(result));
    // The default RunOptions is the reference, so this row of defaults follows by itself when a
    // new option is added.
    EXPECT_EQ(std::get<RunOptions>(result), RunOptions{});
}

} // namespace
} // namespace klanglupe
