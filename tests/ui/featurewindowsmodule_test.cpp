// The further windows' module as the program loads it: found among the candidates, refused when a
// file is no module, and its windows made and told through the interface alone (this test links
// none of their code).

#include "ui/app/featurewindowsloader.h"

#include "chord/keytable.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace klanglupe {
namespace {

// A parameterized test hands the loader lists of candidate paths and checks which of windows and
// failure comes back filled. The other two tests get the real module through moduleWindows() and
// work with the FeatureWindows it hands out. Each make call returns an owning QWidget pointer
// together with a pointer to the window's own class: the tests use the first for plain QWidget
// calls and pass the second back into the interface. The module's path comes from the build as a
// macro.
constexpr const char* ModulePath = KLANGLUPE_WINDOWS_MODULE_PATH;

struct CandidateCase {
    const char* name;
    std::vector<std::string> candidates; // "<scratch>/" stands for the test's own folder
    bool loads;
    const char* failureHas; // part of the failure when it does not load
};

// NoModule lists the real module second on purpose: a file that exists but cannot be loaded must
// end the search, so a loader that fell through to ModulePath would fail this row. A path that
// does not exist is merely skipped, and an empty list gives the same message as one where nothing
// exists.
const std::vector<CandidateCase> CandidateCases{
    {"NoneInstalled",
     {"<scratch>/missing.so", "<scratch>/also-missing.so"},
     false,
     "nicht installiert"},
    {"NoModule", {"<scratch>/notamodule.so", ModulePath}, false, "lässt sich nicht laden"},
    {"MissingThenInstalled", {"<scratch>/missing.so", ModulePath}, true, ""},
    {"Empty", {}, false, "nicht installiert"},
};

class FeatureWindowsCandidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(FeatureWindowsCandidates, TheFirstExistingCandidateDecides) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Written for each row, though only NoModule names it. It is closed before the loader runs so
    // that the text is on disk by then.
    QFile notAModule(scratch.filePath(QStringLiteral("notamodule.so")));
    ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("not a shared library\n");
    notAModule.close();
    std::vector<std::string> candidates;
    for (std::string candidate : GetParam().candidates) {
        // The mark is 10 characters long, so substr(10) turns "<scratch>/missing.so" into
        // "missing.so" before the folder is put in front; ModulePath has no mark and passes
        // unchanged.
        if (candidate.starts_with("<scratch>/")) {
            candidate =
                scratch.filePath(QString::fromStdString(candidate.substr(10))).toStdString();
        }
        candidates.push_back(std::move(candidate));
    }
    const LoadedFeatureWindows loaded = loadFeatureWindowsFrom(candidates);
    if (GetParam().loads) {
        EXPECT_NE(loaded.windows, nullptr);
        EXPECT_EQ(loaded.failure, "");
    } else {
        EXPECT_EQ(loaded.windows, nullptr);
        EXPECT_NE(loaded.failure.find(GetParam().failureHas), std::string::npos) << loaded.failure;
    }
}

// The row's name becomes the last part of the test's name, where gtest takes only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Loader, FeatureWindowsCandidates, ::testing::ValuesIn(CandidateCases),
                         [](const auto& named) { return std::string(named.param.name); });

// A fatal ASSERT_ cannot be used here because the function returns a value. The reference is used
// after the local result has gone, so the set must not belong to that result.
FeatureWindows& moduleWindows() {
    const LoadedFeatureWindows loaded = loadFeatureWindowsFrom({ModulePath});
    EXPECT_NE(loaded.windows, nullptr) << loaded.failure;
    return *loaded.windows;
}

TEST(FeatureWindowsModule, MakesEachWindowAsAWindowOfItsOwn) {
    FeatureWindows& windows = moduleWindows();
    EXPECT_EQ(&windows, &moduleWindows()) << "loaded once, one set";
    // Each as a widget and as its class, the same object.
    const auto asMade = [](auto made) {
        // Compared as void* because the two pointers differ in type. Two null pointers would also
        // be equal, which is why the loop below asserts that the widget is there.
        EXPECT_EQ(static_cast<void*>(made.widget.get()), static_cast<void*>(made.window));
        // A member is not moved implicitly on return, and a unique_ptr cannot be copied.
        return std::move(made.widget);
    };
    std::vector<std::pair<std::unique_ptr<QWidget>, QString>> made;
    made.emplace_back(asMade(windows.makeHelp()), QStringLiteral("Hilfe – KLANGLUPE"));
    made.emplace_back(asMade(windows.makeSettings({})),
                      QStringLiteral("Einstellungen – KLANGLUPE"));
    const KeyTable keyTable = loadKeyTable();
    PracticeServices practice;
    practice.keyTable = &keyTable;
    made.emplace_back(asMade(windows.makePractice(practice, 7)),
                      QStringLiteral("Üben – KLANGLUPE"));
    made.emplace_back(asMade(windows.makeDictionary({})),
                      QStringLiteral("Akkordlexikon – KLANGLUPE"));
    for (const auto& [window, title] : made) {
        ASSERT_NE(window, nullptr) << title.toStdString();
        EXPECT_TRUE(window->isWindow()) << title.toStdString();
        EXPECT_FALSE(window->isVisible()) << title.toStdString() << ": shown only by the caller";
        EXPECT_EQ(window->windowTitle(), title);
    }
}

TEST(FeatureWindowsModule, TheSettingsWindowTellsItsChangesAndShowsItsStatus) {
    FeatureWindows& windows = moduleWindows();
    // Declared before the window whose callback refers to it, so it is destroyed after the window.
    std::vector<std::pair<SettingId, int>> changes;
    const MadeWindow<SettingsDialog> made = windows.makeSettings(
        [&changes](SettingId id, int value) { changes.emplace_back(id, value); });
    ASSERT_NE(made.window, nullptr);
    SettingsDialog& dialog = *made.window;
    const QWidget* window = made.widget.get();

    SettingsStatus status;
    status.values = defaultSettingValues();
    status.storageProblem = QStringLiteral("nicht gespeichert");
    status.midiUnavailableReason = "kein Eingang";
    windows.showSettingsStatus(dialog, status);
    EXPECT_TRUE(changes.empty()) << "showing values is no change of the user's";
    QStringList texts;
    // The labels are found through plain QWidget calls, because the dialog's own methods are code
    // this test does not link.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("nicht gespeichert")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("kein Eingang")))
        << texts.join('|').toStdString();

    const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    // Taken by position alone; the SettingId checked below confirms that the first box is the one
    // for sound. It must start unchecked so that one click means exactly one change, to 1.
    QCheckBox& soundBox = *boxes.first();
    ASSERT_FALSE(soundBox.isChecked());
    soundBox.click();
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes.front().first, SettingId::SoundOn);
    EXPECT_EQ(changes.front().second, 1);
}

} // namespace
} // namespace klanglupe
