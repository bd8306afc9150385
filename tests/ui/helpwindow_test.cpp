#include "ui/dialogs/helpwindow.h"

#include "tests/ui/featuretestsupport.h"
#include "ui/options/toolkeys.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

std::vector<std::string> rowsOf(const QTableWidget& table) {
    std::vector<std::string> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QTableWidgetItem* first = table.item(row, 0);
        const QTableWidgetItem* second = table.item(row, 1);
        rows.push_back((first != nullptr ? first->text().toStdString() : "<empty>") + " | " +
                       (second != nullptr ? second->text().toStdString() : "<empty>"));
    }
    return rows;
}

TEST(HelpWindow, ListsTheToolsKeysInTheirGermanWords) {
    const HelpWindow help;
    EXPECT_EQ(help.windowTitle().toStdString(), "Hilfe – KLANGLUPE");
    EXPECT_EQ(rowsOf(help.keyTable()),
              (std::vector<std::string>{"F1 | Hilfe: dieses Fenster",
                                        "F5 | Akkord noch einmal hören", "F6 | Ton an/aus",
                                        "F7 | Üben (eigenes Fenster)", "F8 | Einstellungen"}));
}

TEST(HelpWindow, ExplainsEachGermanTermOfTheMainWindow) {
    const HelpWindow help;
    const std::vector<std::string> rows = rowsOf(help.termTable());
    for (const char* term :
         {"c d e f g a h | C D E F G A B", "h | das englische B", "b | das englische B flat",
          "Dur | major", "Moll | minor", "Sept | seventh chord", "7 | kleine Septime",
          "maj7 | große Septime", "Grundakkord | root position", "1.Umkehrung | first inversion",
          "2.Umkehrung | second inversion", "3.Umkehrung | third inversion", "Grundton | root",
          "Septieme | seventh"}) {
        const std::string wanted = term;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return row.starts_with(wanted);
        })) << wanted;
    }
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
        return row.starts_with("…is (cis") && row.find("sharp") != std::string::npos;
    }));
}

TEST(HelpWindow, EveryControlHasAnAccessibleName) {
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    EXPECT_EQ(test::accessibleControls(help),
              (std::vector<std::string>{"table Tasten", "table Begriffe", "button Schließen"}));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&help);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Hilfe – KLANGLUPE");
}

TEST(HelpWindow, TheKeyboardReachesEveryPartAndTheCellsAreNotEdited) {
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    EXPECT_EQ(test::focusName(), "Tasten");
    const std::vector<std::string> before = rowsOf(help.keyTable());
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_F2, Qt::Key_X}) {
        test::typeKey(key);
    }
    EXPECT_EQ(rowsOf(help.keyTable()), before);
    EXPECT_EQ(test::focusName(), "Tasten");
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "Begriffe");
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "Schließen");
    test::typeKey(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(test::focusName(), "Begriffe");
    test::typeKey(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(test::focusName(), "Tasten");
}

struct CloseRow {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    friend void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }
};

class HelpWindowCloseTest : public ::testing::TestWithParam<CloseRow> {};

TEST_P(HelpWindowCloseTest, ClosesByKey) {
    HelpWindow help;
    ASSERT_TRUE(test::showActive(help));
    test::typeKey(GetParam().key, GetParam().modifiers);
    // A button's mnemonic clicks it once its pressed look has been shown.
    EXPECT_TRUE(QTest::qWaitFor([&help] { return !help.isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(HelpWindow, HelpWindowCloseTest,
                         ::testing::Values(CloseRow{"Escape", Qt::Key_Escape, Qt::NoModifier},
                                           CloseRow{"CloseMnemonic", Qt::Key_S, Qt::AltModifier}),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe
