#pragma once

#include <QDialog>

class QTableWidget;

// A short help: the tool's own keys and the German terms of the chords, in the desktop's style.
// Escape or "Schließen" closes it.
namespace klanglupe {

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget& keyTable() const { return *keys_; }
    [[nodiscard]] QTableWidget& termTable() const { return *terms_; }

private:
    QTableWidget* keys_;
    QTableWidget* terms_;
};

} // namespace klanglupe
