// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/packaging/installedtool.h"

#include "tests/packaging/command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <QXmlStreamReader>

#include <utility>

namespace klanglupe::packaging {

namespace {

// Knows where an installed tool's files lie below a root folder and checks that they agree with
// one another. InstalledTool only builds paths and reads the desktop entry; the free functions
// below use it to compare icons, entry, metainfo and program, and to run outside validators
// through runCommand. Each check gathers its faults in a list and goes on, so one run reports them
// together, and verdict() turns an empty list into success.
constexpr int ValidatorTimeoutMs = 60000;

QString appId() {
    return QString::fromLatin1(AppId);
}

QString iconBelowRoot(int size) {
    // The first arg() fills both %1 markers, so size 48 gives the folder 48x48; the second fills
    // %2.
    return QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId());
}

// The text of the metainfo's <launchable type="desktop-id"> element; empty if there is none.
QString launchedEntry(const QString& metainfoPath) {
    QFile file(metainfoPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    // Malformed XML also ends this loop, because the reader is at its end after an error; the
    // result is then empty, as for a missing element.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"launchable" &&
            xml.attributes().value("type") == u"desktop-id") {
            return xml.readElementText().trimmed();
        }
    }
    return {};
}

::testing::AssertionResult verdict(const QStringList& faults) {
    return faults.isEmpty() ? ::testing::AssertionSuccess()
                            : ::testing::AssertionFailure() << faults.join('\n').toStdString();
}

} // namespace

InstalledTool::InstalledTool(QString root) : root_(std::move(root)) {}

QStringList InstalledTool::expectedFiles() {
    // Paths carry no leading slash, so they can be put below any root and compared with a listing
    // whose slash was cut off.
    QStringList files{
        QStringLiteral("usr/bin/%1").arg(QString::fromLatin1(ProgramName)),
        QStringLiteral("usr/share/applications/%1.desktop").arg(appId()),
        QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(appId()),
        QStringLiteral(KLANGLUPE_SOUND_MODULE_BELOW_ROOT),
        QStringLiteral(KLANGLUPE_CHART_MODULE_BELOW_ROOT),
        QStringLiteral("usr/share/doc/%1/copyright").arg(QString::fromLatin1(ProgramName)),
        QStringLiteral("usr/share/doc/%1/changelog.gz").arg(QString::fromLatin1(ProgramName)),
        QStringLiteral("usr/share/man/man1/%1.1.gz").arg(QString::fromLatin1(ProgramName)),
        QStringLiteral("usr/share/man/de/man1/%1.1.gz").arg(QString::fromLatin1(ProgramName)),
        // The music font is compiled into the program; its licence goes beside.
        QStringLiteral("usr/share/doc/klanglupe/Bravura-OFL.txt"),
    };
    for (const int size : IconSizes) {
        files << iconBelowRoot(size);
    }
    // Callers compare the whole list for equality, so a listing must be sorted the same way.
    files.sort();
    return files;
}

QString InstalledTool::path(const QString& belowRoot) const {
    return QDir(root_).filePath(belowRoot);
}

QString InstalledTool::program() const {
    return path(QStringLiteral("usr/bin/%1").arg(QString::fromLatin1(ProgramName)));
}

QString InstalledTool::desktopEntry() const {
    return path(QStringLiteral("usr/share/applications/%1.desktop").arg(appId()));
}

QString InstalledTool::metainfo() const {
    return path(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(appId()));
}

QString InstalledTool::copyright() const {
    return path(QStringLiteral("usr/share/doc/%1/copyright").arg(QString::fromLatin1(ProgramName)));
}

QString InstalledTool::manualPage(const QString& language) const {
    // The default pages lie directly in man/man1, translated ones a folder deeper: "de" gives
    // man/de/man1.
    const QString folder = language.isEmpty() ? QString() : language + '/';
    return path(QStringLiteral("usr/share/man/%1man1/%2.1.gz")
                    .arg(folder, QString::fromLatin1(ProgramName)));
}

QString InstalledTool::icon(int size) const {
    return path(iconBelowRoot(size));
}

QString InstalledTool::desktopEntryValue(const QString& key, const QString& group) const {
    QFile file(desktopEntry());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream in(&file);
    // Stays false until the wanted group's header, so keys of other groups are passed over; Name,
    // for one, occurs in the main group and in each action's.
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[')) {
            inGroup = line == '[' + group + ']';
        } else if (inGroup && line.section('=', 0, 0).trimmed() == key) {
            // Takes everything after the first equals sign, so a value may hold more of them. The
            // first match in the group wins, and a key with an empty value looks the same as a
            // missing one.
            return line.section('=', 1).trimmed();
        }
    }
    return {};
}

::testing::AssertionResult iconsFitTheirFolders(const InstalledTool& tool) {
    QStringList faults;
    for (const int size : IconSizes) {
        // A missing file and one that cannot be decoded as PNG both give a null image, so both end
        // in the first fault.
        const QImage image(tool.icon(size), "PNG");
        if (image.isNull()) {
            faults << QStringLiteral("%1 is no PNG image").arg(tool.icon(size));
        } else if (image.width() != size || image.height() != size) {
            faults << QStringLiteral("%1 is %2 x %3 pixels")
                          .arg(tool.icon(size))
                          .arg(image.width())
                          .arg(image.height());
        }
    }
    return verdict(faults);
}

::testing::AssertionResult entryFitsTheInstall(const InstalledTool& tool) {
    QStringList faults;
    const QString exec = tool.desktopEntryValue(QStringLiteral("Exec"));
    // The entry must call the program by its bare name, without folder or arguments; a missing
    // entry gives an empty value and fails here, too.
    if (exec != QLatin1String(ProgramName)) {
        faults << QStringLiteral("Exec is \"%1\", not the installed program's name").arg(exec);
    }
    // The desktop's menu offers practising, the dictionary and the keys as actions of the entry.
    // Named in English, the entry's own language, and in German, as Name and Comment are.
    struct EntryAction {
        QString id;
        QString name;
        QString germanName;
        QString option;
    };
    const EntryAction actions[] = {
        {QStringLiteral("practice"), QStringLiteral("Practise Chords"),
         QStringLiteral("Akkorde üben"), QStringLiteral("--practice")},
        {QStringLiteral("dictionary"), QStringLiteral("Chord Dictionary"),
         QStringLiteral("Akkordlexikon"), QStringLiteral("--dictionary")},
        {QStringLiteral("keys"), QStringLiteral("Keys and Cadences"), QStringLiteral("Tonarten"),
         QStringLiteral("--keys")},
    };
    // A closing semicolon, as in "practice;keys;", only adds an empty item, which does no harm
    // because the list is just searched for ids.
    const QStringList listed = tool.desktopEntryValue(QStringLiteral("Actions")).split(';');
    for (const EntryAction& action : actions) {
        const QString group = QStringLiteral("Desktop Action ") + action.id;
        if (!listed.contains(action.id)) {
            faults << QStringLiteral("the entry lists no %1 action").arg(action.id);
        }
        for (const auto& [key, name] : {std::pair{QStringLiteral("Name"), action.name},
                                        std::pair{QStringLiteral("Name[de]"), action.germanName}}) {
            if (tool.desktopEntryValue(key, group) != name) {
                // The three-argument arg() replaces all markers in one pass, so a percent sign
                // inside a value is not taken for a marker.
                faults
                    << QStringLiteral("the %1 action's %2 is not \"%3\"").arg(action.id, key, name);
            }
        }
        const QString actionExec = tool.desktopEntryValue(QStringLiteral("Exec"), group);
        // Program and option are parted by exactly one space and nothing may follow, since the
        // whole string is compared.
        if (actionExec != QLatin1String(ProgramName) + QLatin1Char(' ') + action.option) {
            faults << QStringLiteral("the %1 action runs \"%2\"").arg(action.id, actionExec);
        }
    }
    if (!QFileInfo(tool.program()).isExecutable()) {
        faults << QStringLiteral("%1 is not an executable file").arg(tool.program());
    }
    const QString icon = tool.desktopEntryValue(QStringLiteral("Icon"));
    // The icon is given by name, without folder or .png, so that the desktop can pick the fitting
    // size from the icon theme.
    if (icon != appId()) {
        faults << QStringLiteral("Icon is \"%1\", not the installed icon's name").arg(icon);
    }
    const QString launched = launchedEntry(tool.metainfo());
    // The launchable id includes the .desktop ending, hence the comparison with the file name and
    // not with the plain id. Missing metainfo gives an empty string and so a fault.
    if (launched != QFileInfo(tool.desktopEntry()).fileName()) {
        faults << QStringLiteral("the metainfo launches \"%1\", not the installed entry")
                      .arg(launched);
    }
    return verdict(faults);
}

::testing::AssertionResult desktopFilesValidate(const InstalledTool& tool) {
    struct Validator {
        QString program;
        QStringList arguments;
        bool silentWhenClean; // it reports hints, too, with exit code 0
    };
    const Validator validators[] = {
        {QStringLiteral("desktop-file-validate"), {tool.desktopEntry()}, true},
        {QStringLiteral("appstreamcli"), {"validate", "--no-net", tool.metainfo()}, false},
    };
    QStringList faults;
    for (const Validator& validator : validators) {
        const CommandResult run =
            runCommand(validator.program, validator.arguments, ValidatorTimeoutMs);
        // A validator that is not installed cannot start and so counts as a fault, not as a
        // skipped check. Output alone is held only against desktop-file-validate; appstreamcli may
        // print on success.
        if (!run.succeeded() || (validator.silentWhenClean && !run.output.trimmed().isEmpty())) {
            faults << run.describe();
        }
    }
    return verdict(faults);
}

} // namespace klanglupe::packaging
