// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/keylines.h"

#include "harmony/cadence.h"
#include "harmony/key.h"
#include "harmony/keychords.h"
#include "notation/musicxmlwriter.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace klanglupe {

namespace {

// An en dash fills the Funktion's place on a chord's line when the chord has none, so that the
// Stufe and the chord symbol never stand side by side with the gap unmarked.
constexpr std::string_view NoFunction = "\u2013";

std::string listed(std::span<const SpelledNote> notes, NoteLanguage language) {
    std::string list;
    for (const SpelledNote note : notes) {
        list += (list.empty() ? "" : ", ") + noteName(note, language);
    }
    return list;
}

// KeyChord leaves function empty for a chord like the III of harmonic minor; lines and titles that
// show a Funktion come through here to get the dash instead.
std::string functionText(const KeyChord& chord) {
    return chord.function.empty() ? std::string(NoFunction) : chord.function;
}

// Gives a whole line with its newline, since keyLines inserts it between two others. Es-Dur has
// fifths -3 and gives "Vorzeichen: b, es, as (3 ♭)". A key without accidentals returns early, so
// the sign test at the end has only sharps and flats to tell apart.
std::string signatureLine(const Key& key, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    const KeySignature signature = signatureOf(key);
    std::string line = english ? "Key signature: " : "Vorzeichen: ";
    if (signature.accidentals.empty()) {
        return line + (english ? "none\n" : "keine\n");
    }
    return line + listed(signature.accidentals, language) + " (" +
           std::to_string(signature.accidentals.size()) +
           (signature.fifths > 0 ? " \u266F" : " \u266D") + ")\n";
}

// The heading must stay the first line and end in a newline: keyLines looks for that newline to
// place the signature. Only minor names its form, since a major key has just one scale. The seven
// lines of the degrees follow, each with its own newline.
std::string formBlock(const Key& key, ScaleForm form, bool sevenths, NoteLanguage language) {
    const Scale scale = scaleOf(key, form);
    std::string text = keyName(key, language);
    if (key.mode == Mode::Minor) {
        text += " (" + std::string(formName(form, language)) + ")";
    }
    text += ": " + listed(scale, language) + "\n";
    for (const KeyChord& chord : keyChords(key, form, sevenths)) {
        text += stufeName(chord, language) + " " + functionText(chord) + " " +
                keyChordSymbol(chord, language) + ": " + listed(chord.notes(), language) + "\n";
    }
    return text;
}

// A problem gets its newline here, so callers can hand it on as a finished line of output. When
// the key was understood, problem is left as parseKey gave it.
KeyParse keyOf(std::string_view text, NoteLanguage language) {
    KeyParse parse = parseKey(text, language);
    if (!parse.key) {
        parse.problem += "\n";
    }
    return parse;
}

// A cadence voice-led as the command line asks for it; no key and the line that says why when
// the key, the Lage or a step is not understood.
struct VoicedCadence {
    // Callers test this alone to tell success from failure. It stays empty even when the key
    // itself was read but the Lage or a step was not.
    std::optional<Key> key;
    // Empty on failure and never empty on success, because an empty result of voiceCadence is
    // turned into a problem.
    std::vector<CadenceChord> chords;
    // Ends in a newline when set, and is empty on success.
    std::string problem;
};

// Checks the key, the Lage, the steps and the first chord in this order and reports only the first
// that fails. The key comes first because both the default steps and the reading of the steps
// depend on it.
VoicedCadence voicedCadence(std::string_view keyText, std::optional<std::string_view> steps,
                            std::optional<std::string_view> lageText, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    const KeyParse parse = keyOf(keyText, language);
    if (!parse.key) {
        return {std::nullopt, {}, parse.problem};
    }
    // A Lage not given becomes Oktav, so lage can be empty only when a text was given and not
    // understood. The message below relies on this when it dereferences lageText.
    const std::optional<Lage> lage = lageText ? parseLage(*lageText) : Lage::Oktav;
    if (!lage) {
        return {std::nullopt,
                {},
                "'" + std::string(*lageText) +
                    (english ? "' is no Lage (terz, quint or oktav)\n"
                             : "' ist keine Lage (terz, quint oder oktav)\n")};
    }
    // The argument of value_or is evaluated even when steps were given, so the key must have been
    // checked before this point.
    const StepsParse chords =
        parseSteps(steps.value_or(defaultSteps(*parse.key)), *parse.key, language);
    // Failure shows in the problem text here, not in an empty optional as with the key and the
    // Lage.
    if (!chords.problem.empty()) {
        return {std::nullopt, {}, chords.problem + "\n"};
    }
    std::vector<CadenceChord> cadence = voiceCadence(chords.chords, *lage);
    // An empty cadence means that the first step has no top note to set the Lage by, so it is
    // reported as a problem of that step.
    if (cadence.empty()) {
        return {std::nullopt,
                {},
                english ? "the first step must be a triad, whose Lage is its top note\n"
                        : "der erste Schritt muss ein Dreiklang sein, dessen Lage sein "
                          "oberster Ton ist\n"};
    }
    return {parse.key, std::move(cadence), {}};
}

} // namespace

ChordLines keyLines(std::string_view keyText, bool sevenths, NoteLanguage language) {
    const KeyParse parse = keyOf(keyText, language);
    if (!parse.key) {
        return {false, parse.problem};
    }
    const Key& key = *parse.key;
    std::string text;
    constexpr std::array MinorForms{ScaleForm::Natural, ScaleForm::Harmonic, ScaleForm::Melodic};
    // Major uses only the first entry, Natural, and gets one block; minor gets all three, so
    // Natural must stay first in the array.
    const std::size_t formCount = key.mode == Mode::Major ? 1 : MinorForms.size();
    for (std::size_t i = 0; i < formCount; ++i) {
        std::string block = formBlock(key, MinorForms[i], sevenths, language);
        if (i == 0) {
            // The signature belongs to the key and not to a form, so it is written once, under the
            // first heading.
            const std::size_t headingEnd = block.find('\n') + 1;
            block.insert(headingEnd, signatureLine(key, language));
        }
        // Each block already ends in a newline, so one more makes the blank line between two
        // forms.
        text += (i == 0 ? "" : "\n") + block;
    }
    text +=
        language == NoteLanguage::English ? "\nSecondary dominants:\n" : "\nZwischendominanten:\n";
    // These are built from the natural form's triads whatever the form, so they are listed once
    // after all blocks.
    for (const BorrowedChord& borrowed : borrowedChords(key, sevenths)) {
        text += (language == NoteLanguage::English ? borrowed.englishName : borrowed.germanName) +
                " " + keyChordSymbol(borrowed.chord, language) + ": " +
                listed(borrowed.chord.notes(), language) + "\n";
    }
    return {true, text};
}

ChordLines cadenceLines(std::string_view keyText, std::optional<std::string_view> steps,
                        std::optional<std::string_view> lageText, NoteLanguage language) {
    const VoicedCadence voiced = voicedCadence(keyText, steps, lageText, language);
    if (!voiced.key) {
        return {false, voiced.problem};
    }
    std::string text;
    for (const CadenceChord& chord : voiced.chords) {
        text += cadenceChordLine(chord, language) + "\n";
    }
    return {true, text};
}

// Has no newline at its end; cadenceLines adds it.
std::string cadenceChordLine(const CadenceChord& chord, NoteLanguage language) {
    std::string rightHand;
    for (const StaffPitch& pitch : chord.rightHand) {
        rightHand += (rightHand.empty() ? "" : " ") + helmholtzName(pitch, language);
    }
    return functionText(chord.chord) + " " + keyChordSymbol(chord.chord, language) + ": " +
           helmholtzName(chord.bass, language) + " | " + rightHand;
}

// The bass must come first, ahead of the right hand's voices in their own order.
std::vector<StaffPitch> cadenceMeasure(const CadenceChord& chord) {
    std::vector<StaffPitch> measure{chord.bass};
    measure.insert(measure.end(), chord.rightHand.begin(), chord.rightHand.end());
    return measure;
}

ChordLines cadenceMusicXml(std::string_view keyText, std::optional<std::string_view> steps,
                           std::optional<std::string_view> lageText, NoteLanguage language) {
    const VoicedCadence voiced = voicedCadence(keyText, steps, lageText, language);
    if (!voiced.key) {
        return {false, voiced.problem};
    }
    Score score;
    const Key& key = *voiced.key;
    // The count keeps its sign, flats below zero: c-Moll gives -3 and true, Es-Dur -3 and false.
    score.key = ScoreKey{signatureOf(key).fifths, key.mode == Mode::Minor};
    std::string functions;
    for (const CadenceChord& chord : voiced.chords) {
        // The title is gathered in the same pass as the measures, so its Funktionen follow the
        // order of the chords, with a dash for a chord that has none.
        functions += (functions.empty() ? "" : " ") + functionText(chord.chord);
        score.measures.push_back(cadenceMeasure(chord));
    }
    score.title = (language == NoteLanguage::English ? "Cadence " : "Kadenz ") + functions +
                  " in " + keyName(key, language);
    return {true, musicXmlOfScore(score)};
}

} // namespace klanglupe
