#include "practice/choicestorage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace klanglupe {
namespace {

constexpr std::array<std::string_view, 9> FieldNames = {
    "roots",         "major",      "minor",  "triads", "sevenths",
    "majorSevenths", "inversions", "length", "mode",
};

constexpr std::array<std::string_view, 4> ModeNames = {"see", "hear", "both", "play"};
constexpr std::array<std::string_view, 3> LengthTexts = {"5", "10", "20"};
static_assert(RoundLengths.size() == LengthTexts.size());

std::string_view bit(bool set) {
    return set ? "1" : "0";
}

std::optional<bool> readBit(std::string_view text) {
    if (text == "0" || text == "1") {
        return text == "1";
    }
    return std::nullopt;
}

// The position of text in names; none when it is not there.
template <std::size_t Count>
std::optional<std::size_t> indexOf(const std::array<std::string_view, Count>& names,
                                   std::string_view text) {
    for (std::size_t i = 0; i < Count; ++i) {
        if (names[i] == text) {
            return i;
        }
    }
    return std::nullopt;
}

// The values of the fields in FieldNames order; none unless the text has exactly those fields.
std::optional<std::array<std::string_view, FieldNames.size()>> splitFields(std::string_view text) {
    std::array<std::string_view, FieldNames.size()> values{};
    for (std::size_t i = 0; i < FieldNames.size(); ++i) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view field = text.substr(0, end);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || field.substr(0, equals) != FieldNames[i]) {
            return std::nullopt;
        }
        values[i] = field.substr(equals + 1);
        const bool last = i + 1 == FieldNames.size();
        if (last != (end == text.size())) {
            return std::nullopt;
        }
        text.remove_prefix(last ? end : end + 1);
    }
    return values;
}

} // namespace

std::string serializeChoice(const PracticeChoice& choice) {
    std::string inversions;
    for (const bool chosen : choice.inversions) {
        inversions += bit(chosen);
    }
    // A length or mode outside the offered ones is stored as the default, so that the text is
    // always one readChoice accepts.
    const std::size_t length = indexOf(LengthTexts, std::to_string(choice.roundLength)).value_or(1);
    const auto mode = static_cast<std::size_t>(choice.mode);
    const std::array<std::string_view, FieldNames.size()> values = {
        choice.roots == RootSet::All ? "all" : "white",
        bit(choice.major),
        bit(choice.minor),
        bit(choice.triads),
        bit(choice.sevenths),
        bit(choice.majorSevenths),
        inversions,
        LengthTexts[length],
        ModeNames[mode < ModeNames.size() ? mode : 0],
    };
    std::string text;
    for (std::size_t i = 0; i < FieldNames.size(); ++i) {
        text += (i == 0 ? "" : ";");
        text += FieldNames[i];
        text += '=';
        text += values[i];
    }
    return text;
}

std::optional<PracticeChoice> readChoice(std::string_view text) {
    const auto values = splitFields(text);
    if (!values) {
        return std::nullopt;
    }
    const auto& [roots, major, minor, triads, sevenths, majorSevenths, inversions, length, mode] =
        *values;
    PracticeChoice choice;
    if (roots != "all" && roots != "white") {
        return std::nullopt;
    }
    choice.roots = roots == "all" ? RootSet::All : RootSet::WhiteKeys;
    const std::array<std::pair<std::string_view, bool*>, 5> flags = {{
        {major, &choice.major},
        {minor, &choice.minor},
        {triads, &choice.triads},
        {sevenths, &choice.sevenths},
        {majorSevenths, &choice.majorSevenths},
    }};
    for (const auto& [value, flag] : flags) {
        const std::optional<bool> set = readBit(value);
        if (!set) {
            return std::nullopt;
        }
        *flag = *set;
    }
    if (inversions.size() != choice.inversions.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < choice.inversions.size(); ++i) {
        const std::optional<bool> set = readBit(inversions.substr(i, 1));
        if (!set) {
            return std::nullopt;
        }
        choice.inversions[i] = *set;
    }
    const std::optional<std::size_t> lengthIndex = indexOf(LengthTexts, length);
    const std::optional<std::size_t> modeIndex = indexOf(ModeNames, mode);
    if (!lengthIndex || !modeIndex) {
        return std::nullopt;
    }
    choice.roundLength = RoundLengths[*lengthIndex];
    choice.mode = static_cast<PracticeMode>(*modeIndex);
    return choice;
}

PracticeChoice parseChoice(std::string_view text) {
    return readChoice(text).value_or(PracticeChoice{});
}

} // namespace klanglupe
