// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace klanglupe::test {

// What a click on a button that saves a file met: whether a save dialog came, the file it
// offered, and the text of the message box that followed (empty when none came).
struct SaveAnswer {
    bool dialogSeen = false;
    QString offered;
    std::string message;
};

// Clicks button; the save dialog that opens is answered with path, typed into its name field as
// a user does (or left, when leave is true), and the message box that may follow is read and
// closed.
inline SaveAnswer answerSaveDialog(QAbstractButton& button, const QString& path,
                                   bool leave = false) {
    SaveAnswer seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen.dialogSeen = true;
            seen.offered = dialog->selectedFiles().value(0);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            if (leave) {
                dialog->reject();
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.message = box->text().toStdString();
            box->accept();
        }
    });
    answer.start();
    QTest::mouseClick(&button, Qt::LeftButton);
    return seen;
}

} // namespace klanglupe::test
