// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/moduleloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <mutex>
#include <utility>

namespace klanglupe {

namespace {

// Finds a module's library file, checks that it belongs to this build and resolves one function
// from it. The caller passes candidate paths, such as those from moduleCandidates, to
// loadModuleFunction, which takes the first that is a file. Success and failure alike end in
// record, which updates one table shared by the whole process; moduleFailures copies the sentences
// out under the same mutex.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The title at the start of a sentence: "Das Tonmodul".
std::string sentenceStart(std::string_view title) {
    std::string start(title);
    // Only ASCII a to z is raised, so an empty title or one that begins with a multi-byte UTF-8
    // letter stays as it is.
    if (!start.empty() && start.front() >= 'a' && start.front() <= 'z') {
        start.front() = static_cast<char>(start.front() - 'a' + 'A');
    }
    return start;
}

// Each module's last failure, by its title, in the order they first failed.
struct FailureRecord {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> failures;
};

FailureRecord& failureRecord() {
    static FailureRecord record;
    return record;
}

// Keeps the module's failure (failure empty: it loaded) in place of an earlier one.
void record(std::string_view title, const std::string& failure) {
    FailureRecord& record = failureRecord();
    const std::scoped_lock lock(record.mutex);
    const auto kept = std::find_if(record.failures.begin(), record.failures.end(),
                                   [title](const auto& entry) { return entry.first == title; });
    if (failure.empty()) {
        if (kept != record.failures.end()) {
            record.failures.erase(kept);
        }
    } else if (kept != record.failures.end()) {
        // Overwriting in place keeps the module's position in the order; one that loaded in
        // between was erased and goes to the end when it fails again.
        kept->second = failure;
    } else {
        record.failures.emplace_back(title, failure);
    }
}

} // namespace

std::vector<std::string> moduleCandidates(const ModuleIdentity& identity) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const auto path = [&programDir](std::string_view relative) {
        return QDir::cleanPath(programDir.filePath(fromView(relative))).toStdString();
    };
    return {path(identity.fileName), path(identity.fromProgram)};
}

ModuleSymbol loadModuleFunction(const ModuleIdentity& identity,
                                const std::vector<std::string>& candidates, const char* symbol) {
    // The choice is final: when this file is refused below, later candidates are not tried. A
    // folder of that name is passed over.
    const auto found = std::find_if(candidates.begin(), candidates.end(), [](const auto& path) {
        return QFileInfo(QString::fromStdString(path)).isFile();
    });
    const std::string title = sentenceStart(identity.title);
    const auto failed = [&identity](std::string module, std::string failure) {
        // Keyed by the title as given, not the capitalised one, so that the success recorded at
        // the end finds the same entry.
        record(identity.title, failure);
        return ModuleSymbol{nullptr, std::move(module), std::move(failure)};
    };
    if (found == candidates.end()) {
        return failed({}, title + " ist nicht installiert.");
    }
    const std::string& path = *found;
    // Not unloaded when the QLibrary goes: a module stays loaded until the process ends.
    QLibrary module(QString::fromStdString(path));
    if (!module.load()) {
        return failed(path, title + " (" + path +
                                ") lässt sich nicht laden: " + module.errorString().toStdString());
    }
    const auto buildId =
        reinterpret_cast<ModuleBuildIdFunction>(module.resolve(ModuleBuildIdSymbol));
    if (buildId == nullptr) {
        return failed(path, title + " (" + path + ") ist kein Modul dieses Programms.");
    }
    // Copied into a string so that the comparison is by text, not by pointer.
    const std::string moduleBuild = buildId();
    if (moduleBuild != identity.buildId) {
        return failed(path, title + " (" + path + ") gehört zu einem anderen Build (" +
                                moduleBuild + ", das Programm ist " +
                                std::string(identity.buildId) + ") und wird nicht geladen.");
    }
    const ModuleFunction function = module.resolve(symbol);
    if (function == nullptr) {
        return failed(path, title + " (" + path + ") bietet " + symbol + " nicht an.");
    }
    // The empty failure erases an earlier one, so a module that loads at a second attempt is no
    // longer listed.
    record(identity.title, {});
    return {function, path, {}};
}

std::vector<std::string> moduleFailures() {
    FailureRecord& record = failureRecord();
    const std::scoped_lock lock(record.mutex);
    std::vector<std::string> failures;
    for (const auto& [title, failure] : record.failures) {
        failures.push_back(failure);
    }
    return failures;
}

} // namespace klanglupe
