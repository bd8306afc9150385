// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/verdicttext.h"

#include "chord/chordnames.h"
#include "practice/furtherkinds.h"
#include "practice/practicechord.h"
#include "practice/selectionkind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe {

namespace {

// Puts a learner's mistakes into the German sentences shown to them. Both verdicts follow one
// pattern: a right answer returns early, otherwise the mistakes are gathered as separate phrases
// and strung together, with separators only between them. For played keys, the names of keys and
// tones are worked out from the question's chord, which decides their spelling. A chord can be put
// in words even when an answer lacks its root or inversion, and the comparison of answer and
// question uses that wording for both sides.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : std::string(separator)) + part;
    }
    return text;
}

// A tone by its role and its name as theory spells it on the question's root: "Quinte d".
std::string toneText(const PracticeTone& tone) {
    return std::string(toneRoleName(tone.role, NoteLanguage::German)) + " " + tone.name;
}

// The missing tones and the one the bass asks for: "es fehlt: Quinte gis", "in den Bass gehört die
// None d".
void addToneParts(std::vector<std::string>& parts, const PlayedMistakes& mistakes,
                  const ChordSelection& question) {
    const std::vector<PracticeTone> tones = practiceTones(question);
    // Looks a role up among the question's own tones; a role the chord does not have is named "?"
    // so that the sentence still comes out whole.
    const auto textOf = [&tones](ToneRole role) {
        for (const PracticeTone& tone : tones) {
            if (tone.role == role) {
                return toneText(tone);
            }
        }
        return std::string("?");
    };
    if (!mistakes.missing.empty()) {
        std::vector<std::string> names;
        for (const ToneRole tone : mistakes.missing) {
            names.push_back(textOf(tone));
        }
        parts.push_back((mistakes.missing.size() == 1 ? "es fehlt: " : "es fehlen: ") +
                        joined(names, ", "));
    }
    // The first of the question's tones is the one wanted in the bass. An empty list has to be
    // ruled out before front(), which is undefined there. Only the root takes "der" (der
    // Grundton); the other roles take "die".
    if (!mistakes.bassRight && !tones.empty()) {
        const PracticeTone& wanted = tones.front();
        parts.push_back(std::string("in den Bass gehört ") +
                        (wanted.role == ToneRole::Root ? "der " : "die ") + toneText(wanted));
    }
}

// A wrong key as the learner played it: a key of the picture (the second octave primed), or a
// MIDI note by its name; spelled beside the question's chord.
std::string keyName(int key, PlayedOn playedOn, const ChordSelection& question) {
    const bool onPicture = playedOn == PlayedOn::Picture;
    // The range depends on where the key was played: 1 to KeyTableLastColumn on the picture, and
    // from 0 up for a MIDI note.
    if (onPicture ? key < 1 || key > KeyTableLastColumn : key < 0) {
        return "?";
    }
    // Picture keys are shifted to count from 0, so that key 1, like a MIDI note divisible by 12,
    // is a c. Key 13 is passed on as 12 and gets the prime; key 12 does not.
    return practiceKeyName(question, onPicture ? key - 1 : key) +
           (onPicture && key > 12 ? "'" : "");
}

} // namespace

std::string verdictText(const AnswerMistakes& mistakes) {
    if (mistakes.right()) {
        return "Richtig!";
    }
    std::vector<std::string> wrong;
    if (mistakes.root) {
        wrong.emplace_back("Grundton");
    }
    if (mistakes.minor) {
        wrong.emplace_back("Moll");
    }
    switch (mistakes.seventh) {
    case SeventhMistake::None:
        break;
    // A seventh left out and one added by mistake read the same to the learner.
    case SeventhMistake::Missing:
    case SeventhMistake::Extra:
        wrong.emplace_back("Sept");
        break;
    case SeventhMistake::Kind:
        wrong.emplace_back("7/maj7");
        break;
    }
    if (mistakes.inversion) {
        wrong.emplace_back("Umkehrung");
    }
    return "Falsch: " + joined(wrong, ", ");
}

std::string chordInWords(const ChordSelection& chord) {
    // A name that is not empty is the whole text, inversion included; what follows handles only
    // chords that have none.
    if (std::string name = practiceChordName(chord); !name.empty()) {
        return name;
    }
    // An answer that lacks its root or its inversion says which.
    ChordSelection rootPosition = chord;
    // With the inversion set to 0 in the copy, a failed lookup is put down to the root alone. The
    // inversion is judged further down, from the chord as given.
    rootPosition.inversion = 0;
    const std::optional<DictionaryChord> named = practiceChord(rootPosition);
    // kindOf knows only the kinds of SelectionKind, so a further kind is sorted out first; its
    // count of 0 lets no inversion through below. Otherwise the tone count bounds the inversions:
    // with three tones, 0 to 2 are named, while 3 or -1 gives "keine Umkehrung".
    const int tones =
        asksFurtherKind(chord)
            ? 0
            : ChordKinds[static_cast<std::size_t>(dictionaryKindOf(kindOf(chord)))].toneCount();
    const std::string name =
        named ? chordWords(*named, NoteLanguage::German) : std::string("kein Grundton");
    const std::string inversion = chord.inversion >= 0 && chord.inversion < tones
                                      ? inversionName(chord.inversion, NoteLanguage::German)
                                      : std::string("keine Umkehrung");
    return name + ", " + inversion;
}

// An answer with neither root nor inversion still gets its words: "Deine Antwort: kein Grundton,
// keine Umkehrung – richtig: G-Dur, Grundakkord".
std::string answerBesideQuestion(const ChordSelection& answer, const ChordSelection& question) {
    return "Deine Antwort: " + chordInWords(answer) + " – richtig: " + chordInWords(question);
}

std::string playedVerdictText(const PlayedMistakes& mistakes, const ChordSelection& question,
                              PlayedOn playedOn) {
    if (mistakes.right()) {
        return "Richtig!";
    }
    std::vector<std::string> parts;
    if (!mistakes.wrong.empty()) {
        std::vector<std::string> names;
        for (const int key : mistakes.wrong) {
            names.push_back(keyName(key, playedOn, question));
        }
        parts.push_back("zu viel: " + joined(names, ", "));
    }
    addToneParts(parts, mistakes, question);
    // Semicolons part the phrases because commas already part the names within one, as in "zu
    // viel: c, e; es fehlt: Quinte d".
    return "Falsch – " + joined(parts, "; ");
}

std::string choiceProblemText(ChoiceProblem problem, PracticeMode mode) {
    switch (problem) {
    case ChoiceProblem::None:
        return {};
    case ChoiceProblem::NoQualityChosen:
        return "Bitte Dur, Moll oder beides wählen.";
    case ChoiceProblem::NoKindChosen:
        // Only Spielen offers the further kinds, so only there are they named as a way out.
        return answeredOnKeys(mode) ? "Bitte Dreiklänge, 7, maj7 oder einen weiteren Akkord wählen."
                                    : "Bitte Dreiklänge, 7 oder maj7 wählen.";
    case ChoiceProblem::NoInversionChosen:
        return "Bitte mindestens eine Umkehrung wählen.";
    case ChoiceProblem::ThirdInversionOnly:
        return "Die 3.Umkehrung gibt es nur bei Septakkorden: bitte 7 oder maj7 "
               "oder eine weitere Umkehrung wählen.";
    case ChoiceProblem::InversionsNotInKinds:
        return "Keiner der gewählten Akkorde hat eine der gewählten Umkehrungen: "
               "bitte eine weitere Umkehrung wählen.";
    case ChoiceProblem::RoundLengthNotOffered:
        return "Bitte 5, 10 oder 20 Fragen wählen.";
    }
    // Reached only by a value that no case names; it reads like None, as no problem.
    return {};
}

} // namespace klanglupe
