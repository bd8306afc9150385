#include "chord/chordbuilder.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace klanglupe {
namespace {

constexpr int Octave = 12;
constexpr int MajorThird = 4;
constexpr int MinorThird = 3;
constexpr int Fifth = 7;
constexpr int MinorSeventh = 10;
constexpr int MajorSeventh = 11;
// "E": the highest root whose third inversion still fits with root, third and fifth raised.
constexpr RootIndex HighestRaisedThirdInversionRoot = 5;

// Tones in root-position order; an inversion rotates this order.
enum Tone : std::size_t { RootTone, ThirdTone, FifthTone, SeventhTone, ToneCount };

constexpr std::array<std::string_view, 4> InversionLabels{"Grundakkord\r", "1.Umkehrung\r",
                                                          "2.Umkehrung\r", "3.Umkehrung\r"};

// Collects a text piece by piece in place, so that the result's string is made once, at its
// final size: a text of up to 15 characters then needs no allocation at all.
class TextBuffer {
public:
    // Longest texts: "\r" and four three-letter names with three commas (16); a label, "Dis"
    // and "mMaj7" (20). Anything beyond the capacity is cut off rather than written past it.
    static constexpr std::size_t Capacity = 24;

    void append(std::string_view piece) {
        // A local length: a member would be reloaded after every character stored. The pieces
        // are one to twelve characters long, too short to gain from a copy call.
        std::size_t length = length_;
        for (const char c : piece) {
            if (length == Capacity) {
                break;
            }
            chars_[length++] = c;
        }
        length_ = length;
    }
    void append(char c) {
        if (length_ < Capacity) {
            chars_[length_++] = c;
        }
    }
    [[nodiscard]] std::string text() const { return {chars_.data(), length_}; }

private:
    std::array<char, Capacity> chars_{};
    std::size_t length_ = 0;
};

bool isBuildable(const ChordSelection& selection) {
    return selection.root >= 1 && selection.root <= 12 && selection.inversion >= 0 &&
           selection.inversion <= (selection.seventh ? 3 : 2);
}

std::string_view suffixOf(const ChordSelection& selection) {
    if (!selection.seventh) {
        return selection.minor ? "m" : "";
    }
    if (selection.majorSeventh) {
        return selection.minor ? "mMaj7" : "Maj7";
    }
    return selection.minor ? "m7" : "7";
}

// Octave shift of each tone: the tones below the bass go up an octave, unless that would leave
// the keyboard, in which case the chord is moved down instead.
std::array<int, ToneCount> octaveShifts(RootIndex root, int inversion, int thirdStep) {
    std::array<int, ToneCount> shifts{};
    for (std::size_t tone = 0; tone < static_cast<std::size_t>(inversion); ++tone) {
        shifts[tone] = Octave;
    }
    if (inversion == 3 && root > HighestRaisedThirdInversionRoot) {
        shifts = {0, 0, 0, -Octave};
    }
    if (root + thirdStep + shifts[ThirdTone] > KeyTableLastColumn) {
        shifts = {0, 0, -Octave, -Octave};
    }
    return shifts;
}

} // namespace

std::optional<ChordResult> buildChord(const ChordSelection& selection, const KeyTable& table) {
    if (!isBuildable(selection)) {
        return std::nullopt;
    }
    const RootIndex root = selection.root;
    const int thirdStep = selection.minor ? MinorThird : MajorThird;
    const int seventhStep =
        selection.seventh && selection.majorSeventh ? MajorSeventh : MinorSeventh;
    const std::array<int, ToneCount> steps{0, thirdStep, Fifth, seventhStep};
    const std::array<int, ToneCount> shifts = octaveShifts(root, selection.inversion, thirdStep);

    std::optional<ChordResult> built{std::in_place};
    ChordResult& result = *built;
    result.rootKey = root + shifts[RootTone];
    result.thirdKey = root + thirdStep + shifts[ThirdTone];
    result.fifthKey = root + Fifth + shifts[FifthTone];
    result.hasSeventh = selection.seventh;
    if (selection.seventh) {
        result.seventhKey = root + seventhStep + shifts[SeventhTone];
    }

    // Names come from the lower octave's columns shifted by the step alone (row 1 repeats the
    // names), so the highest column read is 12 + 11 = 23.
    const std::size_t toneCount = selection.seventh ? 4 : 3;
    const auto inversion = static_cast<std::size_t>(selection.inversion);
    TextBuffer notes;
    notes.append('\r');
    for (std::size_t i = 0; i < toneCount; ++i) {
        if (i > 0) {
            notes.append(',');
        }
        std::size_t tone = i + inversion; // rotated without a division, which costs more here
        if (tone >= toneCount) {
            tone -= toneCount;
        }
        notes.append(table.text(NoteNameRow, root + steps[tone]));
    }
    result.notesText = notes.text();

    TextBuffer name;
    name.append(InversionLabels[inversion]);
    name.append(table.text(KeyNameRow, root));
    name.append(suffixOf(selection));
    result.nameText = name.text();
    return built;
}

} // namespace klanglupe
