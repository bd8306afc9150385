// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/choicesummary.h"

#include <algorithm>
#include <array>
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

std::string_view modeText(const PracticeChoice& choice) {
    switch (choice.mode) {
    case PracticeMode::Hear:
        return "Hören";
    case PracticeMode::Both:
        return "Sehen und Hören";
    case PracticeMode::Play:
        return choice.playFromNotes ? "Spielen nach Noten" : "Spielen";
    case PracticeMode::Read:
        return "Noten lesen";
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
    // A part is named when a chord it covers was asked: the third inversion chosen beside triads
    // alone, Dur and Moll beside further kinds alone (which bring their own quality), triads
    // beside the third inversion alone are not. A choice that asks nothing names what was chosen.
    const std::vector<ChordSelection> asked = chosenChords(choice);
    const auto askedAny = [&asked](auto&& test) {
        return asked.empty() || std::any_of(asked.begin(), asked.end(), test);
    };
    const auto mainKind = [](const ChordSelection& chord) { return !asksFurtherKind(chord); };
    const auto askedMain = [&](auto&& test) {
        return askedAny(
            [&](const ChordSelection& chord) { return mainKind(chord) && test(chord); });
    };
    const auto& inversions = choice.inversions;
    // Each part starts with a capital, as the choice's own buttons do; the inversions by the
    // names on their buttons.
    std::string text = choice.roots == RootSet::All ? "Alle Töne" : "Nur weiße Tasten";
    if (askedMain([](const ChordSelection&) { return true; })) {
        text +=
            "; " +
            chosen({{choice.major && askedMain([](const ChordSelection& c) { return !c.minor; }),
                     "Dur"},
                    {choice.minor && askedMain([](const ChordSelection& c) { return c.minor; }),
                     "Moll"}});
    }
    // The further kinds and the fourth inversion only where they are asked.
    const bool further = asksFurtherKinds(choice);
    std::vector<std::pair<bool, std::string_view>> kinds = {
        {choice.triads && askedMain([](const ChordSelection& c) { return !c.seventh; }),
         "Dreiklänge"},
        {choice.sevenths &&
             askedMain([](const ChordSelection& c) { return c.seventh && !c.majorSeventh; }),
         "7"},
        {choice.majorSevenths &&
             askedMain([](const ChordSelection& c) { return c.seventh && c.majorSeventh; }),
         "maj7"}};
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        const bool kindAsked = askedAny(
            [i](const ChordSelection& chord) { return chord.dictionaryKind == FurtherKinds[i]; });
        kinds.emplace_back(further && choice.furtherKinds[i] && kindAsked, furtherKindLabel(i));
    }
    text += "; " + chosen(kinds);
    constexpr std::array<std::string_view, MaxInversionCount> InversionNames = {
        "Grundakkord", "1.Umkehrung", "2.Umkehrung", "3.Umkehrung", "4.Umkehrung"};
    std::vector<std::pair<bool, std::string_view>> named;
    for (std::size_t i = 0; i < InversionNames.size(); ++i) {
        const bool inversionAsked = askedAny(
            [i](const ChordSelection& chord) { return chord.inversion == static_cast<int>(i); });
        named.emplace_back(inversions[i] && inversionAsked && (i < 4 || further),
                           InversionNames[i]);
    }
    text += "; " + chosen(named);
    text += "; ";
    text += questions;
    text += "; ";
    text += modeText(choice);
    return text;
}

} // namespace klanglupe
