// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/commandline.h"

#include "chord/chordidentification.h"
#include "chord/chordlines.h"
#include "chord/chordnameparser.h"
#include "chord/chordnames.h"
#include "chord/quotedecho.h"
#include "harmony/keylines.h"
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
#include <utility>
#include <vector>

namespace klanglupe {

namespace {

// An empty valueName makes the option a plain switch; any other text makes the parser demand a
// value. The names here must match the literals that the functions below pass to isSet and value,
// since nothing else ties them together.
struct OwnOption {
    const char* names; // comma-separated: "h,help"
    const char* valueName;
    const char* usageNames;       // as the usage shows them
    std::string_view description; // English
    std::string_view german;      // the same in German, the tool's language
};

// The one table the parser, the usage text, the help window and the manual page are made from.
constexpr std::array OwnOptions{
    OwnOption{"h,help", "", "-h, --help", "Show this help and exit.",
              "Zeigt diese Hilfe und endet."},
    OwnOption{"version", "", "--version", "Show the version and exit.",
              "Zeigt die Version und endet."},
    OwnOption{"sound", "", "--sound", "Sound on for this run.", "Ton an, nur für diesen Lauf."},
    OwnOption{"practice", "", "--practice", "Open the practice window (\"Üben\").",
              "Öffnet das Fenster „Üben“."},
    OwnOption{"dictionary", "", "--dictionary", "Open the chord dictionary (\"Akkordlexikon\").",
              "Öffnet das Akkordlexikon."},
    OwnOption{"keys", "", "--keys",
              "Open the window \"Tonarten\": keys, their chords and cadences.",
              "Öffnet das Fenster „Tonarten“: Tonarten, ihre Akkorde und Kadenzen."},
    OwnOption{"key-practice", "", "--key-practice",
              "Open the window \"Tonarten üben\": play cadences, name Stufen and Funktionen.",
              "Öffnet das Fenster „Tonarten üben“: Kadenzen spielen, Stufen und Funktionen "
              "erkennen."},
    OwnOption{"seed", "N", "--seed N",
              "With --practice or --key-practice: the rounds drawn from seed N (0 or more), the "
              "same on every run.",
              "Mit --practice oder --key-practice: die Runden aus der Zahl N (0 oder mehr), bei "
              "jedem Lauf dieselben."},
    OwnOption{"midi-input", "PATH", "--midi-input PATH",
              "Debugging aid: read raw MIDI bytes from the file or FIFO PATH instead of the ALSA "
              "sequencer.",
              "Zur Fehlersuche: rohe MIDI-Bytes aus der Datei oder FIFO PATH lesen statt vom "
              "ALSA-Sequencer."},
    OwnOption{"chord", "NAME", "--chord NAME",
              "Print the notes of the chord NAME from the lowest up and exit: a root, a kind and "
              "an optional bass, as Fm, Es7, Fism7b5, Fis-moll, B°7, Hsus4, C/E.",
              "Schreibt die Töne des Akkords NAME von unten nach oben und endet: ein Grundton, "
              "eine Akkordart und wahlweise ein Basston, wie Fm, Es7, Fism7b5, Fis-moll, B°7, "
              "Hsus4, C/E."},
    OwnOption{"identify", "NOTES", "--identify NOTES",
              "Print every chord that the MIDI note numbers NOTES form (\"60 64 67\" or "
              "60,64,67; the lowest is the bass), the most likely first, and exit.",
              "Schreibt jeden Akkord, den die MIDI-Notennummern NOTES bilden (\"60 64 67\" oder "
              "60,64,67; die tiefste ist der Bass), den wahrscheinlichsten zuerst, und endet."},
    OwnOption{"key", "KEY", "--key KEY",
              "Print the scale of the key KEY (Es-Dur, fis-Moll), its signature and its chords "
              "with their Stufe and Funktion, each form of a minor key, and exit.",
              "Schreibt die Tonleiter der Tonart KEY (Es-Dur, fis-Moll), ihre Vorzeichen und ihre "
              "Akkorde mit Stufe und Funktion, Moll in allen drei Formen, und endet."},
    OwnOption{"sevenths", "", "--sevenths", "With --key: the seventh chords instead of the triads.",
              "Mit --key: die Septakkorde statt der Dreiklänge."},
    OwnOption{"cadence", "KEY", "--cadence KEY [STEPS]",
              "Print the cadence STEPS (\"T S D7 T\", \"II V I\"; T S D T when left out, t s D t "
              "in minor) in the key KEY, voice-led, one line per chord: bass | right hand, and "
              "exit.",
              "Schreibt die Kadenz STEPS („T S D7 T“, „II V I“; ohne STEPS T S D T, in Moll t s D "
              "t) in der Tonart KEY, stimmgeführt, Akkord für Akkord: Bass | rechte Hand, und "
              "endet."},
    OwnOption{"lage", "LAGE", "--lage LAGE",
              "With --cadence: the top note of the first chord, terz, quint or oktav (the "
              "default).",
              "Mit --cadence: der oberste Ton des ersten Akkords, terz, quint oder oktav (ohne "
              "Angabe oktav)."},
    OwnOption{"musicxml", "FILE", "--musicxml FILE",
              "With --chord or --identify: write the chord as MusicXML (two staves, one "
              "measure) to FILE instead, - for standard output, and exit. With --cadence: the "
              "cadence, one measure per chord, in its key signature.",
              "Mit --chord oder --identify: schreibt den Akkord stattdessen als MusicXML (zwei "
              "Systeme, ein Takt) in die Datei FILE, - für die Standardausgabe, und endet. Mit "
              "--cadence: die Kadenz, ein Takt je Akkord, mit den Vorzeichen ihrer Tonart."},
    OwnOption{"english", "", "--english",
              "Everything the command line writes in English, with English note and chord names "
              "for --chord, --identify, --key and --cadence (B is the English B, Bb its flat).",
              "Alles, was die Befehlszeile schreibt, auf Englisch, bei --chord, --identify, --key "
              "und --cadence mit englischen Ton- und Akkordnamen (B ist das deutsche H, Bb das "
              "deutsche B)."},
};

// Every other text the command line writes, in German and in English; %1 stands for an echo of
// what was typed (quotedEcho) or an option's name.
struct Wording {
    // A wording with a %1 needs it in both languages, and at most once, because say() fills one
    // place.
    std::string_view german;
    std::string_view english;
};

constexpr Wording UsageLine{"Aufruf: klanglupe [Optionen]", "Usage: klanglupe [options]"};
constexpr Wording Purpose{"Klavierakkorde mit deutschen Notennamen.",
                          "Piano chords with German note names."};
constexpr Wording OptionsHeading{"Optionen:", "Options:"};
constexpr Wording ToolkitOptionsNote{
    "Die Standardoptionen des Toolkits (-platform, -display, -style, -geometry, ...) wirken wie "
    "in jedem Qt-Programm.",
    "The toolkit's standard options (-platform, -display, -style, -geometry, ...) work as in "
    "every Qt program."};
constexpr Wording UnknownOption{"unbekannte Option %1", "unknown option %1"};
constexpr Wording UnexpectedArgument{"unerwartetes Argument %1", "unexpected argument %1"};
constexpr Wording MissingValue{"nach %1 fehlt ein Wert", "missing value after %1"};
constexpr Wording UnexpectedValue{"unerwarteter Wert nach %1", "unexpected value after %1"};
constexpr Wording SeedNotANumber{"--seed braucht eine ganze Zahl von 0 an, nicht %1",
                                 "--seed needs a whole number of 0 or more, not %1"};
constexpr Wording SeedWithoutPractice{
    "--seed wirkt nur zusammen mit --practice oder --key-practice",
    "--seed works only together with --practice or --key-practice"};
constexpr Wording MidiInputEmpty{"--midi-input braucht den Pfad einer Datei oder FIFO",
                                 "--midi-input needs the path of a file or FIFO"};
constexpr Wording ChordAndIdentify{"--chord und --identify gehen nicht zusammen",
                                   "--chord and --identify cannot be used together"};
constexpr Wording EnglishWithAWindow{
    "--english gilt nur für die Antworten der Befehlszeile (--help, --chord, --identify, --key, "
    "--cadence); die Fenster sind deutsch",
    "--english is only for the command line's answers (--help, --chord, --identify, --key, "
    "--cadence); the windows are German"};
constexpr Wording MusicXmlWithoutChord{
    "--musicxml geht nur zusammen mit --chord, --identify oder --cadence",
    "--musicxml works only together with --chord, --identify or --cadence"};
constexpr Wording MusicXmlWithoutFile{
    "--musicxml braucht eine Datei oder - für die Standardausgabe",
    "--musicxml needs a file, or - for standard output"};
constexpr Wording KeyAndCadence{"--key und --cadence gehen nicht zusammen",
                                "--key and --cadence cannot be used together"};
constexpr Wording KeysWithChords{"--key und --cadence gehen nicht mit --chord oder --identify",
                                 "--key and --cadence cannot be used with --chord or --identify"};
constexpr Wording SeventhsWithoutKey{"--sevenths wirkt nur zusammen mit --key",
                                     "--sevenths works only together with --key"};
constexpr Wording LageWithoutCadence{"--lage wirkt nur zusammen mit --cadence",
                                     "--lage works only together with --cadence"};

// The German text is the fallback: it is taken for whatever is not English.
std::string_view inLanguage(const Wording& wording, NoteLanguage language) {
    return language == NoteLanguage::English ? wording.english : wording.german;
}

// The wording with %1 replaced by filling.
std::string say(const Wording& wording, NoteLanguage language, std::string_view filling = {}) {
    std::string text(inLanguage(wording, language));
    // The text is searched once, before the filling goes in, so a "%1" typed by the user is shown
    // as typed and not replaced again. A wording without %1 comes back unchanged.
    if (const std::size_t place = text.find("%1"); place != std::string::npos) {
        text.replace(place, 2, filling);
    }
    return text;
}

// The toolkit's standard options, each taken with one dash or two, and whether a value follows
// (as the next argument, or after "=").
struct ToolkitOption {
    // The name stands without dashes, as optionName returns it.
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
    // A lone "-" and a lone "--" are no options: the first can stand for standard output, the
    // second ends the options.
    if (!argument.startsWith('-') || argument == QStringLiteral("-") ||
        argument == QStringLiteral("--")) {
        return {};
    }
    const qsizetype dashes = argument.startsWith(QStringLiteral("--")) ? 2 : 1;
    // The part before the first "=" is the name: "--style=fusion" and "-style" both give "style".
    // Just one or two dashes are cut, so "---style" gives "-style" and matches no toolkit option.
    return argument.mid(dashes).section('=', 0, 0);
}

// How many arguments the toolkit's option at `argument` takes (itself and its value); 0 when it
// is not one of the toolkit's.
int toolkitArgumentCount(const QString& argument) {
    const QString name = optionName(argument);
    for (const ToolkitOption& option : ToolkitOptions) {
        // The whole name must match, upper and lower case included. The size is passed along, so
        // the view needs no terminating zero.
        if (name == QLatin1String(option.name.data(), qsizetype(option.name.size()))) {
            const bool valueAttached = argument.contains('=');
            // "-style fusion" counts 2, "-style=fusion" counts 1, and "-sync", which takes no
            // value, counts 1.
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
        // Once "--" has been seen the flag stays set, and "--" itself is kept so that the parser
        // sees it too.
        optionsEnded = optionsEnded || argument == QStringLiteral("--");
        // The entry at 0 is the program's name and is kept whatever it looks like. A count of 0
        // marks an argument to keep.
        const int count = i == 0 || optionsEnded ? 0 : toolkitArgumentCount(argument);
        if (count == 0) {
            kept.append(argument);
        }
        // The loop's own ++i steps over the option, so just its value is added here. For klanglupe
        // -style fusion --sound, i goes from 1 to 2 and then to 3, and klanglupe --sound remains.
        // If the value is missing at the end of the list, i passes the size and the loop ends.
        i += count > 1 ? count - 1 : 0;
    }
    return kept;
}

CommandLineExit usageError(const std::string& problem, NoteLanguage language) {
    // The complaint comes first and the whole usage text follows it. Like the other failures in
    // this file, it goes into the third member and leaves the second empty; successful answers do
    // the reverse.
    return {CommandLineErrorExitCode, {}, "klanglupe: " + problem + "\n" + usageText(language)};
}

// Whether --english is among the arguments, for the errors of arguments that could not be
// parsed; once they are, the parser says so.
NoteLanguage languageAmong(const QStringList& arguments) {
    // mid(1) leaves out the program's name, and the search stops at "--", after which "--english"
    // would be an ordinary argument.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--")) {
            break;
        }
        if (optionName(argument) == QStringLiteral("english")) {
            return NoteLanguage::English;
        }
    }
    return NoteLanguage::German;
}

// This asks the parser, so it is for use after a successful parse; parseError calls languageAmong
// instead.
NoteLanguage languageOf(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("english")) ? NoteLanguage::English : NoteLanguage::German;
}

// The argument as the user wrote it, echoed, that QCommandLineParser reports by its bare name.
std::string writtenAs(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        // The parser reports "foo" for "-foo" as well as for "--foo=3". The search finds the first
        // argument with that name and echoes it whole, with its dashes and its value.
        if (optionName(argument) == name) {
            return quotedEcho(argument.toStdString());
        }
    }
    // When no argument carries the name, it is shown with two dashes.
    return quotedEcho("--" + name.toStdString());
}

// The result is optional because 0 is a valid seed and cannot also stand for a failure.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // The whole text has to be a number: "12x" stops at the x and is refused. For an unsigned type
    // from_chars accepts neither a sign nor a leading space, so "-1", "+5" and " 7" fail, and so
    // does a number above 18446744073709551615, which does not fit 64 bits.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seed;
}

// The text of lines is passed on as it is, without an added line end; a failure gets the program's
// name in front and its own exit code.
CommandLineExit linesAnswer(const ChordLines& lines) {
    if (lines.found) {
        return {0, lines.text, {}};
    }
    return {ChordNotFoundExitCode, {}, "klanglupe: " + lines.text};
}

// The answer of --chord or --identify; further arguments after --identify are more notes.
CommandLineExit chordAnswer(const QCommandLineParser& parser) {
    const NoteLanguage language = languageOf(parser);
    // parseCommandLine has refused --chord together with --identify, so testing for one of them
    // decides between the two. For --identify 60 64 67 the parser holds "60" as the value and "64"
    // and "67" as positional arguments; joined with spaces they give "60 64 67", the same text as
    // one quoted argument.
    const ChordLines lines =
        parser.isSet(QStringLiteral("chord"))
            ? chordLine(parser.value(QStringLiteral("chord")).toStdString(), language)
            : identifiedChordLines((QStringList{parser.value(QStringLiteral("identify"))} +
                                    parser.positionalArguments())
                                       .join(' ')
                                       .toStdString(),
                                   language);
    return linesAnswer(lines);
}

// The answer of --key or --cadence (with --musicxml the cadence's score); the steps of a cadence
// follow it as one argument or more.
CommandLineResult keyAnswer(const QCommandLineParser& parser) {
    const NoteLanguage language =
        parser.isSet(QStringLiteral("english")) ? NoteLanguage::English : NoteLanguage::German;
    // --key comes without --musicxml and without positional arguments here, because
    // parseCommandLine refuses both unless another option that takes them is given, and those
    // options exclude --key.
    if (parser.isSet(QStringLiteral("key"))) {
        return linesAnswer(keyLines(parser.value(QStringLiteral("key")).toStdString(),
                                    parser.isSet(QStringLiteral("sevenths")), language));
    }
    const QStringList positional = parser.positionalArguments();
    // steps and lage are named strings because the call below receives views of them; a temporary
    // made inside the optional would not be kept by the view.
    const std::string steps = positional.join(' ').toStdString();
    const std::string lage = parser.value(QStringLiteral("lage")).toStdString();
    const bool score = parser.isSet(QStringLiteral("musicxml"));
    // Both functions take the same arguments, so the choice is made once and the arguments are
    // written once. An absent option is passed as nullopt, which differs from an empty text:
    // without steps the cadence falls back to its default.
    const ChordLines lines = (score ? cadenceMusicXml : cadenceLines)(
        parser.value(QStringLiteral("cadence")).toStdString(),
        positional.isEmpty() ? std::nullopt : std::optional<std::string_view>(steps),
        parser.isSet(QStringLiteral("lage")) ? std::optional<std::string_view>(lage) : std::nullopt,
        language);
    // A score is handed back only when the cadence was found. Otherwise lines.text holds the
    // reason, and linesAnswer turns it into a failure even though --musicxml was given.
    if (score && lines.found) {
        return MusicXmlOutput{parser.value(QStringLiteral("musicxml")).toStdString(), lines.text,
                              language == NoteLanguage::English};
    }
    return linesAnswer(lines);
}

// The score of --chord (in close position from c') or of --identify (exactly the notes given, from
// the lowest up, spelled by the first chord they form), or the line that says why there is none.
CommandLineResult musicXmlAnswer(const QCommandLineParser& parser) {
    const NoteLanguage language =
        parser.isSet(QStringLiteral("english")) ? NoteLanguage::English : NoteLanguage::German;
    const std::string path = parser.value(QStringLiteral("musicxml")).toStdString();
    const bool english = language == NoteLanguage::English;
    if (parser.isSet(QStringLiteral("chord"))) {
        const ParsedChordName parsed =
            parseChordName(parser.value(QStringLiteral("chord")).toStdString(), language);
        // An unreadable name ends here with the reason and no output, so that no file is written
        // for it.
        if (const auto* error = std::get_if<ChordNameError>(&parsed)) {
            return CommandLineExit{
                ChordNotFoundExitCode, {}, "klanglupe: " + describe(*error, language) + "\n"};
        }
        const DictionaryChord& chord = std::get<DictionaryChord>(parsed);
        return MusicXmlOutput{
            path, musicXmlOfChord(closePositionPitches(chord), chordSymbol(chord, language)),
            english};
    }
    // The notes are joined in the same way as in chordAnswer, so both forms of --identify accept
    // the same input.
    MidiNoteNumbers numbers = parseMidiNoteNumbers(
        (QStringList{parser.value(QStringLiteral("identify"))} + parser.positionalArguments())
            .join(' ')
            .toStdString(),
        language);
    if (!numbers.problem.empty()) {
        return CommandLineExit{ChordNotFoundExitCode, {}, "klanglupe: " + numbers.problem};
    }
    std::vector<int>& notes = numbers.notes;
    // unique removes equal neighbours only, so the sort has to come first: 67 60 60 64 becomes 60
    // 60 64 67 and then 60 64 67. The lowest note, the bass, is then at the front. Both steps work
    // on numbers.notes itself, since notes is a reference.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    const std::vector<DictionaryChord> chords = identifyChords(notes);
    return MusicXmlOutput{
        path,
        musicXmlOfChord(spelledMidiNotes(notes),
                        chords.empty() ? std::string() : chordSymbol(chords.front(), language)),
        english};
}

// The widest line of the usage text, counted in bytes and without the line end. A German letter
// such as ü takes two bytes in UTF-8 and so counts twice.
constexpr std::size_t UsageWidth = 79;
// The column where the descriptions begin, unless the option's names reach too far for it.
constexpr std::size_t UsageDescriptionColumn = 22;

// start followed by text's words, broken before UsageWidth; further lines start at the column
// where the text began.
std::string wrapped(const std::string& start, std::string_view text) {
    std::string result = start;
    std::size_t lineStart = 0;
    // The length of start is also the indent of the further lines, so they line up under the first
    // word. An empty start gives no indent.
    const std::size_t indent = start.size();
    bool first = true;
    while (!text.empty()) {
        // For the last word find returns npos, and min turns that into the remaining length.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // The space after the word goes with it. After the last word there is none, and min keeps
        // the cut inside the text; the text then becomes empty and the loop ends.
        text.remove_prefix(std::min(end + 1, text.size()));
        // The sum is the present line, a space and the word. On a line of 70 a word of 8 gives 79
        // and stays, while one of 9 gives 80 and moves down. The test of first keeps a word that
        // is too long by itself from causing an empty line: it stands alone and runs over.
        if (!first && result.size() - lineStart + 1 + word.size() > UsageWidth) {
            result += '\n';
            // The line starts before its indent, so the indent counts towards the width.
            lineStart = result.size();
            result.append(indent, ' ');
            // The next word is again the first on its line and gets no space in front, as the
            // indent already ends in spaces.
            first = true;
        }
        if (!first) {
            result += ' ';
        }
        result += word;
        first = false;
    }
    // The line end is added even for an empty text, so the caller adds one only for a blank line.
    return result + '\n';
}

} // namespace

// The entries keep the order of the table and carry both languages, so the choice is left to the
// caller.
std::vector<OptionUsage> optionUsages() {
    std::vector<OptionUsage> usages;
    for (const OwnOption& option : OwnOptions) {
        usages.push_back(
            {option.usageNames, std::string(option.description), std::string(option.german)});
    }
    return usages;
}

std::string usageText(NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    std::string usage = say(UsageLine, language) + "\n" + say(Purpose, language) + "\n\n" +
                        say(OptionsHeading, language) + "\n";
    for (const OwnOption& option : OwnOptions) {
        std::string line = "  ";
        line += option.usageNames;
        // At least two spaces separate names and description. "  -h, --help" is 12 long, 14 with
        // the gap, and is filled up to 22. "  --cadence KEY [STEPS]" is 23 long, so its
        // description starts at 25 and wraps there as well.
        line.resize(std::max(line.size() + 2, UsageDescriptionColumn), ' ');
        usage += wrapped(line, english ? option.description : option.german);
    }
    // Appended, not inserted before: GCC 12 at -O3 warns falsely (-Wrestrict) on the insert.
    usage += '\n';
    // The empty start lets this note run over the full width, without an indent.
    usage += wrapped("", inLanguage(ToolkitOptionsNote, language));
    return usage;
}

std::string versionText() {
    // The three pieces are joined by the compiler, so KLANGLUPE_VERSION has to be defined as a
    // string literal in the build.
    return "klanglupe " KLANGLUPE_VERSION "\n";
}

CommandLineExit writeMusicXml(const MusicXmlOutput& output) {
    const NoteLanguage language = output.english ? NoteLanguage::English : NoteLanguage::German;
    const QString path = QString::fromStdString(output.path);
    // An empty reason means that the text was saved; anything else is the cause, already in the
    // user's language.
    const std::string reason = saveTextFile(path, output.text, language);
    if (reason.empty()) {
        return {0, {}, {}};
    }
    // A failed write shares its exit code with a chord that was not found, so a calling script can
    // tell them apart only by the message.
    return {
        ChordNotFoundExitCode, {}, "klanglupe: " + cannotWriteLine(path, reason, language) + "\n"};
}

QStringList argumentList(int argc, const char* const* argv) {
    QStringList arguments;
    // The loop ends at argc or at a null entry, whichever comes first. With argc 0 the list is
    // empty, which parseCommandLine allows for.
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

namespace {

// The parser that knows the tool's own options.
void addOwnOptions(QCommandLineParser& parser) {
    // With this mode "-sound" means the same as "--sound"; by default Qt would read it as a row of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OwnOption& option : OwnOptions) {
        // The split gives one option several names: "h,help" answers to -h and --help, and
        // isSet("help") is true for both. The descriptions hold letters outside ASCII and are
        // therefore read as UTF-8.
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.names).split(','),
                                            QString::fromUtf8(option.description),
                                            QString::fromLatin1(option.valueName)));
    }
}

// Why own, the arguments without the toolkit's options, could not be parsed. The parser's own
// reasons are in English only: the two it gives besides unknown options are said anew.
CommandLineExit parseError(const QCommandLineParser& parser, const QStringList& own) {
    const NoteLanguage language = languageAmong(own);
    // Unknown options come before the parser's other complaints, and the first of them is named as
    // the user typed it.
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        return usageError(say(UnknownOption, language, writtenAs(own, unknown.first())), language);
    }
    const QString problem = parser.errorText();
    // These starts must match Qt's English messages letter for letter. A message that does not
    // match is not lost: it is echoed as it stands by the last line of this function.
    for (const auto& [parserStart, wording] :
         {std::pair{QStringLiteral("Missing value after '"), MissingValue},
          std::pair{QStringLiteral("Unexpected value after '"), UnexpectedValue}}) {
        if (problem.startsWith(parserStart) && problem.endsWith(QStringLiteral("'."))) {
            // From "Missing value after '--seed'." the known start is cut off in front and the two
            // characters '. at the end, which leaves --seed.
            const QString option = problem.mid(parserStart.size()).chopped(2);
            return usageError(say(wording, language, quotedEcho(option.toStdString())), language);
        }
    }
    return usageError(quotedEcho(problem.toStdString()), language);
}

// The answer of --key or --cadence, or the usage error of their options; RunOptions when neither
// is given (and none of the options that need them).
CommandLineResult keyOptions(const QCommandLineParser& parser, NoteLanguage language) {
    const bool key = parser.isSet(QStringLiteral("key"));
    const bool cadence = parser.isSet(QStringLiteral("cadence"));
    // The conflict is tested first, so the two checks below can each look at a single option.
    if (key && cadence) {
        return usageError(say(KeyAndCadence, language), language);
    }
    if (parser.isSet(QStringLiteral("sevenths")) && !key) {
        return usageError(say(SeventhsWithoutKey, language), language);
    }
    if (parser.isSet(QStringLiteral("lage")) && !cadence) {
        return usageError(say(LageWithoutCadence, language), language);
    }
    if (key || cadence) {
        return keyAnswer(parser);
    }
    // Here RunOptions only signals that nothing was asked about keys. Its contents are not used:
    // parseCommandLine then fills a fresh one through runOptionsOf.
    return RunOptions{};
}

// The options of a run of the tool's window.
CommandLineResult runOptionsOf(const QCommandLineParser& parser) {
    const NoteLanguage language = languageOf(parser);
    RunOptions options;
    options.soundOn = parser.isSet(QStringLiteral("sound"));
    options.practice = parser.isSet(QStringLiteral("practice"));
    options.dictionary = parser.isSet(QStringLiteral("dictionary"));
    options.keys = parser.isSet(QStringLiteral("keys"));
    options.keyPractice = parser.isSet(QStringLiteral("key-practice"));
    if (parser.isSet(QStringLiteral("seed"))) {
        const std::string text = parser.value(QStringLiteral("seed")).toStdString();
        // The number is checked before its use, so --seed x without a practice window is reported
        // as not a number. The empty optional left by parseSeed does not get past the return
        // below.
        options.practiceSeed = parseSeed(text);
        if (!options.practiceSeed) {
            return usageError(say(SeedNotANumber, language, quotedEcho(text)), language);
        }
        // One of the two practice windows is enough, and both may be open with the same seed.
        if (!options.practice && !options.keyPractice) {
            return usageError(say(SeedWithoutPractice, language), language);
        }
    }
    if (parser.isSet(QStringLiteral("midi-input"))) {
        options.midiInputPath = parser.value(QStringLiteral("midi-input")).toStdString();
        // The parser accepts "--midi-input=" as a value that happens to be empty, so the empty
        // path has to be refused here.
        if (options.midiInputPath.empty()) {
            return usageError(say(MidiInputEmpty, language), language);
        }
    }
    return options;
}

} // namespace

CommandLineResult parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    addOwnOptions(parser);
    // The parser takes the first entry for the program's name, so an empty list gets one. The
    // toolkit's options are removed first, since the parser does not know them and would report
    // them as unknown.
    const QStringList own = withoutToolkitOptions(
        arguments.isEmpty() ? QStringList{QStringLiteral("klanglupe")} : arguments);
    if (!parser.parse(own)) {
        return parseError(parser, own);
    }
    const NoteLanguage language = languageOf(parser);
    // --identify takes its notes and --cadence its steps also as separate arguments.
    if (const QStringList positional = parser.positionalArguments();
        !positional.isEmpty() && !parser.isSet(QStringLiteral("identify")) &&
        !parser.isSet(QStringLiteral("cadence"))) {
        return usageError(
            say(UnexpectedArgument, language, quotedEcho(positional.first().toStdString())),
            language);
    }
    // --help wins over --version and over the conflicts tested below: --help --chord C --identify
    // 60 prints the usage. It also returns before the test that refuses --english without an
    // answer to print.
    if (parser.isSet(QStringLiteral("help"))) {
        return CommandLineExit{0, usageText(language), {}};
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return CommandLineExit{0, versionText(), {}};
    }
    if (parser.isSet(QStringLiteral("chord")) && parser.isSet(QStringLiteral("identify"))) {
        return usageError(say(ChordAndIdentify, language), language);
    }
    // --chord and --identify are treated alike from here on; musicXmlAnswer and chordAnswer tell
    // them apart again.
    const bool chordAsked =
        parser.isSet(QStringLiteral("chord")) || parser.isSet(QStringLiteral("identify"));
    if (chordAsked &&
        (parser.isSet(QStringLiteral("key")) || parser.isSet(QStringLiteral("cadence")))) {
        return usageError(say(KeysWithChords, language), language);
    }
    if (parser.isSet(QStringLiteral("musicxml"))) {
        if (!chordAsked && !parser.isSet(QStringLiteral("cadence"))) {
            return usageError(say(MusicXmlWithoutChord, language), language);
        }
        // "--musicxml=" is set but has no value, and is refused before any score is made.
        if (parser.value(QStringLiteral("musicxml")).isEmpty()) {
            return usageError(say(MusicXmlWithoutFile, language), language);
        }
        // A cadence with --musicxml passes on from here to keyOptions, and keyAnswer makes its
        // score. The file is not written in this function: the result just carries path and text
        // for writeMusicXml.
        if (chordAsked) {
            return musicXmlAnswer(parser);
        }
    }
    if (chordAsked) {
        return chordAnswer(parser);
    }
    // Whatever is not RunOptions, an answer, a score or a usage error, is final and goes back
    // unchanged.
    if (CommandLineResult keys = keyOptions(parser, language);
        !std::holds_alternative<RunOptions>(keys)) {
        return keys;
    }
    CommandLineResult run = runOptionsOf(parser);
    // By now no answer for the command line was asked for, so --english would apply to a window.
    // The test comes last: --english --seed x gets the complaint about the seed, in English.
    if (std::holds_alternative<RunOptions>(run) && language == NoteLanguage::English) {
        return usageError(say(EnglishWithAWindow, language), language);
    }
    return run;
}

} // namespace klanglupe
