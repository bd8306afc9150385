#include "ui/options/commandline.h"

#include "chord/chordidentification.h"
#include "chord/chordlines.h"
#include "chord/chordnameparser.h"
#include "chord/chordnames.h"
#include "notation/chordpitches.h"
#include "notation/musicxmlwriter.h"
#include "ui/options/savedfile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace klanglupe {

namespace {

struct OwnOption {
    const char* names; // comma-separated: "h,help"
    const char* valueName;
    const char* usageNames; // as the usage shows them
    const char* description;
};

// The one table the parser and the usage text are made from.
constexpr std::array OwnOptions{
    OwnOption{"h,help", "", "-h, --help", "Show this help and exit."},
    OwnOption{"version", "", "--version", "Show the version and exit."},
    OwnOption{"sound", "", "--sound", "Sound on for this run."},
    OwnOption{"practice", "", "--practice", "Open the practice window (\"Üben\")."},
    OwnOption{"dictionary", "", "--dictionary", "Open the chord dictionary (\"Akkordlexikon\")."},
    OwnOption{"seed", "N", "--seed N",
              "With --practice: the round drawn from seed N (0 or more), the same on every run."},
    OwnOption{"midi-input", "PATH", "--midi-input PATH",
              "Debugging aid: read raw MIDI bytes from the file or FIFO PATH instead of the ALSA "
              "sequencer."},
    OwnOption{"chord", "NAME", "--chord NAME",
              "Print the notes of the chord NAME from the lowest up and exit: a root, a kind and "
              "an optional bass, as Fm, Es7, Fism7b5, Fis-moll, B°7, Hsus4, C/E."},
    OwnOption{"identify", "NOTES", "--identify NOTES",
              "Print every chord that the MIDI note numbers NOTES form (\"60 64 67\" or "
              "60,64,67; the lowest is the bass), the most likely first, and exit."},
    OwnOption{"musicxml", "FILE", "--musicxml FILE",
              "With --chord or --identify: write the chord as MusicXML (two staves, one "
              "measure) to FILE instead, - for standard output, and exit."},
    OwnOption{"english", "", "--english",
              "With --chord or --identify: English note and chord names (B is the English B, Bb "
              "its flat)."},
};

// The toolkit's standard options, each taken with one dash or two, and whether a value follows
// (as the next argument, or after "=").
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};

constexpr std::array ToolkitOptions{
    ToolkitOption{"platform", true},        ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true},   ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true}, ToolkitOption{"qwindowtitle", true},
    ToolkitOption{"qwindowicon", true},     ToolkitOption{"geometry", true},
    ToolkitOption{"title", true},           ToolkitOption{"icon", true},
    ToolkitOption{"display", true},         ToolkitOption{"name", true},
    ToolkitOption{"visual", true},          ToolkitOption{"session", true},
    ToolkitOption{"style", true},           ToolkitOption{"stylesheet", true},
    ToolkitOption{"qmljsdebugger", true},   ToolkitOption{"reverse", false},
    ToolkitOption{"widgetcount", false},    ToolkitOption{"sync", false},
    ToolkitOption{"nograb", false},         ToolkitOption{"dograb", false},
    ToolkitOption{"testability", false},
};

// The option's name without its dashes and without an "=value"; empty for a non-option.
QString optionName(const QString& argument) {
    if (!argument.startsWith('-') || argument == QStringLiteral("-") ||
        argument == QStringLiteral("--")) {
        return {};
    }
    const qsizetype dashes = argument.startsWith(QStringLiteral("--")) ? 2 : 1;
    return argument.mid(dashes).section('=', 0, 0);
}

// How many arguments the toolkit's option at `argument` takes (itself and its value); 0 when it
// is not one of the toolkit's.
int toolkitArgumentCount(const QString& argument) {
    const QString name = optionName(argument);
    for (const ToolkitOption& option : ToolkitOptions) {
        if (name == QLatin1String(option.name.data(), qsizetype(option.name.size()))) {
            const bool valueAttached = argument.contains('=');
            return option.takesValue && !valueAttached ? 2 : 1;
        }
    }
    return 0;
}

// The arguments without the toolkit's options; after "--" everything is kept.
QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        optionsEnded = optionsEnded || argument == QStringLiteral("--");
        const int count = i == 0 || optionsEnded ? 0 : toolkitArgumentCount(argument);
        if (count == 0) {
            kept.append(argument);
        }
        i += count > 1 ? count - 1 : 0;
    }
    return kept;
}

CommandLineExit usageError(const std::string& problem) {
    return {CommandLineErrorExitCode, {}, "klanglupe: " + problem + "\n" + usageText()};
}

// The argument as the user wrote it that QCommandLineParser reports by its bare name.
std::string writtenAs(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        if (optionName(argument) == name) {
            return argument.toStdString();
        }
    }
    return "--" + name.toStdString();
}

std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seed;
}

// The answer of --chord or --identify; further arguments after --identify are more notes.
CommandLineExit chordAnswer(const QCommandLineParser& parser) {
    const NoteLanguage language =
        parser.isSet(QStringLiteral("english")) ? NoteLanguage::English : NoteLanguage::German;
    const ChordLines lines =
        parser.isSet(QStringLiteral("chord"))
            ? chordLine(parser.value(QStringLiteral("chord")).toStdString(), language)
            : identifiedChordLines((QStringList{parser.value(QStringLiteral("identify"))} +
                                    parser.positionalArguments())
                                       .join(' ')
                                       .toStdString(),
                                   language);
    if (lines.found) {
        return {0, lines.text, {}};
    }
    return {ChordNotFoundExitCode, {}, "klanglupe: " + lines.text};
}

// The score of --chord (in close position from c') or of --identify (exactly the notes given, from
// the lowest up, spelled by the first chord they form), or the line that says why there is none.
CommandLineResult musicXmlAnswer(const QCommandLineParser& parser) {
    const NoteLanguage language =
        parser.isSet(QStringLiteral("english")) ? NoteLanguage::English : NoteLanguage::German;
    const std::string path = parser.value(QStringLiteral("musicxml")).toStdString();
    const bool english = language == NoteLanguage::English;
    if (path.empty()) {
        return usageError(english ? "--musicxml needs a file, or - for standard output"
                                  : "--musicxml braucht eine Datei oder - für die Standardausgabe");
    }
    if (parser.isSet(QStringLiteral("chord"))) {
        const ParsedChordName parsed =
            parseChordName(parser.value(QStringLiteral("chord")).toStdString(), language);
        if (const auto* error = std::get_if<ChordNameError>(&parsed)) {
            return CommandLineExit{
                ChordNotFoundExitCode, {}, "klanglupe: " + describe(*error, language) + "\n"};
        }
        const DictionaryChord& chord = std::get<DictionaryChord>(parsed);
        return MusicXmlOutput{
            path, musicXmlOfChord(closePositionPitches(chord), chordSymbol(chord, language)),
            english};
    }
    MidiNoteNumbers numbers = parseMidiNoteNumbers(
        (QStringList{parser.value(QStringLiteral("identify"))} + parser.positionalArguments())
            .join(' ')
            .toStdString(),
        language);
    if (!numbers.problem.empty()) {
        return CommandLineExit{ChordNotFoundExitCode, {}, "klanglupe: " + numbers.problem};
    }
    std::vector<int>& notes = numbers.notes;
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    const std::vector<DictionaryChord> chords = identifyChords(notes);
    return MusicXmlOutput{
        path,
        musicXmlOfChord(spelledMidiNotes(notes),
                        chords.empty() ? std::string() : chordSymbol(chords.front(), language)),
        english};
}

constexpr std::size_t UsageWidth = 79;
constexpr std::size_t UsageDescriptionColumn = 22;

// start followed by text's words, broken before UsageWidth; further lines start at the column
// where the text began.
std::string wrapped(const std::string& start, std::string_view text) {
    std::string result = start;
    std::size_t lineStart = 0;
    const std::size_t indent = start.size();
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!first && result.size() - lineStart + 1 + word.size() > UsageWidth) {
            result += '\n';
            lineStart = result.size();
            result.append(indent, ' ');
            first = true;
        }
        if (!first) {
            result += ' ';
        }
        result += word;
        first = false;
    }
    return result + '\n';
}

} // namespace

std::vector<OptionUsage> optionUsages() {
    std::vector<OptionUsage> usages;
    for (const OwnOption& option : OwnOptions) {
        usages.push_back({option.usageNames, option.description});
    }
    return usages;
}

std::string usageText() {
    std::string usage = "Usage: klanglupe [options]\n"
                        "Klavierakkorde mit deutschen Notennamen – "
                        "piano chords with German note names.\n\nOptions:\n";
    for (const OwnOption& option : OwnOptions) {
        std::string line = "  ";
        line += option.usageNames;
        line.resize(std::max(line.size() + 2, UsageDescriptionColumn), ' ');
        usage += wrapped(line, option.description);
    }
    // Appended, not inserted before: GCC 12 at -O3 warns falsely (-Wrestrict) on the insert.
    usage += '\n';
    usage += wrapped("", "The toolkit's standard options (-platform, -display, -style, -geometry, "
                         "...) work as in every Qt program.");
    return usage;
}

std::string versionText() {
    return "klanglupe " KLANGLUPE_VERSION "\n";
}

CommandLineExit writeMusicXml(const MusicXmlOutput& output) {
    const NoteLanguage language = output.english ? NoteLanguage::English : NoteLanguage::German;
    const QString path = QString::fromStdString(output.path);
    const std::string reason = saveTextFile(path, output.text, language);
    if (reason.empty()) {
        return {0, {}, {}};
    }
    return {
        ChordNotFoundExitCode, {}, "klanglupe: " + cannotWriteLine(path, reason, language) + "\n"};
}

QStringList argumentList(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

namespace {

// The parser that knows the tool's own options.
void addOwnOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OwnOption& option : OwnOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.names).split(','),
                                            QString::fromUtf8(option.description),
                                            QString::fromLatin1(option.valueName)));
    }
}

// Why own, the arguments without the toolkit's options, could not be parsed.
CommandLineExit parseError(const QCommandLineParser& parser, const QStringList& own) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        return usageError("unknown option '" + writtenAs(own, unknown.first()) + "'");
    }
    QString problem = parser.errorText();
    problem.replace(0, 1, problem.left(1).toLower());
    if (problem.endsWith('.')) {
        problem.chop(1);
    }
    return usageError(problem.toStdString());
}

// The options of a run of the tool's window.
CommandLineResult runOptionsOf(const QCommandLineParser& parser) {
    RunOptions options;
    options.soundOn = parser.isSet(QStringLiteral("sound"));
    options.practice = parser.isSet(QStringLiteral("practice"));
    options.dictionary = parser.isSet(QStringLiteral("dictionary"));
    if (parser.isSet(QStringLiteral("seed"))) {
        const std::string text = parser.value(QStringLiteral("seed")).toStdString();
        options.practiceSeed = parseSeed(text);
        if (!options.practiceSeed) {
            return usageError("--seed needs a whole number of 0 or more, not '" + text + "'");
        }
        if (!options.practice) {
            return usageError("--seed works only together with --practice");
        }
    }
    if (parser.isSet(QStringLiteral("midi-input"))) {
        options.midiInputPath = parser.value(QStringLiteral("midi-input")).toStdString();
        if (options.midiInputPath.empty()) {
            return usageError("--midi-input needs the path of a file or FIFO");
        }
    }
    return options;
}

} // namespace

CommandLineResult parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    addOwnOptions(parser);
    const QStringList own = withoutToolkitOptions(
        arguments.isEmpty() ? QStringList{QStringLiteral("klanglupe")} : arguments);
    if (!parser.parse(own)) {
        return parseError(parser, own);
    }
    // --identify takes its notes also as separate arguments.
    if (const QStringList positional = parser.positionalArguments();
        !positional.isEmpty() && !parser.isSet(QStringLiteral("identify"))) {
        return usageError("unexpected argument '" + positional.first().toStdString() + "'");
    }
    if (parser.isSet(QStringLiteral("help"))) {
        return CommandLineExit{0, usageText(), {}};
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return CommandLineExit{0, versionText(), {}};
    }
    if (parser.isSet(QStringLiteral("chord")) && parser.isSet(QStringLiteral("identify"))) {
        return usageError("--chord and --identify cannot be used together");
    }
    const bool chordAsked =
        parser.isSet(QStringLiteral("chord")) || parser.isSet(QStringLiteral("identify"));
    if (parser.isSet(QStringLiteral("musicxml"))) {
        if (!chordAsked) {
            return usageError("--musicxml geht nur zusammen mit --chord oder --identify");
        }
        return musicXmlAnswer(parser);
    }
    if (chordAsked) {
        return chordAnswer(parser);
    }
    if (parser.isSet(QStringLiteral("english"))) {
        return usageError("--english works only together with --chord or --identify");
    }
    return runOptionsOf(parser);
}

} // namespace klanglupe
