/*
 * Makes a titled window of its own, even when it is given a parent, and keeps the services and the
 * seed for its lifetime.
 */
#include "ui/practicewindow.h"

#include <utility>

namespace klanglupe {

PracticeWindow::PracticeWindow(PracticeServices services, std::optional<std::uint64_t> seed,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), seed_(seed) {
    setWindowTitle(QStringLiteral("Üben – KLANGLUPE"));
}

PracticeWindow::~PracticeWindow() = default;

bool PracticeWindow::answerWithPlayedChord(const ChordSelection&) {
    return false;
}

} // namespace klanglupe
