// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/spellednote.h"

#include <cstddef>

namespace klanglupe {

namespace {

// Turns a spelled note into its German or English name and back, using one table of letters per
// language. noteName brings the letter into range, builds the name and applies the case;
// parseNoteName passes the text to its language's parser, which accepts the whole text or returns
// nothing. Both tables are indexed by SpelledNote's letter and must keep its order: index 6 is h
// in one and B in the other.
constexpr char GermanLetters[LetterCount] = {'c', 'd', 'e', 'f', 'g', 'a', 'h'};
constexpr char EnglishLetters[LetterCount] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
constexpr int LetterE = 2;
constexpr int LetterA = 5;
constexpr int LetterH = 6;

// Changes only A to Z, whatever the locale, so the bytes of a ♯ or ♭ stay as they are.
constexpr char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<int> letterOf(char c, const char (&letters)[LetterCount]) {
    for (int letter = 0; letter < LetterCount; ++letter) {
        if (lowered(c) == lowered(letters[letter])) {
            return letter;
        }
    }
    return std::nullopt;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on joined temporaries.
void appendRepeated(std::string& text, std::string_view piece, int times) {
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
}

std::string germanName(SpelledNote note) {
    std::string name(1, GermanLetters[note.letter]);
    if (note.accidental >= 0) {
        appendRepeated(name, "is", note.accidental);
        return name;
    }
    const int flats = -note.accidental;
    // Only the single flat is special: {6, -1} is b, while {6, -2} goes on to the last branch and
    // gives heses.
    if (note.letter == LetterH && flats == 1) {
        return "b";
    }
    // e and a take their first flat as a bare "s": es, as, then eses, ases.
    if (note.letter == LetterE || note.letter == LetterA) {
        name += 's';
        appendRepeated(name, "es", flats - 1);
        return name;
    }
    appendRepeated(name, "es", flats);
    return name;
}

// How many times the text is `piece` repeated; -1 when it is anything else.
int countOf(std::string_view text, std::string_view piece) {
    // An empty text counts as 0, not -1. The piece must be in lower case, since only the text is
    // lowered, and not empty, or the loop would never shorten the text.
    int count = 0;
    while (!text.empty()) {
        if (text.size() < piece.size()) {
            return -1;
        }
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (lowered(text[i]) != piece[i]) {
                return -1;
            }
        }
        text.remove_prefix(piece.size());
        ++count;
    }
    return count;
}

std::optional<SpelledNote> parseGerman(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Caught before the letter search because the German table has no b. It takes no ending, so
    // "bes" is refused.
    if (lowered(text[0]) == 'b') {
        return text.size() == 1 ? std::optional(SpelledNote{LetterH, -1}) : std::nullopt;
    }
    const std::optional<int> letter = letterOf(text[0], GermanLetters);
    if (!letter) {
        return std::nullopt;
    }
    const std::string_view ending = text.substr(1);
    // A bare letter has an empty ending, which counts as 0 sharps, so naturals return here too.
    // Past this point the ending is not empty and ending[0] exists.
    if (const int sharps = countOf(ending, "is"); sharps >= 0) {
        return SpelledNote{*letter, sharps};
    }
    if (*letter == LetterE || *letter == LetterA) {
        // For "eses" the ending is "ses": the s is the first flat, the remaining "es" makes more
        // 1, and the accidental is -2.
        if (lowered(ending[0]) == 's') {
            if (const int more = countOf(ending.substr(1), "es"); more >= 0) {
                return SpelledNote{*letter, -1 - more};
            }
        }
        return std::nullopt;
    }
    const int flats = countOf(ending, "es");
    // A single flat on h is b; "hes" is no name.
    if (flats < 1 || (*letter == LetterH && flats == 1)) {
        return std::nullopt;
    }
    return SpelledNote{*letter, -flats};
}

std::optional<SpelledNote> parseEnglish(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<int> letter = letterOf(text[0], EnglishLetters);
    if (!letter) {
        return std::nullopt;
    }
    int sharps = 0;
    int flats = 0;
    std::string_view rest = text.substr(1);
    while (!rest.empty()) {
        // Only a small b is a flat here: "Bb" is read, "BB" is not.
        if (rest.starts_with("#") || rest.starts_with("b")) {
            (rest[0] == '#' ? sharps : flats) += 1;
            rest.remove_prefix(1);
        } else if (rest.starts_with("\u266F") || rest.starts_with("\u266D")) {
            (rest.starts_with("\u266F") ? sharps : flats) += 1;
            // Both signs take three bytes in UTF-8, so the sharp's length fits the flat too.
            rest.remove_prefix(std::string_view("\u266F").size());
        } else {
            return std::nullopt;
        }
    }
    // "C#b" is refused, not cancelled to C.
    if (sharps > 0 && flats > 0) {
        return std::nullopt;
    }
    return SpelledNote{*letter, sharps - flats};
}

} // namespace

std::string noteName(SpelledNote note, NoteLanguage language, NoteCase letterCase) {
    // The letter indexes the tables, so it is wrapped first: 7 becomes 0, -1 becomes 6.
    note.letter = ((note.letter % LetterCount) + LetterCount) % LetterCount;
    if (language == NoteLanguage::English) {
        std::string name(1, EnglishLetters[note.letter]);
        appendRepeated(name, note.accidental >= 0 ? "#" : "b",
                       note.accidental >= 0 ? note.accidental : -note.accidental);
        return name;
    }
    std::string name = germanName(note);
    if (letterCase == NoteCase::Capital) {
        // Relies on germanName starting with a small letter.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

std::optional<SpelledNote> parseNoteName(std::string_view text, NoteLanguage language) {
    return language == NoteLanguage::German ? parseGerman(text) : parseEnglish(text);
}

} // namespace klanglupe
