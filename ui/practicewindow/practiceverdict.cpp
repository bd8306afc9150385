/*
 * Turns the results of the checks into the German sentences the practice window shows. Nothing is
 * kept between calls: every function builds its text from its arguments alone. Chords answered by
 * name go through verdictText and answerBesideQuestion, keys that were played through
 * playedVerdictText. Wherever a chord or its tones are named, the dictionary's further kinds take
 * a path of their own, because their names come from the dictionary and not from the key table.
 */
#include "ui/practicewindow/practiceverdict.h"

#include "chord/chordbuilder.h"
#include "practice/furtherkinds.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>

namespace klanglupe {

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
    // A seventh left out and one too many share a word; only a seventh of the wrong kind is named
    // as such. At most one entry comes from here: a wrong quality together with the wrong kind of
    // seventh reads "Falsch: Moll, 7/maj7".
    switch (mistakes.seventh) {
    case SeventhMistake::None:
        break;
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

// The name comes from one of three sources: the dictionary's title, the key table for triads, or
// the chord builder for seventh chords. An unfinished answer is valid input too, so root and
// inversion are each checked for range before they are used as an index.
QString chordInWords(const ChordSelection& chord, const KeyTable& table) {
    static const std::array<QString, 4> inversionNames{
        QStringLiteral("Grundakkord"), QStringLiteral("1.Umkehrung"), QStringLiteral("2.Umkehrung"),
        QStringLiteral("3.Umkehrung")};
    if (asksFurtherKind(chord)) {
        // The dictionary's own title names the chord and the inversion.
        return QString::fromStdString(furtherChordTitle(chord));
    }
    QString name;
    // Tested before the triads, so that keyText is asked only for columns 1 to 12.
    if (chord.root < 1 || chord.root > 12) {
        name = QStringLiteral("kein Grundton");
    } else if (!chord.seventh) {
        const std::string_view root = keyText(table, KeyNameRow, chord.root);
        name = QString::fromUtf8(root.data(), static_cast<qsizetype>(root.size())) +
               (chord.minor ? QStringLiteral("-Moll") : QStringLiteral("-Dur"));
    } else {
        // The seventh chords by the name the main window writes under the inversion.
        ChordSelection rootPosition = chord;
        // Changed in a copy, so that the builder gives the name in root position. The chosen
        // inversion is added in words further down.
        rootPosition.inversion = 0;
        const std::optional<ChordResult> built = buildChord(rootPosition, table);
        const QString nameText = built ? QString::fromStdString(built->nameText) : QString();
        // Takes the part after the last carriage return: "Grundakkord\rG7" gives "G7". When the
        // builder rejects the chord the text is empty, and so is the name.
        name = nameText.section(QLatin1Char('\r'), -1);
    }
    // 2 gives "2.Umkehrung", while -1 gives "keine Umkehrung". The size is cast to int so that a
    // negative inversion is compared as a negative number.
    const QString inversion =
        chord.inversion >= 0 && chord.inversion < static_cast<int>(inversionNames.size())
            ? inversionNames[static_cast<std::size_t>(chord.inversion)]
            : QStringLiteral("keine Umkehrung");
    return name + QStringLiteral(", ") + inversion;
}

QString answerBesideQuestion(const ChordSelection& answer, const ChordSelection& question,
                             const KeyTable& table) {
    return QStringLiteral("Deine Antwort: ") + chordInWords(answer, table) +
           QStringLiteral(" – richtig: ") + chordInWords(question, table);
}

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives the noun without its article, which the callers put before it.
QString toneName(QuestionTone tone) {
    switch (tone) {
    case QuestionTone::Root:
        return QStringLiteral("Grundton");
    case QuestionTone::Third:
        return QStringLiteral("Terz");
    case QuestionTone::Fifth:
        return QStringLiteral("Quinte");
    case QuestionTone::Seventh:
        return QStringLiteral("Septime");
    case QuestionTone::Second:
        return QStringLiteral("Sekunde");
    case QuestionTone::Fourth:
        return QStringLiteral("Quarte");
    case QuestionTone::Sixth:
        return QStringLiteral("Sexte");
    case QuestionTone::Ninth:
        return QStringLiteral("None");
    }
    // Reached only by a value outside the enumeration. With no default in the switch, a compiler
    // can warn when a new tone has no name here.
    return {};
}

// The missing tones and the one the bass asks for, of a further kind by the names theory gives
// them on the dictionary's root: "es fehlt: gis", "im Bass gehört die None d".
QStringList furtherToneParts(const PlayedMistakes& mistakes, const ChordSelection& question) {
    const std::vector<FurtherTone> tones = furtherChordTones(question);
    // Finds the spelled name by the tone's role in the chord. A role the chord does not have gives
    // "?" in place of a name.
    const auto nameOf = [&tones](QuestionTone role) {
        for (const FurtherTone& tone : tones) {
            if (tone.role == role) {
                return QString::fromStdString(tone.name);
            }
        }
        return QStringLiteral("?");
    };
    QStringList parts;
    if (!mistakes.missing.empty()) {
        QStringList names;
        for (const QuestionTone tone : mistakes.missing) {
            names << nameOf(tone);
        }
        // The brackets hold the choice of words together; the names are joined on before the whole
        // is appended as one part. One missing tone takes "fehlt", several take "fehlen".
        parts << (mistakes.missing.size() == 1 ? QStringLiteral("es fehlt: ")
                                               : QStringLiteral("es fehlen: ")) +
                     names.join(QStringLiteral(", "));
    }
    // The tones are listed from the bass up, so the first one is the tone the bass asks for. An
    // empty list is ruled out before front() is called on it.
    if (!mistakes.bassRight && !tones.empty()) {
        const QuestionTone wanted = tones.front().role;
        parts << QStringLiteral("im Bass gehört ") +
                     (wanted == QuestionTone::Root ? QStringLiteral("der ")
                                                   : QStringLiteral("die ")) +
                     toneName(wanted) + QLatin1Char(' ') + nameOf(wanted);
    }
    return parts;
}

// The tone an inversion puts in the bass.
QuestionTone bassOf(int inversion) {
    constexpr std::array<QuestionTone, 4> bass{QuestionTone::Root, QuestionTone::Third,
                                               QuestionTone::Fifth, QuestionTone::Seventh};
    // The clamp keeps the index inside the array: -1 gives the root and 4 gives the seventh.
    return bass[static_cast<std::size_t>(std::clamp(inversion, 0, 3))];
}

QString keyName(int key, PlayedOn playedOn, const KeyTable& table) {
    if (playedOn == PlayedOn::MidiKeyboard) {
        // MIDI notes count from 0 with a c, the table's columns from 1: note 54 leaves 6 and is
        // read from column 7. The octave is dropped, so 54 and 66 have the same name. A negative
        // note would leave a negative remainder, hence the check.
        return key >= 0 ? fromView(keyText(table, NoteNameRow, key % 12 + 1)) : QStringLiteral("?");
    }
    if (key < 1 || key > KeyTableLastColumn) {
        return QStringLiteral("?");
    }
    // Keys 1 to 12 are the first octave. Key 13 is the first of the second and gets the prime
    // mark.
    return fromView(keyText(table, NoteNameRow, key)) +
           (key > 12 ? QStringLiteral("'") : QString());
}

} // namespace

// Keys too many come first, then missing tones, then the bass. Parts are set apart by semicolons
// and the names within a part by commas.
QString playedVerdictText(const PlayedMistakes& mistakes, const ChordSelection& question,
                          PlayedOn playedOn, const KeyTable& table) {
    if (mistakes.right()) {
        return QStringLiteral("Richtig!");
    }
    QStringList parts;
    if (!mistakes.wrong.empty()) {
        QStringList names;
        for (const int key : mistakes.wrong) {
            names << keyName(key, playedOn, table);
        }
        parts << QStringLiteral("zu viel: ") + names.join(QStringLiteral(", "));
    }
    // Branches only after the wrong keys, which are named the same way for every kind of chord.
    // What follows needs the dictionary's spelling for these kinds.
    if (asksFurtherKind(question)) {
        // Appends each string of the returned list as a part of its own, so the join below treats
        // them like the others.
        parts << furtherToneParts(mistakes, question);
        return QStringLiteral("Falsch – ") + parts.join(QStringLiteral("; "));
    }
    if (!mistakes.missing.empty()) {
        QStringList names;
        for (const QuestionTone tone : mistakes.missing) {
            names << toneName(tone);
        }
        parts << (mistakes.missing.size() == 1 ? QStringLiteral("es fehlt: ")
                                               : QStringLiteral("es fehlen: ")) +
                     names.join(QStringLiteral(", "));
    }
    if (!mistakes.bassRight) {
        // The ordinary chords have their bass worked out from the inversion: 1 asks for the third,
        // 2 for the fifth.
        const QuestionTone wanted = bassOf(question.inversion);
        parts << QStringLiteral("im Bass gehört ") +
                     (wanted == QuestionTone::Root ? QStringLiteral("der ")
                                                   : QStringLiteral("die ")) +
                     toneName(wanted);
    }
    return QStringLiteral("Falsch – ") + parts.join(QStringLiteral("; "));
}

// The mode changes only the text for a missing kind; the other problems read alike in every mode.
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
        // The lengths are written out in the text, so it has to change along with the lengths that
        // are offered.
        return QStringLiteral("Bitte 5, 10 oder 20 Fragen wählen.");
    }
    return {};
}

} // namespace klanglupe
