#pragma once

#include <QDialog>

class QTabWidget;
class QTableWidget;

// The help: the tool's own keys, every word, colour and sign its windows show, the chord
// dictionary's kinds, how to read the staff and the command line, each on a page of its own, German
// and English in columns of their own. Escape or "Schließen" closes it.
namespace klanglupe {

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    [[nodiscard]] QTabWidget& pages() const { return *pages_; }
    [[nodiscard]] QTableWidget& keyTable() const { return *keys_; }
    [[nodiscard]] QTableWidget& termTable() const { return *terms_; }
    [[nodiscard]] QTableWidget& kindTable() const { return *kinds_; }
    [[nodiscard]] QTableWidget& staffTable() const { return *staff_; }
    [[nodiscard]] QTableWidget& optionTable() const { return *options_; }

private:
    QTabWidget* pages_;
    QTableWidget* keys_;
    QTableWidget* terms_;
    QTableWidget* kinds_;
    QTableWidget* staff_;
    QTableWidget* options_;
};

} // namespace klanglupe
