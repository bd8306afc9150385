// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QString>

namespace klanglupe::platform {

// A text field with a 2-pixel sunken edge that shows its text top-aligned and centred line by
// line. When the lines are a little taller than the field, as two lines of a large font in a low
// field are, the block moves up into the empty room above the first line's letters, so that the
// last line keeps its descenders; it never moves further than that room.
class CentredField : public QFrame {
    Q_OBJECT

public:
    explicit CentredField(QWidget* parent);

    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return text_; }

    // Where the first line's box starts above the contents' top, in pixels (0 or more).
    [[nodiscard]] int lift() const;

    // The box of the character at offset in the text as it is painted, a line break's a box of
    // no width at the end of its line; null when there is no such character.
    [[nodiscard]] QRect characterRect(int offset) const;
    // The offset of the character painted at point, or -1.
    [[nodiscard]] int offsetAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace klanglupe::platform
