#pragma once

#include "chord/chordresult.h"
#include "chord/keytable.h"
#include "keyboard/drawingsurface.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace klanglupe {

namespace platform {
class WindowSurface;
}

// Passes circles on to another surface, moved by a fixed offset: the marking code places its
// circles in the main window's client coordinates, and a picture elsewhere needs only the shift.
class ShiftedSurface : public DrawingSurface {
public:
    ShiftedSurface(DrawingSurface& target, QPoint offset) : target_(target), offset_(offset) {}

    bool beginDrawing() override { return target_.beginDrawing(); }
    void drawFilledCircle(int centreX, int centreY, int radius, Rgb colour) override;
    void endDrawing() override { target_.endDrawing(); }

private:
    DrawingSurface& target_;
    QPoint offset_;
};

// Where the keyboard picture stands in the main window; its marks are placed relative to that.
inline constexpr QPoint MainWindowPictureOrigin{0, 330};

// The keyboard picture of the practice window with a question's marks over it: the same picture,
// and the same circles drawn by the same marking code as in the main window.
class PracticeKeyboard : public QWidget {
public:
    PracticeKeyboard(const QImage& picture, QWidget* parent = nullptr);

    // Clears the marks, then marks the chord's keys: root red, third and fifth blue, seventh green.
    void showMarks(const ChordResult& chord, const KeyTable& table);
    void clearMarks();
    [[nodiscard]] bool marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    platform::WindowSurface* surface_;
    bool marked_ = false;
};

} // namespace klanglupe
