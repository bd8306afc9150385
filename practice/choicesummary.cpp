#include "practice/choicesummary.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace klanglupe {
namespace {

// The names of the chosen parts, joined by ", "; "keine" when none is chosen.
std::string chosen(const std::vector<std::pair<bool, std::string_view>>& parts) {
    std::string text;
    for (const auto& [isChosen, name] : parts) {
        if (isChosen) {
            text += text.empty() ? "" : ", ";
            text += name;
        }
    }
    return text.empty() ? "keine" : text;
}

std::string_view modeText(PracticeMode mode) {
    switch (mode) {
    case PracticeMode::Hear:
        return "hören";
    case PracticeMode::Both:
        return "sehen und hören";
    case PracticeMode::Play:
        return "spielen";
    case PracticeMode::See:
        break;
    }
    return "sehen";
}

} // namespace

std::string choiceSummary(const PracticeChoice& choice) {
    const auto& inversions = choice.inversions;
    std::string text = choice.roots == RootSet::All ? "alle Töne" : "weiße Tasten";
    text += "; " + chosen({{choice.major, "Dur"}, {choice.minor, "Moll"}});
    text += "; " + chosen({{choice.triads, "Dreiklänge"},
                           {choice.sevenths, "7"},
                           {choice.majorSevenths, "maj7"}});
    text += "; Umkehrungen " + chosen({{inversions[0], "0"},
                                       {inversions[1], "1"},
                                       {inversions[2], "2"},
                                       {inversions[3], "3"}});
    text += "; " + std::to_string(choice.roundLength) + " Fragen; ";
    text += modeText(choice.mode);
    return text;
}

} // namespace klanglupe
