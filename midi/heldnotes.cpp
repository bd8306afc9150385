#include "midi/heldnotes.h"

#include <cstddef>

namespace klanglupe::midi {

std::optional<std::vector<int>> HeldNotes::take(const NoteEvent& event) {
    if (event.note < 0 || static_cast<std::size_t>(event.note) >= held_.size()) {
        return std::nullopt;
    }
    held_.set(static_cast<std::size_t>(event.note), event.on);
    if (!event.on) {
        return std::nullopt;
    }
    return notes();
}

std::vector<int> HeldNotes::notes() const {
    std::vector<int> held;
    for (std::size_t note = 0; note < held_.size(); ++note) {
        if (held_.test(note)) {
            held.push_back(static_cast<int>(note));
        }
    }
    return held;
}

} // namespace klanglupe::midi
