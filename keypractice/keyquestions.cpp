// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/keyquestions.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace klanglupe {

namespace {

// Names the cards of the key practice and turns them back into keys and numbers, builds the chords
// they ask for, and adds up scores by key. A card's name is its only stored form, so keyCardName
// and parseKeyCard must stay exact inverses. Chords come from parsing step text in the key, then
// voicing it for cadences. Cadences and degrees are numbered from 0.
constexpr NoteLanguage German = NoteLanguage::German;
constexpr std::array<std::string_view, DegreeCount> Numerals{"I", "II", "III", "IV",
                                                             "V", "VI", "VII"};

} // namespace

std::string keyCardName(const KeyCard& card) {
    return keyName(card.key, German) + " " + std::to_string(card.number);
}

std::optional<KeyCard> parseKeyCard(std::string_view name, int numbers) {
    // The last blank separates the number, so a key name containing blanks would survive.
    const std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(blank + 1);
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Just one digit is accepted, so "Es-Dur 02" is refused and a card has a single spelling of
    // its number. This limits numbers to 0 to 9.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.size() != 1 ||
        number < 0 || number >= numbers) {
        return std::nullopt;
    }
    const KeyParse key = parseKey(name.substr(0, blank), German);
    // Naming the parsed key again must give the same text; otherwise another spelling parseKey
    // accepts would become a second card for the same key.
    if (!key.key || keyName(*key.key, German) != name.substr(0, blank)) {
        return std::nullopt;
    }
    return KeyCard{*key.key, number};
}

std::vector<std::string> keyCardNames(KeyFamily family, const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (const Key& key : everyKey()) {
        if ((family == KeyFamily::Major && key.mode != Mode::Major) ||
            (family == KeyFamily::Minor && key.mode != Mode::Minor)) {
            continue;
        }
        // Numbers are taken as given, without a range check; names run key by key, in the order of
        // everyKey().
        for (const int number : numbers) {
            names.push_back(keyCardName({key, number}));
        }
    }
    return names;
}

std::vector<CadenceChord> keyCadence(const Key& key, int cadence, Lage lage) {
    if (cadence < 0 || cadence >= CadenceCount) {
        return {};
    }
    return voiceCadence(
        parseSteps(TaughtCadences[static_cast<std::size_t>(cadence)], key, German).chords, lage);
}

Lage drawnLage(std::uint64_t seed, std::uint64_t question) {
    constexpr std::array Lagen{Lage::Terz, Lage::Quint, Lage::Oktav};
    // A fresh generator for each question makes the Lage depend on seed and question alone, so
    // asking again gives the same one, in whatever order questions are asked.
    SplitMix64 random(seed ^ (0xA5A5'0000'0000'0000u + question));
    return Lagen[static_cast<std::size_t>(random.below(Lagen.size()))];
}

std::string cadenceFunctions(const Key& key, int cadence) {
    std::string text;
    // Only the function names are read, so the Lage chosen here does not show in the text. A
    // cadence out of range gives an empty text.
    for (const CadenceChord& chord : keyCadence(key, cadence, Lage::Oktav)) {
        text += (text.empty() ? "" : "\u2013") + chord.chord.function;
    }
    return text;
}

std::string_view lageName(Lage lage) {
    return lage == Lage::Terz ? "Terzlage" : lage == Lage::Quint ? "Quintlage" : "Oktavlage";
}

KeyChord degreeChord(const Key& key, int degree) {
    const StepsParse steps = parseSteps(degreeNumeral(degree), key, German);
    return steps.chords.empty() ? KeyChord{} : steps.chords.front();
}

std::string_view degreeNumeral(int degree) {
    // Out-of-range degrees are held at the ends: -1 gives "I", 9 gives "VII".
    return Numerals[static_cast<std::size_t>(std::clamp(degree, 0, DegreeCount - 1))];
}

std::vector<KeyScore> scoresByKey(const KeyDeck& cadences, const KeyDeck& degrees) {
    std::vector<KeyScore> scores;
    // Every key gets its entry first, so keys without any answer appear in the result too.
    for (const Key& key : everyKey()) {
        scores.push_back({key});
    }
    const auto add = [&scores](const KeyDeck& deck, int numbers, auto counts) {
        for (const auto& [name, state] : deck.cards()) {
            const std::optional<KeyCard> card = parseKeyCard(name, numbers);
            const auto score =
                card ? std::find_if(scores.begin(), scores.end(),
                                    [&card](const KeyScore& each) { return each.key == card->key; })
                     : scores.end();
            // Deck names are checked less strictly than card names here, so an entry that names no
            // known key and number is passed over.
            if (score != scores.end()) {
                // counts returns a tuple of references, so these sums land in the score itself; a
                // tuple of values would lose them.
                auto [asked, right] = counts(*score);
                asked += state.asked;
                right += state.right;
            }
        }
    };
    // "Es-Dur 2" is a valid name in both decks, a cadence in one and a degree in the other, so
    // each deck is added with its own bound and counters.
    add(cadences, CadenceCount,
        [](KeyScore& score) { return std::tie(score.cadencesAsked, score.cadencesRight); });
    add(degrees, DegreeCount,
        [](KeyScore& score) { return std::tie(score.degreesAsked, score.degreesRight); });
    return scores;
}

} // namespace klanglupe
