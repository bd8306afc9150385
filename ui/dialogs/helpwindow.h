// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QTabWidget;
class QTableWidget;

// The help: the tool's own keys, every word, colour and sign its windows show, the chord
// dictionary's kinds, how to read the staff and the command line, each on a page of its own,
// German and English in columns of their own. Above them, what the program could not load, while
// anything. Escape or "Schließen" closes it.
namespace klanglupe {

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The modules the program could not load, and why (one sentence each); empty hides the line.
    void showModuleStatus(const std::vector<std::string>& failures);

    [[nodiscard]] QTabWidget& pages() const { return *pages_; }
    [[nodiscard]] QLabel& moduleStatusLabel() const { return *moduleStatus_; }
    [[nodiscard]] QTableWidget& keyTable() const { return *keys_; }
    [[nodiscard]] QTableWidget& termTable() const { return *terms_; }
    [[nodiscard]] QTableWidget& kindTable() const { return *kinds_; }
    [[nodiscard]] QTableWidget& staffTable() const { return *staff_; }
    [[nodiscard]] QTableWidget& optionTable() const { return *options_; }
    [[nodiscard]] QTableWidget& keyPracticeTable() const { return *keyPractice_; }

private:
    QLabel* moduleStatus_;
    QTabWidget* pages_;
    QTableWidget* keys_;
    QTableWidget* terms_;
    QTableWidget* kinds_;
    QTableWidget* staff_;
    QTableWidget* options_;
    QTableWidget* keyPractice_;
};

} // namespace klanglupe
