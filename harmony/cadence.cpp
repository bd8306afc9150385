// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/cadence.h"

#include "notation/chordpitches.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace klanglupe {

namespace {

int pitchOf(const StaffPitch& pitch) {
    return midiNote(pitch);
}

// The pitch of the note nearest to the given one (the lower of two equally near).
int nearestPitch(SpelledNote note, int from) {
    const int up =
        ((pitchClass(note) - from) % SemitonesPerOctave + SemitonesPerOctave) % SemitonesPerOctave;
    return up <= SemitonesPerOctave / 2 - 1 ? from + up : from + up - SemitonesPerOctave;
}

// The pitch of the note highest below the given one.
int pitchBelow(SpelledNote note, int above) {
    const int down =
        ((above - pitchClass(note)) % SemitonesPerOctave + SemitonesPerOctave) % SemitonesPerOctave;
    return above - (down == 0 ? SemitonesPerOctave : down);
}

StaffPitch trebleNote(SpelledNote note, int pitch) {
    StaffPitch written = writtenPitch(note, pitch);
    written.staff = Staff::Treble;
    return written;
}

using Voices = std::array<StaffPitch, RightHandVoices>;

// The first chord in close position with the Lage's tone on top, in the octave from c'.
Voices firstVoicing(const std::array<SpelledNote, RightHandVoices>& tones, Lage lage) {
    // From the top down: the Lage's tone, then the chord's tones below it in turn.
    const int top = lage == Lage::Terz ? 1 : lage == Lage::Quint ? 2 : 0;
    Voices voices;
    const SpelledNote topNote = tones[static_cast<std::size_t>(top)];
    int pitch = midiNote(StaffPitch{topNote, FirstTopOctave, Staff::Treble});
    for (int voice = RightHandVoices - 1; voice >= 0; --voice) {
        const SpelledNote note =
            tones[static_cast<std::size_t>((top + voice + 1) % RightHandVoices)];
        if (voice < RightHandVoices - 1) {
            pitch = pitchBelow(note, pitch);
        }
        voices[static_cast<std::size_t>(voice)] = trebleNote(note, pitch);
    }
    return voices;
}

bool isParallel(int bassFrom, int bassTo, int voiceFrom, int voiceTo) {
    const int before =
        ((voiceFrom - bassFrom) % SemitonesPerOctave + SemitonesPerOctave) % SemitonesPerOctave;
    const int after =
        ((voiceTo - bassTo) % SemitonesPerOctave + SemitonesPerOctave) % SemitonesPerOctave;
    const bool perfect = before == 0 || before == 7;
    return perfect && before == after && bassFrom != bassTo && voiceFrom != voiceTo;
}

// The next chord's voicing: each voice on the chord tone that the permutation gives it, at the
// pitch nearest to where it was; the voice keeps its pitch where the tone is the same. The
// voicings that keep every common tone, stay in close position and cross no voices come first;
// among them those without parallel fifths or octaves to the bass, then the least movement, then
// the voices against the bass.
Voices nextVoicing(const Voices& from, int bassFrom, int bassTo,
                   const std::array<SpelledNote, RightHandVoices>& tones) {
    std::array<int, RightHandVoices> order{0, 1, 2};
    Voices best = from;
    constexpr int Worst = std::numeric_limits<int>::max();
    std::array<int, 4> bestScore{Worst, Worst, Worst, Worst};
    do {
        Voices voices;
        std::array<int, RightHandVoices> pitches{};
        int broken = 0; // common tones not kept, crossed voices, no close position
        int movement = 0;
        int parallels = 0;
        int withTheBass = 0;
        for (std::size_t v = 0; v < from.size(); ++v) {
            const SpelledNote note = tones[static_cast<std::size_t>(order[v])];
            const int was = pitchOf(from[v]);
            pitches[v] = nearestPitch(note, was);
            const bool common = std::any_of(tones.begin(), tones.end(), [&](SpelledNote tone) {
                return pitchClass(tone) == pitchClass(from[v].note);
            });
            broken += common && pitches[v] != was ? 1 : 0;
            movement += std::abs(pitches[v] - was);
            parallels += isParallel(bassFrom, bassTo, was, pitches[v]) ? 1 : 0;
            withTheBass += (pitches[v] - was) * (bassTo - bassFrom) > 0 ? 1 : 0;
            voices[v] = trebleNote(note, pitches[v]);
        }
        broken += pitches[0] < pitches[1] && pitches[1] < pitches[2] ? 0 : 1;
        broken += pitches[2] - pitches[0] < SemitonesPerOctave ? 0 : 1;
        const std::array<int, 4> score{broken, parallels, movement, withTheBass};
        if (score < bestScore) {
            bestScore = score;
            best = voices;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

constexpr std::array<std::string_view, DegreeCount> RomanNumerals{"i", "ii", "iii", "iv",
                                                                  "v", "vi", "vii"};

// The degree of a Roman numeral of either case, and whether a 7 follows; -1 for none.
std::pair<int, bool> romanStep(std::string_view token) {
    const bool seventh = !token.empty() && token.back() == '7';
    const std::string numeral = lowered(seventh ? token.substr(0, token.size() - 1) : token);
    for (std::size_t degree = 0; degree < RomanNumerals.size(); ++degree) {
        if (numeral == RomanNumerals[degree]) {
            return {static_cast<int>(degree), seventh};
        }
    }
    return {-1, false};
}

// The key's chord whose Funktion (or one of the two names "Dp/Tg" gives) is the token.
std::optional<KeyChord> functionStep(std::string_view token, const Key& key) {
    const std::array<ScaleForm, 3> forms{ScaleForm::Natural, ScaleForm::Harmonic,
                                         ScaleForm::Melodic};
    for (const bool sevenths : {false, true}) {
        for (const ScaleForm form : forms) {
            for (const KeyChord& chord : keyChords(key, form, sevenths)) {
                const std::string_view function = chord.function;
                const std::size_t slash = function.find('/');
                if (!function.empty() &&
                    (function == token || function.substr(0, slash) == token ||
                     (slash != std::string_view::npos && function.substr(slash + 1) == token))) {
                    return chord;
                }
            }
        }
        for (const BorrowedChord& borrowed : borrowedChords(key, sevenths)) {
            if (borrowed.germanName == token) {
                return borrowed.chord;
            }
        }
    }
    return std::nullopt;
}

std::optional<KeyChord> stepChord(std::string_view token, const Key& key) {
    if (std::optional<KeyChord> chord = functionStep(token, key)) {
        return chord;
    }
    const auto [degree, seventh] = romanStep(token);
    if (degree < 0) {
        return std::nullopt;
    }
    const bool leading = key.mode == Mode::Minor && (degree == 4 || degree == 6);
    const ScaleForm form = leading ? ScaleForm::Harmonic : ScaleForm::Natural;
    return keyChords(key, form, seventh)[static_cast<std::size_t>(degree)];
}

} // namespace

std::array<SpelledNote, RightHandVoices> rightHandTones(const KeyChord& chord) {
    const std::span<const SpelledNote> notes = chord.notes();
    if (notes.size() < 3) {
        return {};
    }
    return {notes[0], notes[1], notes[notes.size() == 4 ? 3 : 2]};
}

std::vector<CadenceChord> voiceCadence(std::span<const KeyChord> chords, Lage lage) {
    if (chords.empty() || chords.front().count != 3) {
        return {};
    }
    std::vector<CadenceChord> cadence;
    for (const KeyChord& chord : chords) {
        CadenceChord voiced{chord, StaffPitch{chord.root, BassOctave, Staff::Bass}, {}};
        const std::array<SpelledNote, RightHandVoices> tones = rightHandTones(chord);
        voiced.rightHand =
            cadence.empty() ? firstVoicing(tones, lage)
                            : nextVoicing(cadence.back().rightHand, midiNote(cadence.back().bass),
                                          midiNote(voiced.bass), tones);
        cadence.push_back(voiced);
    }
    return cadence;
}

StepsParse parseSteps(std::string_view text, const Key& key, NoteLanguage language) {
    std::string spaced(text);
    // The dash between steps as typed or as printed ("T–S–D–T").
    for (std::size_t at = spaced.find("\u2013"); at != std::string::npos;
         at = spaced.find("\u2013", at)) {
        spaced.replace(at, 3, " ");
    }
    StepsParse parse;
    std::size_t start = 0;
    while (start < spaced.size()) {
        const std::size_t end = std::min(spaced.find_first_of(" ,-\t", start), spaced.size());
        const std::string_view token = std::string_view(spaced).substr(start, end - start);
        start = end + 1;
        if (token.empty()) {
            continue;
        }
        const std::optional<KeyChord> chord = stepChord(token, key);
        if (!chord) {
            const bool english = language == NoteLanguage::English;
            return {{},
                    "'" + std::string(token) +
                        (english ? "' is no degree or function of "
                                 : "' ist keine Stufe und "
                                   "keine Funktion von ") +
                        keyName(key, language)};
        }
        parse.chords.push_back(*chord);
    }
    if (parse.chords.empty()) {
        return {{},
                language == NoteLanguage::English ? "no steps given" : "keine Schritte angegeben"};
    }
    return parse;
}

std::string_view defaultSteps(const Key& key) {
    return key.mode == Mode::Major ? "T S D T" : "t s D t";
}

std::optional<Lage> parseLage(std::string_view text) {
    std::string word = lowered(text);
    if (word.size() > 4 && word.ends_with("lage")) {
        word.resize(word.size() - 4);
    }
    if (word == "terz") {
        return Lage::Terz;
    }
    if (word == "quint") {
        return Lage::Quint;
    }
    if (word == "oktav") {
        return Lage::Oktav;
    }
    return std::nullopt;
}

} // namespace klanglupe
