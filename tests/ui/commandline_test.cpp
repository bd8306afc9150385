#include "ui/options/commandline.h"

#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"
#include "tests/chord/dictionarytestsupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

constexpr auto RowName = [](const auto& row) { return row.param.name; };

// A run's options, built row by row.
RunOptions run(bool sound, bool practice, std::optional<std::uint64_t> seed = {},
               std::string midi = {}) {
    return {sound, practice, seed, std::move(midi)};
}

RunOptions withDictionary(RunOptions options) {
    options.dictionary = true;
    return options;
}

struct RunRow {
    std::string name;
    friend void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments; // after the program's name
    RunOptions expected;
};

class RunOptionsTest : public ::testing::TestWithParam<RunRow> {};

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
    const CommandLineResult result = parseCommandLine(withProgram(GetParam().arguments));
    ASSERT_TRUE(std::holds_alternative<RunOptions>(result))
        << std::get<CommandLineExit>(result).standardError;
    EXPECT_EQ(std::get<RunOptions>(result), GetParam().expected);
}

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

INSTANTIATE_TEST_SUITE_P(CommandLine, RunOptionsTest, ::testing::ValuesIn(runRows), RowName);

struct ExitRow {
    std::string name;
    friend void PrintTo(const ExitRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments;
    int exitCode;
    std::string firstLineOnStdout; // empty: nothing on stdout
    std::string firstLineOnStderr; // empty: nothing on stderr
};

class CommandLineExitTest : public ::testing::TestWithParam<ExitRow> {};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST_P(CommandLineExitTest, PrintsAndExits) {
    const ExitRow& row = GetParam();
    const CommandLineResult result = parseCommandLine(withProgram(row.arguments));
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
    const auto& exit = std::get<CommandLineExit>(result);
    EXPECT_EQ(exit.exitCode, row.exitCode);
    EXPECT_EQ(firstLine(exit.standardOutput), row.firstLineOnStdout);
    EXPECT_EQ(firstLine(exit.standardError), row.firstLineOnStderr);
    // An error is one line, then the usage.
    if (!row.firstLineOnStderr.empty()) {
        EXPECT_EQ(exit.standardError.substr(exit.standardError.find('\n') + 1), usageText());
    }
}

const std::string Usage = "Usage: klanglupe [options]";

const std::vector<ExitRow> exitRows{
    {"Help", {"--help"}, 0, Usage, ""},
    {"ShortHelp", {"-h"}, 0, Usage, ""},
    {"HelpWinsOverOthers", {"--sound", "--help", "--practice"}, 0, Usage, ""},
    {"HelpAmongToolkitOptions", {"-platform", "xcb", "--help"}, 0, Usage, ""},
    {"Version", {"--version"}, 0, "klanglupe " KLANGLUPE_TEST_VERSION, ""},
    {"HelpBeforeVersion", {"--version", "--help"}, 0, Usage, ""},
    {"UnknownOption", {"--x"}, 2, "", "klanglupe: unknown option '--x'"},
    {"UnknownOptionOneDash", {"-q"}, 2, "", "klanglupe: unknown option '-q'"},
    {"UnknownOptionWithValue", {"--colour=red"}, 2, "", "klanglupe: unknown option '--colour=red'"},
    {"UnknownBeatsHelp", {"--help", "--bogus"}, 2, "", "klanglupe: unknown option '--bogus'"},
    {"Positional", {"chord.txt"}, 2, "", "klanglupe: unexpected argument 'chord.txt'"},
    {"PositionalAfterDoubleDash",
     {"--", "--sound"},
     2,
     "",
     "klanglupe: unexpected argument '--sound'"},
    {"ValueOnAFlag", {"--sound=yes"}, 2, "", "klanglupe: unexpected value after '--sound'"},
    {"SeedMissing", {"--practice", "--seed"}, 2, "", "klanglupe: missing value after '--seed'"},
    {"SeedNotANumber",
     {"--practice", "--seed", "abc"},
     2,
     "",
     "klanglupe: --seed needs a whole number of 0 or more, not 'abc'"},
    {"SeedNegative",
     {"--practice", "--seed", "-1"},
     2,
     "",
     "klanglupe: --seed needs a whole number of 0 or more, not '-1'"},
    {"SeedTrailingText",
     {"--practice", "--seed", "12x"},
     2,
     "",
     "klanglupe: --seed needs a whole number of 0 or more, not '12x'"},
    {"SeedEmpty",
     {"--practice", "--seed="},
     2,
     "",
     "klanglupe: --seed needs a whole number of 0 or more, not ''"},
    {"SeedTooLarge",
     {"--practice", "--seed", "18446744073709551616"},
     2,
     "",
     "klanglupe: --seed needs a whole number of 0 or more, not '18446744073709551616'"},
    {"SeedWithoutPractice",
     {"--seed", "3"},
     2,
     "",
     "klanglupe: --seed works only together with --practice"},
    {"MidiInputMissing", {"--midi-input"}, 2, "", "klanglupe: missing value after '--midi-input'"},
    {"MidiInputEmpty",
     {"--midi-input="},
     2,
     "",
     "klanglupe: --midi-input needs the path of a file or FIFO"},
    {"ChordMissing", {"--chord"}, 2, "", "klanglupe: missing value after '--chord'"},
    {"IdentifyMissing", {"--identify"}, 2, "", "klanglupe: missing value after '--identify'"},
    {"ChordAndIdentify",
     {"--chord", "C", "--identify", "60"},
     2,
     "",
     "klanglupe: --chord and --identify cannot be used together"},
    {"EnglishAlone",
     {"--english"},
     2,
     "",
     "klanglupe: --english works only together with --chord or --identify"},
    {"EnglishWithPractice",
     {"--practice", "--english"},
     2,
     "",
     "klanglupe: --english works only together with --chord or --identify"},
    {"ChordWithPositional", {"--chord", "C", "E"}, 2, "", "klanglupe: unexpected argument 'E'"},
    {"HelpBeforeChord", {"--chord", "C", "--help"}, 0, Usage, ""},
    {"UnknownBeatsChord",
     {"--chord", "C", "--bogus"},
     2,
     "",
     "klanglupe: unknown option '--bogus'"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineExitTest, ::testing::ValuesIn(exitRows), RowName);

// --chord and --identify answer in full: the lines on standard output, or one line on standard
// error and exit code 1, never the usage.
struct ChordRow {
    std::string name;
    friend void PrintTo(const ChordRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments;
    int exitCode;
    std::string standardOutput;
    std::string standardError;
};

class ChordAnswerTest : public ::testing::TestWithParam<ChordRow> {};

TEST_P(ChordAnswerTest, PrintsTheLinesOrWhatWasNotUnderstood) {
    const ChordRow& row = GetParam();
    const CommandLineResult result = parseCommandLine(withProgram(row.arguments));
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
    const auto& exit = std::get<CommandLineExit>(result);
    EXPECT_EQ(exit.exitCode, row.exitCode);
    EXPECT_EQ(exit.standardOutput, row.standardOutput);
    EXPECT_EQ(exit.standardError, row.standardError);
}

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
     "klanglupe: root not understood in 'Hm' (a chord name starts with its root: C, C#, Db, D ... "
     "Bb, B)\n"},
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
     "Am7: a, c, e, g\nC6/A: a, c, e, g\n",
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
};

INSTANTIATE_TEST_SUITE_P(CommandLine, ChordAnswerTest, ::testing::ValuesIn(chordRows), RowName);

// --musicxml writes the chord of --chord or the notes of --identify as a score; what cannot be
// written is said as --chord and --identify say it, a --musicxml alone is a usage error.
struct MusicXmlRow {
    std::string name;
    friend void PrintTo(const MusicXmlRow& row, std::ostream* os) { *os << row.name; }
    std::vector<std::string> arguments;
    CommandLineResult expected;
};

class MusicXmlTest : public ::testing::TestWithParam<MusicXmlRow> {};

TEST_P(MusicXmlTest, GivesTheScoreToWriteOrWhyNot) {
    const CommandLineResult result = parseCommandLine(withProgram(GetParam().arguments));
    if (const auto* exit = std::get_if<CommandLineExit>(&GetParam().expected)) {
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result));
        EXPECT_EQ(std::get<CommandLineExit>(result).exitCode, exit->exitCode);
        EXPECT_EQ(firstLine(std::get<CommandLineExit>(result).standardError), exit->standardError);
        EXPECT_EQ(std::get<CommandLineExit>(result).standardOutput, "");
    } else {
        EXPECT_EQ(result, GetParam().expected);
    }
}

MusicXmlOutput scoreOf(std::string path, const std::vector<StaffPitch>& pitches, std::string title,
                       bool english = false) {
    return {std::move(path), musicXmlOfChord(pitches, title), english};
}

CommandLineExit failure(int exitCode, std::string line) {
    return {exitCode, {}, std::move(line)};
}

const std::vector<int> DMinorAddedSixth{62, 65, 69, 71};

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
    {"WithoutAChord",
     {"--musicxml", "a.xml"},
     failure(2, "klanglupe: --musicxml geht nur zusammen mit --chord oder --identify")},
    {"WithoutAFile",
     {"--chord", "C", "--musicxml", ""},
     failure(2, "klanglupe: --musicxml braucht eine Datei oder - für die Standardausgabe")},
    {"ChordNotUnderstood",
     {"--chord", "Xq", "--musicxml", "a.xml"},
     failure(1, "klanglupe: Grundton nicht verstanden in 'Xq' (ein Akkordname beginnt mit dem "
                "Grundton: C, Cis, Des, D ... B, H)")},
    {"NotANote",
     {"--english", "--identify", "60 200", "--musicxml", "a.xml"},
     failure(1, "klanglupe: '200' is not a MIDI note number (0 to 127)")},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, MusicXmlTest, ::testing::ValuesIn(musicXmlRows), RowName);

// The run's end after the score: written whole, or one line that says why not.
TEST(MusicXmlWriting, WritesTheFileOrSaysWhyNot) {
    const QString missing = QStringLiteral("/nonexistent-folder/C.musicxml");
    EXPECT_EQ(writeMusicXml({missing.toStdString(), "<score/>", false}),
              (CommandLineExit{1,
                               {},
                               "klanglupe: kann „" + missing.toStdString() +
                                   "“ nicht schreiben: den Ordner gibt es nicht\n"}));
    EXPECT_EQ(writeMusicXml({"/dev/full", "<score/>", true}),
              (CommandLineExit{1, {}, "klanglupe: cannot write '/dev/full': the disk is full\n"}));
    EXPECT_EQ(writeMusicXml({"/dev/null", "<score/>", false}), (CommandLineExit{0, {}, {}}));
}

TEST(CommandLineUsage, NamesEveryOptionOnItsOwnLine) {
    const std::string usage = usageText();
    for (const char* option :
         {"\n  -h, --help ", "\n  --version ", "\n  --sound ", "\n  --practice ",
          "\n  --dictionary ", "\n  --seed N ", "\n  --midi-input PATH ", "\n  --chord NAME ",
          "\n  --identify NOTES ", "\n  --musicxml FILE ", "\n  --english "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // It fits a terminal of 80 columns.
    for (const QString& line : QString::fromStdString(usage).split('\n')) {
        EXPECT_LE(line.size(), 79) << line.toStdString();
    }
}

TEST(CommandLineArguments, DecodesArgvIncludingTheProgram) {
    const char* argv[] = {"klanglupe", "--midi-input",
                          "/tmp/\xc3\x9c"
                          "ben",
                          nullptr};
    EXPECT_EQ(argumentList(3, argv),
              (QStringList{QStringLiteral("klanglupe"), QStringLiteral("--midi-input"),
                           QStringLiteral("/tmp/Üben")}));
}

TEST(CommandLineArguments, AnEmptyListRunsWithNoOptions) {
    const CommandLineResult result = parseCommandLine({});
    ASSERT_TRUE(std::holds_alternative<RunOptions>(result));
    EXPECT_EQ(std::get<RunOptions>(result), RunOptions{});
}

} // namespace
} // namespace klanglupe
