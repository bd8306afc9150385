/*
 * Puts the outcome of a practice question, and the problems of a round's choice, into the German
 * text shown to the learner. An answer given by name is judged part by part and can be set beside
 * the question in words, while an answer given on keys is told by the tones that are too many,
 * missing or wrong in the bass. Both kinds of verdict collect their parts in a list and join them
 * at the end, so a part that was right leaves no trace. The functions keep no state and work from
 * their arguments alone.
 */
#include "ui/practicewindow/practiceverdict.h"

#include "chord/chordnames.h"
#include "practice/furtherkinds.h"
#include "practice/practicechord.h"
#include "practice/selectionkind.h"

#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>

namespace klanglupe {

// The parts are tested in a fixed order, so a wrong minor and a wrong kind of seventh give
// "Falsch: Moll, 7/maj7".
QString verdictText(const AnswerMistakes& mistakes) {
    if (mistakes.right()) {
        return QStringLiteral("Richtig!");
    }
    QStringList wrong;
    if (mistakes.root) {
        wrong << QStringLiteral("Grundton");
    }
    if (mistakes.minor) {
        wrong << QStringLiteral("Moll");
    }
    switch (mistakes.seventh) {
    case SeventhMistake::None:
        break;
    // A seventh left out and one added read the same; only a seventh of the wrong kind names both
    // kinds.
    case SeventhMistake::Missing:
    case SeventhMistake::Extra:
        wrong << QStringLiteral("Sept");
        break;
    case SeventhMistake::Kind:
        wrong << QStringLiteral("7/maj7");
        break;
    }
    if (mistakes.inversion) {
        wrong << QStringLiteral("Umkehrung");
    }
    return QStringLiteral("Falsch: ") + wrong.join(QStringLiteral(", "));
}

// A chord that practiceChordName can name is returned at once; an empty name leads to the wording
// in two halves, chord and inversion, each with its own text for what is lacking.
QString chordInWords(const ChordSelection& chord) {
    if (const std::string name = practiceChordName(chord); !name.empty()) {
        return QString::fromStdString(name);
    }
    // An answer that lacks its root or its inversion says which.
    ChordSelection rootPosition = chord;
    // Set on a copy, so that a lacking inversion does not keep the chord from being named, while
    // the inversion given is still there to be tested below.
    rootPosition.inversion = 0;
    const std::optional<DictionaryChord> named = practiceChord(rootPosition);
    // A further kind counts 0 tones and never reaches the table; no inversion then passes the
    // range test, and the text ends in "keine Umkehrung".
    const int tones =
        asksFurtherKind(chord)
            ? 0
            : ChordKinds[static_cast<std::size_t>(dictionaryKindOf(kindOf(chord)))].toneCount();
    const QString name = named ? QString::fromStdString(chordWords(*named, NoteLanguage::German))
                               : QStringLiteral("kein Grundton");
    // Inversions count from 0 and stay below the number of tones: with 3 tones, 0 to 2 are named,
    // and 3 or a negative value is not.
    const QString inversion =
        chord.inversion >= 0 && chord.inversion < tones
            ? QString::fromStdString(inversionName(chord.inversion, NoteLanguage::German))
            : QStringLiteral("keine Umkehrung");
    return name + QStringLiteral(", ") + inversion;
}

QString answerBesideQuestion(const ChordSelection& answer, const ChordSelection& question) {
    return QStringLiteral("Deine Antwort: ") + chordInWords(answer) +
           QStringLiteral(" – richtig: ") + chordInWords(question);
}

namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A tone by its role and its name as theory spells it on the question's root: "Quinte d".
QString toneText(const PracticeTone& tone) {
    return fromView(toneRoleName(tone.role, NoteLanguage::German)) + QLatin1Char(' ') +
           QString::fromStdString(tone.name);
}

// The missing tones and the one the bass asks for: "es fehlt: Quinte gis", "im Bass gehört die
// None d".
QStringList toneParts(const PlayedMistakes& mistakes, const ChordSelection& question) {
    const std::vector<PracticeTone> tones = practiceTones(question);
    const auto textOf = [&tones](ToneRole role) {
        for (const PracticeTone& tone : tones) {
            if (tone.role == role) {
                return toneText(tone);
            }
        }
        // Stands in for a role that the question's chord does not have.
        return QStringLiteral("?");
    };
    QStringList parts;
    if (!mistakes.missing.empty()) {
        QStringList names;
        for (const ToneRole tone : mistakes.missing) {
            names << textOf(tone);
        }
        parts << (mistakes.missing.size() == 1 ? QStringLiteral("es fehlt: ")
                                               : QStringLiteral("es fehlen: ")) +
                     names.join(QStringLiteral(", "));
    }
    // The first tone of the question is taken as its bass; the test for an empty list must come
    // before front().
    if (!mistakes.bassRight && !tones.empty()) {
        const PracticeTone& wanted = tones.front();
        parts << QStringLiteral("im Bass gehört ") +
                     (wanted.role == ToneRole::Root ? QStringLiteral("der ")
                                                    : QStringLiteral("die ")) +
                     toneText(wanted);
    }
    return parts;
}

// A wrong key as the learner played it: a key of the picture (the second octave primed), or a
// MIDI note by its name; spelled beside the question's chord.
QString keyName(int key, PlayedOn playedOn, const ChordSelection& question) {
    const bool onPicture = playedOn == PlayedOn::Picture;
    // Keys of the picture count from 1, MIDI notes from 0, so each has its own lower bound.
    if (onPicture ? key < 1 || key > KeyTableLastColumn : key < 0) {
        return QStringLiteral("?");
    }
    // Key 1 of the picture becomes 0, which puts both ways of counting on the same pitch: key 13
    // becomes 12, a c like MIDI note 60.
    const QString name =
        QString::fromStdString(practiceKeyName(question, onPicture ? key - 1 : key));
    return name + (onPicture && key > 12 ? QStringLiteral("'") : QString());
}

} // namespace

QString playedVerdictText(const PlayedMistakes& mistakes, const ChordSelection& question,
                          PlayedOn playedOn) {
    if (mistakes.right()) {
        return QStringLiteral("Richtig!");
    }
    QStringList parts;
    if (!mistakes.wrong.empty()) {
        QStringList names;
        for (const int key : mistakes.wrong) {
            names << keyName(key, playedOn, question);
        }
        parts << QStringLiteral("zu viel: ") + names.join(QStringLiteral(", "));
    }
    // Appends each part on its own, and nothing when no tone is missing and the bass is right.
    parts << toneParts(mistakes, question);
    // Semicolons part the groups because commas already part the names within one.
    return QStringLiteral("Falsch – ") + parts.join(QStringLiteral("; "));
}

QString choiceProblemText(ChoiceProblem problem, PracticeMode mode) {
    switch (problem) {
    case ChoiceProblem::None:
        return {};
    case ChoiceProblem::NoQualityChosen:
        return QStringLiteral("Bitte Dur, Moll oder beides wählen.");
    case ChoiceProblem::NoKindChosen:
        // Only Spielen offers the further kinds, so only there are they named as a way out.
        return answeredOnKeys(mode)
                   ? QStringLiteral("Bitte Dreiklänge, 7, maj7 oder einen weiteren Akkord wählen.")
                   : QStringLiteral("Bitte Dreiklänge, 7 oder maj7 wählen.");
    case ChoiceProblem::NoInversionChosen:
        return QStringLiteral("Bitte mindestens eine Umkehrung wählen.");
    case ChoiceProblem::ThirdInversionOnly:
        return QStringLiteral("Die 3.Umkehrung gibt es nur bei Septakkorden: bitte 7 oder maj7 "
                              "oder eine weitere Umkehrung wählen.");
    case ChoiceProblem::InversionsNotInKinds:
        return QStringLiteral("Keiner der gewählten Akkorde hat eine der gewählten Umkehrungen: "
                              "bitte eine weitere Umkehrung wählen.");
    case ChoiceProblem::RoundLengthNotOffered:
        return QStringLiteral("Bitte 5, 10 oder 20 Fragen wählen.");
    }
    // Reached only by a value that no case names; without it the function would end with no return
    // value.
    return {};
}

} // namespace klanglupe
