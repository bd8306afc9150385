// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the JSON reports of the benchmark programs (--benchmark_out) and prints one table of the
// figures against their goals. A figure whose benchmark did not run shows as "-".

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One benchmark's figures: its time in milliseconds and its counters.
struct Figures {
    // Milliseconds whatever unit the report used; ratioOf divides two of these, so a value left in
    // another unit would skew its quotient.
    double ms = 0;
    // Holds each numeric field of the JSON run under its own key, so the report's own numbers such
    // as real_time sit beside the benchmark's counters, in the unit the report gave them.
    std::map<std::string, double> counters;
};

using Runs = std::map<std::string, Figures>;

// Brings a time to milliseconds: 2500 with "us" gives 2.5. "ms" has no branch of its own and falls
// through to the last return, as does a missing or unknown unit, whose number is taken as it
// stands.
double toMs(double time, const QString& unit) {
    if (unit == "ns") {
        return time * 1e-6;
    }
    if (unit == "us") {
        return time * 1e-3;
    }
    if (unit == "s") {
        return time * 1e3;
    }
    return time;
}

// "startUp/exec/xcb/tool/iterations:1/manual_time" -> "startUp/exec/xcb/tool"
std::string baseName(const QString& runName) {
    QString name = runName;
    // Each tail cuts the name at its first occurrence, together with what follows, so the order of
    // the three does not matter. "clickToAnswer/xcb/inversion/iterations:2000/manual_time" is cut
    // at "/iterations:", and the other two then find nothing. The lookups in rows() need exactly
    // the name that remains.
    for (const char* tail : {"/iterations:", "/manual_time", "/real_time"}) {
        const auto at = name.indexOf(QLatin1String(tail));
        if (at >= 0) {
            name.truncate(at);
        }
    }
    return name.toStdString();
}

// Repeated benchmarks give their median; the others their one run.
void read(const QString& path, Runs& runs) {
    // Adds to runs rather than replacing it, so several reports build up one table. An unreadable
    // file costs only its own figures: the message goes to stderr, apart from the table on stdout,
    // and the caller carries on with the next file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    // Text that is not valid JSON, or has no "benchmarks" array, yields an empty array here, so
    // such a file adds nothing and prints no message.
    const QJsonArray benchmarks = QJsonDocument::fromJson(file.readAll())["benchmarks"].toArray();
    for (const auto& value : benchmarks) {
        const QJsonObject run = value.toObject();
        // A plain run has no aggregate_name; the missing key reads as an empty string and median
        // stays false.
        const bool median = run["aggregate_name"].toString() == "median";
        // With repetitions the report also carries aggregates such as the mean and the standard
        // deviation under the same run_name. Letting them through would put a spread where a time
        // belongs.
        if (run["run_type"].toString() == "aggregate" && !median) {
            continue;
        }
        // The presence of the key is what counts, not its value. A failed run is left out, so its
        // row shows "-" instead of a time that means nothing.
        if (run.contains("error_occurred")) {
            continue;
        }
        const std::string name = baseName(run["run_name"].toString());
        // Of several plain runs with one name the first stays, even across files. A median passes
        // this test and overwrites what is there: repetitions of 10, 12 and 11 ms store 10 first,
        // skip the next two, then take the median 11. Once a median is stored, a later plain run
        // cannot displace it.
        if (!median && runs.count(name) != 0) {
            continue;
        }
        // For a benchmark with manual timing, real_time is the time it set itself, so the same
        // field serves both sorts.
        Figures figures{toMs(run["real_time"].toDouble(), run["time_unit"].toString()), {}};
        for (auto it = run.begin(); it != run.end(); ++it) {
            // Google Benchmark writes counters as plain fields of the run, not in an object of
            // their own, so they are told from names and labels only by being numbers.
            if (it.value().isDouble()) {
                figures.counters[it.key().toStdString()] = it.value().toDouble();
            }
        }
        runs[name] = figures;
    }
}

// One line of the printed table. The value is a function and not a number, so the list of rows can
// be written down without knowing which benchmarks ran.
struct Row {
    std::string figure;
    // Gives nothing when a run or counter it needs is absent, which main prints as "-".
    std::function<std::optional<double>(const Runs&)> value;
    std::string unit;
    // Empty for a row that is shown for information only; a goal of 0 is a real goal and differs
    // from that.
    std::optional<double> goal; // the largest value that meets it
};

// The name is captured by value because the returned function outlives the strings that rows()
// builds inside its loops; a reference would dangle by the time main calls it.
std::function<std::optional<double>(const Runs&)> timeOf(const std::string& name) {
    return [name](const Runs& runs) -> std::optional<double> {
        const auto found = runs.find(name);
        return found == runs.end() ? std::nullopt : std::optional(found->second.ms);
    };
}

// The scale turns the counter's unit into the row's: a per_chord of 0.00000012 seconds times 1e9
// shows as 120 ns. Counters already in the row's unit keep the default 1.
std::function<std::optional<double>(const Runs&)>
counterOf(const std::string& name, const std::string& counter, double scale = 1) {
    return [name, counter, scale](const Runs& runs) -> std::optional<double> {
        const auto found = runs.find(name);
        // Both absences are tested first, since at() below would throw for a counter the run does
        // not have.
        if (found == runs.end() || found->second.counters.count(counter) == 0) {
            return std::nullopt;
        }
        return found->second.counters.at(counter) * scale;
    };
}

// Both times come in milliseconds, so the quotient is a bare factor: 23 ms over 20 ms gives 1.15.
// It is empty when either run is missing.
std::function<std::optional<double>(const Runs&)> ratioOf(const std::string& tool,
                                                          const std::string& floor) {
    return [tool, floor](const Runs& runs) -> std::optional<double> {
        const auto t = timeOf(tool)(runs);
        const auto f = timeOf(floor)(runs);
        // A floor of zero counts as no figure, which keeps infinity out of the table.
        return t && f && *f > 0 ? std::optional(*t / *f) : std::nullopt;
    };
}

// The order of the pushes is the order of the printed lines, and rows whose text starts with two
// spaces belong to the row above them, so they must move together. A benchmark name that differs
// from the report's by one letter shows as "-" without any error.
std::vector<Row> rows() {
    std::vector<Row> table;
    // The kinds are taken as std::string because the concatenations below would not compile
    // between two literals' pointers. Their slashes are part of the benchmark names.
    for (const std::string kind : {"inProcess/offscreen", "inProcess/xcb", "exec/xcb"}) {
        const std::string tool = "startUp/" + kind + "/tool";
        const std::string floor = "startUp/" + kind + "/floor";
        const std::string plainFloor = "startUp/" + kind + "/plainFloor";
        table.push_back({"start-up " + kind + ", tool (median)", timeOf(tool), "ms", {}});
        table.push_back({"start-up " + kind + ", empty floor (median)", timeOf(floor), "ms", {}});
        table.push_back(
            {"start-up " + kind + ", plain-28 floor (median)", timeOf(plainFloor), "ms", {}});
        // The tool may take up to 15 percent longer than the empty floor: 114 ms against 100 ms
        // passes, 116 ms does not.
        table.push_back(
            {"start-up " + kind + ", tool / empty floor", ratioOf(tool, floor), "x", 1.15});
        // Stricter than the row before: here the tool has to be at least as fast as the floor it
        // is held against.
        table.push_back(
            {"start-up " + kind + ", tool / plain-28 floor", ratioOf(tool, plainFloor), "x", 1.0});
        const std::string baseline = "startUp/" + kind + "/baseline";
        table.push_back({"start-up " + kind + ", tool / baseline (when run)",
                         ratioOf(tool, baseline),
                         "x",
                         {}});
    }
    // Each from the user's input (a button released; for MIDI the chord's settle deadline, the
    // last note-on written plus the shortest settle wait; in the dictionary, which waits for no
    // settling, the write) to the painted answer.
    const std::pair<const char*, const char*> answers[] = {
        {"inversion", "click to answer"},
        {"noteButton", "click to answer"},
        {"inversionWithSound", "click to answer, sound on"},
        {"midiChord", "MIDI chord settled to answer"},
        {"midiChordInDictionary", "MIDI to answer"},
    };
    for (const std::string platform : {"offscreen", "xcb"}) {
        for (const auto& [benchmark, label] : answers) {
            const std::string name = "clickToAnswer/" + platform + "/" + benchmark;
            const std::string figure = std::string(label) + ", " + platform + ", " + benchmark;
            // On X11 each click waits for the server: there the clicks' goals are the tighter
            // ones. Sound and MIDI keep a median of at most 1 ms.
            const bool x11 = platform == std::string("xcb");
            // The names are plain char pointers, so one side is made a std::string; comparing two
            // pointers would compare addresses and not text.
            const bool click =
                benchmark == std::string("inversion") || benchmark == std::string("noteButton");
            // On xcb "noteButton" gets 500 us while "midiChord" gets 1000 us; offscreen both get
            // 1000 us.
            table.push_back({figure + " (median)", counterOf(name, "median_us"), "us",
                             x11 && click ? 500.0 : 1000.0});
            // Only the clicks on xcb have a goal for the slow tail. The optional is spelled out
            // because a bare number and nullopt have no common type in a conditional.
            table.push_back({figure + " (99th pct.)", counterOf(name, "p99_us"), "us",
                             x11 && click ? std::optional<double>(1000) : std::nullopt});
            // The click benchmark writes this counter only where round trips can be counted, so an
            // offscreen row would stay at "-". It is an average, hence the fraction: 4400 trips
            // over 2000 clicks make 2.2.
            if (x11) {
                table.push_back({figure + ", X round trips per input",
                                 counterOf(name, "round_trips_per_click"), "", 2.2});
            }
        }
        // The chord dictionary and the practice window from their key to their first painted
        // frame, each in a tool started afresh.
        for (const auto& [window, key] : {std::pair{"dictionary", "F9"}, {"practice", "F7"}}) {
            // Must stay equal to the names given in registerClickBenchmarks, for example
            // "practice/xcb/openByKey".
            const std::string opened = std::string(window) + "/" + platform + "/openByKey";
            const std::string figure =
                std::string(window) + ", " + key + " to first frame, " + platform;
            table.push_back(
                {figure + " (first of the process)", counterOf(opened, "first_ms"), "ms", 30.0});
            table.push_back({figure + " (median)", counterOf(opened, "median_ms"), "ms", 30.0});
        }
        // Clicks while /dev/zero floods the MIDI input: answered within 50 ms.
        const std::string flooded = "clickToAnswer/" + platform + "/inversionWhileMidiFloods";
        // The counter is in microseconds, so the 50 ms are written as 50000.
        table.push_back({"click to answer while MIDI floods, " + platform + " (99th pct.)",
                         counterOf(flooded, "p99_us"), "us", 50000.0});
    }
    // Sound on a real PulseAudio null sink: the clicks while a chord sounds, beside the same
    // clicks with sound off in the same run, and the way from a click to its chord's first sound.
    for (const std::string platform : {"offscreen", "xcb"}) {
        const std::string sounding = "clickWhileSounding/" + platform + "/inversion";
        const std::string label = "click to answer while a chord sounds, " + platform;
        table.push_back({label + " (median)", counterOf(sounding, "sound_median_us"), "us", 5000});
        table.push_back({label + " (99th pct.)", counterOf(sounding, "sound_p99_us"), "us", 5000});
        table.push_back(
            {"  the same, sound off (median)", counterOf(sounding, "silent_median_us"), "us", {}});
        table.push_back(
            {"  the same, sound off (99th pct.)", counterOf(sounding, "silent_p99_us"), "us", {}});
        // The ratios are read as counters of the run and not divided here; 1.1 allows sound to
        // cost a tenth more than silence.
        table.push_back(
            {"  sound on / sound off (median)", counterOf(sounding, "median_ratio"), "x", 1.1});
        table.push_back(
            {"  sound on / sound off (99th pct.)", counterOf(sounding, "p99_ratio"), "x", 1.1});
        const std::string first = "clickToFirstSound/" + platform + "/inversion";
        table.push_back({"click to first sound, " + platform + " (median)",
                         counterOf(first, "median_ms"), "ms", 30});
        table.push_back({"  fastest", counterOf(first, "min_ms"), "ms", {}});
        table.push_back({"  90th pct.", counterOf(first, "p90_ms"), "ms", {}});
        // The slowest click has the same limit as the median, so a single sound later than 30 ms
        // turns this row to "NO".
        table.push_back({"  slowest", counterOf(first, "max_ms"), "ms", 30});
    }
    for (const std::string platform : {"offscreen", "xcb"}) {
        for (const std::string program : {"tool", "floor", "plainFloor"}) {
            // Taken from the same in-process start-up runs that give the times at the top of the
            // table, so there is no benchmark of its own to run.
            table.push_back({"resident memory after start-up, " + platform + ", " + program,
                             counterOf("startUp/inProcess/" + platform + "/" + program, "rss_kib"),
                             "KiB",
                             {}});
        }
    }
    for (const std::string platform : {"offscreen", "xcb"}) {
        const std::string name = "memory/" + platform + "/controlEvents";
        table.push_back({"resident memory before the events, " + platform,
                         counterOf(name, "rss_start_kib"),
                         "KiB",
                         {}});
        // 512 KiB over 100,000 events is about 5 bytes an event, so even a small allocation kept
        // for each event would miss the goal.
        table.push_back(
            {"  growth over 100,000 control events", counterOf(name, "growth_kib"), "KiB", 512});
        table.push_back({"  growth without the first 1,000 events",
                         counterOf(name, "steady_growth_kib"),
                         "KiB",
                         {}});
    }
    for (const std::string platform : {"offscreen", "xcb"}) {
        for (const std::string program :
             {"tool", "toolSound", "toolSoundServer", "floor", "plainFloor"}) {
            const std::string name = "idle/" + platform + "/" + program;
            // The floors are measured for comparison; only the tool has a goal.
            const bool floor = program == "floor" || program == "plainFloor";
            // As the test is "at most", a goal of 0 is met only by a measured 0: one context
            // switch during the idle time already gives "NO".
            const auto goal = floor ? std::nullopt : std::optional<double>(0);
            const std::string shown = program == "toolSound"         ? "tool with sound on"
                                      : program == "toolSoundServer" ? "tool, sound on a server"
                                                                     : program;
            // The counter is in milliseconds and the row in microseconds: 0.25 becomes 250.
            table.push_back({"processor time over 5 s idle, " + platform + ", " + shown,
                             counterOf(name, "idle_cpu_ms", 1e3), "us", goal});
            table.push_back(
                {"  context switches meanwhile", counterOf(name, "idle_switches"), "", goal});
        }
    }
    // per_chord is in seconds, so 1e9 gives nanoseconds; the rows for the staff use 1e6 and 1e3 on
    // the same counter for microseconds and milliseconds.
    table.push_back(
        {"buildChord, one chord", counterOf("buildEveryChord", "per_chord", 1e9), "ns", 150});
    // Uses the run's time and not a counter, and timeOf takes no scale, so the lambda converts:
    // 0.0008 ms becomes 800 ns. A missing run is passed on as empty.
    table.push_back({"recognizeChord, four notes",
                     [](const Runs& runs) -> std::optional<double> {
                         const auto ms = timeOf("recognizeFourNoteChord")(runs);
                         return ms ? std::optional(*ms * 1e6) : std::nullopt;
                     },
                     "ns", 1000});
    table.push_back({"dictionary: spellChord, one chord",
                     counterOf("spellEveryDictionaryChord", "per_chord", 1e9), "ns", 1000});
    table.push_back({"dictionary: spelled, named and written, one chord",
                     counterOf("writeEveryDictionaryChord", "per_chord", 1e9),
                     "ns",
                     {}});
    table.push_back({"dictionary: identifyChords, held set against every kind",
                     counterOf("identifyEveryHeldChord", "per_chord", 1e9), "ns", 1000});
    table.push_back({"dictionary: identifyChords, notes that form no chord",
                     [](const Runs& runs) -> std::optional<double> {
                         const auto ms = timeOf("identifyNoChord")(runs);
                         return ms ? std::optional(*ms * 1e6) : std::nullopt;
                     },
                     "ns", 1000});
    // The grand staff of every dictionary chord: laid out, then laid out and drawn into an image of
    // the widget's size, against the keyboard beside it drawn with the chord's marks; the
    // dictionary's first frame with the staff against the same window with the staff hidden.
    table.push_back({"staff: layout, one chord (mean)",
                     counterOf("staff/layout/everyChord", "per_chord", 1e6),
                     "us",
                     {}});
    for (const std::string at : {"1x", "1.5x"}) {
        const std::string drawn = "staff/draw/everyChord/" + at;
        table.push_back({"staff: layout and drawing, one chord, " + at + " (mean)",
                         counterOf(drawn, "per_chord", 1e3), "ms", 1.0});
        // Already in milliseconds, unlike per_chord in the row before, so it takes no scale.
        table.push_back({"staff: layout and drawing, slowest chord, " + at + " (median)",
                         counterOf(drawn, "slowest_ms"), "ms", 1.0});
        table.push_back({"staff: drawn / the dictionary's keyboard drawn, " + at,
                         ratioOf(drawn, "staff/draw/keyboardBeside/" + at),
                         "x",
                         {}});
    }
    table.push_back(
        {"dictionary's first frame: with staff / staff hidden",
         ratioOf("dictionary/firstFrame/withStaff", "dictionary/firstFrame/staffHidden"), "x",
         1.05});
    // The three command line rows share the --version process as divisor, which cancels the cost
    // of merely starting the program; without that one run all three show "-".
    table.push_back({"--chord process / --version process (medians)",
                     ratioOf("commandLine/chord", "commandLine/version"), "x", 1.10});
    table.push_back({"--identify process / --version process (medians)",
                     ratioOf("commandLine/identify", "commandLine/version"), "x", 1.10});
    table.push_back({"--chord --musicxml - process / --version process (medians)",
                     ratioOf("commandLine/musicxml", "commandLine/version"), "x", 1.10});
    table.push_back({"MIDI decoder / one pass over the bytes",
                     ratioOf("decodeKeyboardStream", "floorPassOverStream"),
                     "x",
                     {}});
    // Questions until every card is known: spaced repetition against the uniform draw, each the
    // median over the same seeded learners.
    const std::string learners = "questionsUntilLearned";
    table.push_back({"practice: questions until learned, uniform (median)",
                     counterOf(learners, "uniform_questions"),
                     "",
                     {}});
    table.push_back({"practice: questions until learned, spaced rep. (median)",
                     counterOf(learners, "spaced_questions"),
                     "",
                     {}});
    // At 0.7, spaced repetition may need at most 70 questions where the uniform draw needs 100.
    table.push_back({"practice: spaced repetition / uniform draw",
                     counterOf(learners, "spaced_over_uniform"), "x", 0.7});
    table.push_back({"practice: spaced repetition / previous draw, questions until learned",
                     counterOf(learners, "spaced_over_previous"), "x", 1.0});
    table.push_back({"practice: share of 36 cards asked in 25 rounds of 5, previous draw",
                     counterOf("coverageAfterTwentyFiveRounds", "previous_coverage"),
                     "",
                     {}});
    table.push_back({"practice: share of 36 cards asked in 25 rounds of 5, spaced rep.",
                     counterOf("coverageAfterTwentyFiveRounds", "spaced_coverage"),
                     "",
                     {}});
    // With 1.0 as the limit, a lock held elsewhere must not make saving slower at all.
    table.push_back({"saving an answer, lock held elsewhere / lock free",
                     ratioOf("saveAnAnswer/lockHeld", "saveAnAnswer/lockFree"), "x", 1.0});
    table.push_back({"picture enlarged crisp at ratio 1.5 / plain nearest copy",
                     ratioOf("enlargeCrispAtOneAndAHalf", "enlargePlainAtOneAndAHalf"), "x", 2.0});
    table.push_back({"loadKeyboardPicture, once at start-up",
                     [](const Runs& runs) -> std::optional<double> {
                         const auto ms = timeOf("loadTheKeyboardPicture")(runs);
                         return ms ? std::optional(*ms * 1e3) : std::nullopt;
                     },
                     "us",
                     {}});
    return table;
}

} // namespace

// Reads all the reports before the first row is worked out, since a ratio may need runs from
// different files. With no arguments the table still prints, with "-" for each figure.
int main(int argc, char** argv) {
    Runs runs;
    for (int i = 1; i < argc; ++i) {
        read(QString::fromLocal8Bit(argv[i]), runs);
    }
    std::printf("| %-58s | %12s | %-5s | %10s | %-4s |\n", "figure", "measured", "unit", "goal",
                "met");
    // Each dash count is the column's width plus the two spaces around it, 58 + 2 = 60 for the
    // first; change both together to keep the rule aligned.
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(14, '-').c_str(),
                std::string(7, '-').c_str(), std::string(12, '-').c_str(),
                std::string(6, '-').c_str());
    for (const Row& row : rows()) {
        const auto value = row.value(runs);
        // Two decimals are for display only; the goal is compared with the unrounded value, so
        // 1.154 against 1.15 prints as 1.15 and still says "NO".
        const std::string measured = value ? QString::number(*value, 'f', 2).toStdString() : "-";
        const std::string goal = row.goal ? "<= " + QString::number(*row.goal).toStdString() : "";
        // Stays blank when there is no goal or no measurement, so a benchmark that did not run
        // counts neither as met nor as missed.
        const std::string met = !row.goal || !value ? "" : (*value <= *row.goal ? "yes" : "NO");
        std::printf("| %-58s | %12s | %-5s | %10s | %-4s |\n", row.figure.c_str(), measured.c_str(),
                    row.unit.c_str(), goal.c_str(), met.c_str());
    }
    // The status is 0 whatever the goals say; a script has to read the last column.
    return 0;
}
