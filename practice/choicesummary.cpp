#include "practice/choicesummary.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace klanglupe {
namespace {

// The names of the chosen parts, joined by ", "; "Keine" when none is chosen.
std::string chosen(const std::vector<std::pair<bool, std::string_view>>& parts) {
    std::string text;
    for (const auto& [isChosen, name] : parts) {
        if (isChosen) {
            text += text.empty() ? "" : ", ";
            text += name;
        }
    }
    return text.empty() ? "Keine" : text;
}

std::string_view modeText(PracticeMode mode) {
    switch (mode) {
    case PracticeMode::Hear:
        return "Hören";
    case PracticeMode::Both:
        return "Sehen und Hören";
    case PracticeMode::Play:
        return "Spielen";
    case PracticeMode::See:
        break;
    }
    return "Sehen";
}

} // namespace

std::string choiceSummary(const PracticeChoice& choice) {
    return choiceSummary(choice, std::to_string(choice.roundLength) + " Fragen");
}

std::string choiceSummary(const PracticeChoice& choice, std::string_view questions) {
    const auto& inversions = choice.inversions;
    // Each part starts with a capital, as the choice's own buttons do; the inversions by the
    // names on their buttons.
    std::string text = choice.roots == RootSet::All ? "Alle Töne" : "Nur weiße Tasten";
    text += "; " + chosen({{choice.major, "Dur"}, {choice.minor, "Moll"}});
    // The further kinds and the fourth inversion only where they are asked.
    const bool further = asksFurtherKinds(choice);
    std::vector<std::pair<bool, std::string_view>> kinds = {
        {choice.triads, "Dreiklänge"}, {choice.sevenths, "7"}, {choice.majorSevenths, "maj7"}};
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        kinds.emplace_back(further && choice.furtherKinds[i], furtherKindLabel(i));
    }
    text += "; " + chosen(kinds);
    text += "; " + chosen({{inversions[0], "Grundakkord"},
                           {inversions[1], "1.Umkehrung"},
                           {inversions[2], "2.Umkehrung"},
                           {inversions[3], "3.Umkehrung"},
                           {further && inversions[4], "4.Umkehrung"}});
    text += "; ";
    text += questions;
    text += "; ";
    text += modeText(choice.mode);
    return text;
}

} // namespace klanglupe
