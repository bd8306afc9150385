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

constexpr std::array<std::string_view, 13> FieldNames = {
    "roots",  "major", "minor",   "triads",     "sevenths",  "majorSevenths", "inversions",
    "length", "mode",  "further", "inversion4", "reference", "together",
};
// The fields every text has; the next two follow only for a choice that uses the dictionary's
// further kinds or their fourth inversion, the last two (after those) only for a choice that
// hears with a reference or the chord together, so that any other choice is stored as it
// always was.
constexpr std::size_t FirstFieldCount = 9;
constexpr std::size_t FurtherFieldsEnd = 11;
constexpr std::array<std::string_view, 3> ReferenceNames = {"none", "root", "c"};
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
// FirstFieldCount fields, the first FurtherFieldsEnd or all of them. Fields not in the text are
// left empty.
std::optional<std::array<std::string_view, FieldNames.size()>> splitFields(std::string_view text) {
    std::array<std::string_view, FieldNames.size()> values{};
    const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1;
    if (count != FirstFieldCount && count != FurtherFieldsEnd && count != FieldNames.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view field = text.substr(0, end);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || field.substr(0, equals) != FieldNames[i]) {
            return std::nullopt;
        }
        values[i] = field.substr(equals + 1);
        text.remove_prefix(i + 1 == count ? end : end + 1);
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
    const auto reference = static_cast<std::size_t>(choice.reference);
    const bool usesHearing = choice.reference != HearingReference::None || choice.chordTogether;
    const std::array<std::string_view, FieldNames.size() - FirstFieldCount> furtherValues = {
        further, bit(choice.inversions[4]),
        ReferenceNames[reference < ReferenceNames.size() ? reference : 0],
        bit(choice.chordTogether)};
    const std::size_t fieldCount = usesHearing   ? FieldNames.size()
                                   : usesFurther ? FurtherFieldsEnd
                                                 : FirstFieldCount;
    std::string text;
    for (std::size_t i = 0; i < fieldCount; ++i) {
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
                 further, inversion4, reference, together] = *values;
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
    const bool hearing = !reference.empty() || !together.empty();
    if (!further.empty() || !inversion4.empty()) {
        const std::optional<bool> fourth = readBit(inversion4);
        // Written only when one of them is set, or before the hearing's fields. A text written
        // with fewer kinds than there are now leaves the others unchosen; one with more keeps the
        // kinds known here.
        if (!readBits(further, choice.furtherKinds) || !fourth ||
            (further.find('1') == std::string_view::npos && !*fourth && !hearing)) {
            return std::nullopt;
        }
        choice.inversions[4] = *fourth;
    }
    if (hearing) {
        const std::optional<std::size_t> referenceIndex = indexOf(ReferenceNames, reference);
        const std::optional<bool> chordTogether = readBit(together);
        // Written only when one of them differs from the default.
        if (!referenceIndex || !chordTogether || (*referenceIndex == 0 && !*chordTogether)) {
            return std::nullopt;
        }
        choice.reference = static_cast<HearingReference>(*referenceIndex);
        choice.chordTogether = *chordTogether;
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
