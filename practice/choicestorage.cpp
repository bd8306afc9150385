// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/choicestorage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace klanglupe {
namespace {

constexpr std::array<std::string_view, 11> FieldNames = {
    "roots",      "major",  "minor", "triads",  "sevenths",   "majorSevenths",
    "inversions", "length", "mode",  "further", "inversion4",
};
// The fields every text has; the last two follow only for a choice that uses the dictionary's
// further kinds or their fourth inversion, so that any other choice is stored as it always was.
constexpr std::size_t FirstFieldCount = 9;
// The inversions field holds 0 to 3; the fourth inversion has a field of its own.
constexpr std::size_t StoredInversions = 4;

constexpr std::array<std::string_view, 5> ModeNames = {"see", "hear", "both", "play", "read"};
// Spielen with the chord written on the staff: a way of asking of its own in the text, so that
// every other choice is stored as it always was.
constexpr std::string_view PlayFromNotesName = "play-notes";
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

// Each character of text, '0' or '1', into the flags from the first on; false when one is
// neither. Flags beyond the text stay as they are, characters beyond the flags are checked but
// not kept.
template <std::size_t Count> bool readBits(std::string_view text, std::array<bool, Count>& flags) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::optional<bool> set = readBit(text.substr(i, 1));
        if (!set) {
            return false;
        }
        if (i < Count) {
            flags[i] = *set;
        }
    }
    return true;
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

// The values of the fields in FieldNames order; none unless the text has exactly the first
// FirstFieldCount fields or all of them. Fields not in the text are left empty.
std::optional<std::array<std::string_view, FieldNames.size()>> splitFields(std::string_view text) {
    std::array<std::string_view, FieldNames.size()> values{};
    const std::size_t firstFieldsEnd = [text] {
        std::size_t end = 0;
        for (std::size_t i = 0; i < FirstFieldCount && end != std::string_view::npos; ++i) {
            end = text.find(';', i == 0 ? 0 : end + 1);
        }
        return end;
    }();
    const std::size_t count =
        firstFieldsEnd == std::string_view::npos ? FirstFieldCount : FieldNames.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view field = text.substr(0, end);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || field.substr(0, equals) != FieldNames[i]) {
            return std::nullopt;
        }
        values[i] = field.substr(equals + 1);
        const bool last = i + 1 == count;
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
    for (std::size_t i = 0; i < StoredInversions; ++i) {
        inversions += bit(choice.inversions[i]);
    }
    // A length or mode outside the offered ones is stored as the default, so that the text is
    // always one readChoice accepts.
    const std::size_t length = indexOf(LengthTexts, std::to_string(choice.roundLength)).value_or(1);
    const auto mode = static_cast<std::size_t>(choice.mode);
    const bool fromNotes = choice.mode == PracticeMode::Play && choice.playFromNotes;
    const std::array<std::string_view, FirstFieldCount> values = {
        choice.roots == RootSet::All ? "all" : "white",
        bit(choice.major),
        bit(choice.minor),
        bit(choice.triads),
        bit(choice.sevenths),
        bit(choice.majorSevenths),
        inversions,
        LengthTexts[length],
        fromNotes ? PlayFromNotesName : ModeNames[mode < ModeNames.size() ? mode : 0],
    };
    std::string further;
    for (const bool chosen : choice.furtherKinds) {
        further += bit(chosen);
    }
    const bool usesFurther = further.find('1') != std::string::npos || choice.inversions[4];
    const std::array<std::string_view, FieldNames.size() - FirstFieldCount> furtherValues = {
        further, bit(choice.inversions[4])};
    std::string text;
    for (std::size_t i = 0; i < (usesFurther ? FieldNames.size() : FirstFieldCount); ++i) {
        text += (i == 0 ? "" : ";");
        text += FieldNames[i];
        text += '=';
        text += i < FirstFieldCount ? values[i] : furtherValues[i - FirstFieldCount];
    }
    return text;
}

std::optional<PracticeChoice> readChoice(std::string_view text) {
    const auto values = splitFields(text);
    if (!values) {
        return std::nullopt;
    }
    const auto& [roots, major, minor, triads, sevenths, majorSevenths, inversions, length, mode,
                 further, inversion4] = *values;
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
    if (inversions.size() != StoredInversions || !readBits(inversions, choice.inversions)) {
        return std::nullopt;
    }
    if (!further.empty() || !inversion4.empty()) {
        const std::optional<bool> fourth = readBit(inversion4);
        // Written only when one of them is set. A text written with fewer kinds than there are
        // now leaves the others unchosen; one with more keeps the kinds known here.
        if (!readBits(further, choice.furtherKinds) || !fourth ||
            (further.find('1') == std::string_view::npos && !*fourth)) {
            return std::nullopt;
        }
        choice.inversions[4] = *fourth;
    }
    const std::optional<std::size_t> lengthIndex = indexOf(LengthTexts, length);
    const bool fromNotes = mode == PlayFromNotesName;
    const std::optional<std::size_t> modeIndex =
        fromNotes ? static_cast<std::size_t>(PracticeMode::Play) : indexOf(ModeNames, mode);
    if (!lengthIndex || !modeIndex) {
        return std::nullopt;
    }
    choice.roundLength = RoundLengths[*lengthIndex];
    choice.mode = static_cast<PracticeMode>(*modeIndex);
    choice.playFromNotes = fromNotes;
    return choice;
}

PracticeChoice parseChoice(std::string_view text) {
    return readChoice(text).value_or(PracticeChoice{});
}

} // namespace klanglupe
