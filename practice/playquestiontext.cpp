/*
 * Words a chord as a question to be played, leaving the dictionary's further kinds to their own
 * text and building the others from the chord's name and inversion.
 */
#include "practice/playquestiontext.h"

#include "chord/chordbuilder.h"
#include "practice/furtherkinds.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace klanglupe {

std::string playQuestionText(const ChordSelection& question, const KeyTable& table) {
    if (asksFurtherKind(question)) {
        return furtherQuestionText(question);
    }
    const std::optional<ChordResult> chord = buildChord(question, table);
    if (!chord) {
        return {};
    }
    constexpr std::array<std::string_view, 4> Inversions = {"Grundakkord", "1. Umkehrung",
                                                            "2. Umkehrung", "3. Umkehrung"};
    // The name is what follows the inversion's label in the name text.
    const std::string& nameText = chord->nameText;
    // Without a '\r', find returns npos, and adding 1 wraps to 0, so the whole text is kept.
    const std::string name = nameText.substr(nameText.find('\r') + 1);
    return name + ", " + std::string(Inversions[static_cast<std::size_t>(question.inversion)]);
}

} // namespace klanglupe
