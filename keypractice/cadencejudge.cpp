// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/cadencejudge.h"

#include "notation/helmholtzname.h"

#include <algorithm>
#include <array>
#include <optional>

namespace klanglupe {

namespace {

// Judges one played chord of a cadence and words the result in German. The played keys are sorted
// first, because the lowest is taken as the bass and the rest as the right hand. Tones are
// compared by pitch class, so octaves do not matter for the chord itself, while the voicing and
// the held tones are compared by MIDI key. These findings fill the verdict's lists and flags
// independently of each other, and the text is built from them at the end.
constexpr NoteLanguage German = NoteLanguage::German;

int classOf(int midi) {
    // The second addition keeps the result in 0 to 11 for negative values too: -1 leaves -1 as the
    // remainder, then 11.
    return ((midi % SemitonesPerOctave) + SemitonesPerOctave) % SemitonesPerOctave;
}

std::vector<int> sortedKeys(std::span<const int> played) {
    std::vector<int> keys(played.begin(), played.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Compares spelling, not pitch, and counts in the chord's own tone order. A note the chord does
// not contain gives notes.size().
std::size_t toneIndex(const KeyChord& chord, SpelledNote note) {
    const std::span<const SpelledNote> notes = chord.notes();
    return static_cast<std::size_t>(std::find(notes.begin(), notes.end(), note) - notes.begin());
}

std::string names(const std::vector<SpelledNote>& notes) {
    std::string text;
    for (const SpelledNote note : notes) {
        text += (text.empty() ? "" : ", ") + noteName(note, German);
    }
    return text;
}

// The right hand as the learner played it: the keys above the lowest.
std::span<const int> rightHandOf(const std::vector<int>& keys) {
    // subspan(1) needs at least one key, hence the case for none; a single key is all bass and
    // gives an empty hand. The span points into keys, so the vector must outlive it.
    return keys.empty() ? std::span<const int>() : std::span<const int>(keys).subspan(1);
}

// The right hand is the asked voices, each the same whole number of octaves away.
bool sameVoicing(std::span<const int> played, const CadenceChord& asked) {
    if (played.size() != asked.rightHand.size()) {
        return false;
    }
    // Both hands run from low to high, so voices pair by index. Asked 57 60 65 and played 69 72 77
    // give a shift of 12, which passes; the inversion 60 65 69 gives 3 and fails.
    const int shift = played[0] - midiNote(asked.rightHand[0]);
    if (shift % SemitonesPerOctave != 0) {
        return false;
    }
    // The first voice alone proves nothing about the others: 57 60 64 against 57 60 65 starts with
    // shift 0 but ends with -1.
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (played[i] - midiNote(asked.rightHand[i]) != shift) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view toneRoleWithArticle(std::size_t index) {
    constexpr std::array<std::string_view, 4> Roles{"der Grundton", "die Terz", "die Quinte",
                                                    "die Septime"};
    // An index past the last role is held at the last one.
    return Roles[std::min(index, Roles.size() - 1)];
}

std::vector<int> cadenceChordNotes(const CadenceChord& chord) {
    std::vector<int> notes{midiNote(chord.bass)};
    for (const StaffPitch& pitch : chord.rightHand) {
        notes.push_back(midiNote(pitch));
    }
    return notes;
}

CadenceChordVerdict judgeCadenceChord(std::span<const CadenceChord> cadence, std::size_t step,
                                      std::span<const int> played,
                                      std::span<const int> playedBefore) {
    CadenceChordVerdict verdict;
    // The flags start out false, so both early returns give a verdict whose right() is false, with
    // the lists left empty.
    if (step >= cadence.size()) {
        verdict.text = "die Kadenz hat keinen Akkord mehr";
        return verdict;
    }
    const CadenceChord& asked = cadence[step];
    const std::vector<int> keys = sortedKeys(played);
    if (keys.empty()) {
        verdict.text = "nichts gespielt";
        return verdict;
    }
    // The chord: every tone the hands play (the root, and the right hand's three), no other.
    const std::span<const SpelledNote> tones = asked.chord.notes();
    // Tones are demanded from the voicing, not from the full chord: where the voicing leaves out a
    // chord tone, its absence is not reported as missing. Played all the same, it is not extra
    // either, since extra is measured against all of the chord's tones.
    std::vector<SpelledNote> wanted{asked.chord.root};
    for (const StaffPitch& pitch : asked.rightHand) {
        if (std::find(wanted.begin(), wanted.end(), pitch.note) == wanted.end()) {
            wanted.push_back(pitch.note);
        }
    }
    for (const int key : keys) {
        const bool chordTone = std::any_of(tones.begin(), tones.end(), [key](SpelledNote tone) {
            return pitchClass(tone) == classOf(key);
        });
        // The name depends on the pitch class alone, so a wrong tone played in two octaves is
        // listed once.
        const SpelledNote name = everydayKeyName(classOf(key));
        if (!chordTone &&
            std::find(verdict.extra.begin(), verdict.extra.end(), name) == verdict.extra.end()) {
            verdict.extra.push_back(name);
        }
    }
    for (const SpelledNote tone : wanted) {
        if (std::none_of(keys.begin(), keys.end(),
                         [tone](int key) { return classOf(key) == pitchClass(tone); })) {
            verdict.missing.push_back(tone);
        }
    }
    verdict.chordRight = verdict.extra.empty() && verdict.missing.empty();
    // Judged apart from the chord: all the right tones over the wrong lowest key leave chordRight
    // true and fail only here.
    verdict.bassRight = classOf(keys.front()) == pitchClass(asked.chord.root);
    verdict.voicingRight = sameVoicing(rightHandOf(keys), asked);

    // The tones shared with the chord before stay in their voice: where the learner played such
    // a tone before, the same key again.
    if (step > 0) {
        const CadenceChord& before = cadence[step - 1];
        const std::vector<int> keysBefore = sortedKeys(playedBefore);
        const std::span<const int> handBefore = rightHandOf(keysBefore);
        for (const StaffPitch& pitch : asked.rightHand) {
            // Common tones are found in the cadence as written, at the same MIDI pitch in both
            // right hands. The same tone an octave apart does not count as staying.
            const bool stays = std::any_of(before.rightHand.begin(), before.rightHand.end(),
                                           [&pitch](const StaffPitch& earlier) {
                                               return midiNote(earlier) == midiNote(pitch);
                                           });
            if (!stays) {
                continue;
            }
            // The learner may play in another octave than asked, so the tone is looked up by pitch
            // class in the earlier right hand. If 64 was asked and 76 played, 76 is the key that
            // must sound again now. A tone not played then puts no demand on this chord.
            const auto playedThen =
                std::find_if(handBefore.begin(), handBefore.end(),
                             [&](int key) { return classOf(key) == pitchClass(pitch.note); });
            if (playedThen != handBefore.end() &&
                std::find(keys.begin(), keys.end(), *playedThen) == keys.end()) {
                verdict.movedCommonTones.push_back(
                    std::string(toneRoleWithArticle(toneIndex(before.chord, pitch.note))) + " " +
                    noteName(pitch.note, German));
            }
        }
    }

    std::vector<std::string> faults;
    if (!verdict.extra.empty()) {
        faults.push_back("zu viel: " + names(verdict.extra));
    }
    if (!verdict.missing.empty()) {
        faults.push_back("es fehlt: " + names(verdict.missing));
    }
    if (!verdict.bassRight) {
        faults.push_back("in den Bass gehört der Grundton " + noteName(asked.chord.root, German));
    }
    if (!verdict.voicingRight) {
        faults.push_back("rechte Hand eng: " + helmholtzNames(asked.rightHand, German));
    }
    for (const std::string& moved : verdict.movedCommonTones) {
        faults.push_back(moved + " bleibt liegen");
    }
    // Each condition of CadenceChordVerdict::right() has its clause above, so no faults means
    // right() is true. A new condition needs a clause too, or the text would say "richtig" for a
    // wrong answer.
    if (faults.empty()) {
        verdict.text = "richtig";
    }
    for (const std::string& fault : faults) {
        verdict.text += (verdict.text.empty() ? "" : "; ") + fault;
    }
    return verdict;
}

} // namespace klanglupe
