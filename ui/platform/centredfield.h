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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace klanglupe::platform
