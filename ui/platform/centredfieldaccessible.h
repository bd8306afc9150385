// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace klanglupe::platform {

class CentredField;

// A centred field as assistive technology reads it: a label whose name is its text, and that
// text through the text interface, line by line, so that a screen reader can read and review it
// with its line breaks as the ends of lines. The field is read-only and keeps no selection.
class CentredFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CentredFieldAccessible(CentredField* field);

    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}

    using QAccessibleWidget::text;

private:
    [[nodiscard]] const CentredField& field() const;
};

} // namespace klanglupe::platform
