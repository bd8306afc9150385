#include "ui/practicewindow/practiceverdict.h"

#include "chord/chordbuilder.h"

#include <QStringList>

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

QString chordInWords(const ChordSelection& chord, const KeyTable& table) {
    static const std::array<QString, 4> inversionNames{
        QStringLiteral("Grundakkord"), QStringLiteral("1.Umkehrung"),
        QStringLiteral("2.Umkehrung"), QStringLiteral("3.Umkehrung")};
    QString name;
    if (chord.root < 1 || chord.root > 12) {
        name = QStringLiteral("kein Grundton");
    } else if (!chord.seventh) {
        const std::string_view root = keyText(table, KeyNameRow, chord.root);
        name = QString::fromUtf8(root.data(), static_cast<qsizetype>(root.size())) +
               (chord.minor ? QStringLiteral("-Moll") : QStringLiteral("-Dur"));
    } else {
        // The seventh chords by the name the main window writes under the inversion.
        ChordSelection rootPosition = chord;
        rootPosition.inversion = 0;
        const std::optional<ChordResult> built = buildChord(rootPosition, table);
        const QString nameText = built ? QString::fromStdString(built->nameText) : QString();
        name = nameText.section(QLatin1Char('\r'), -1);
    }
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

QString choiceProblemText(ChoiceProblem problem) {
    switch (problem) {
    case ChoiceProblem::None:
        return {};
    case ChoiceProblem::NoQualityChosen:
        return QStringLiteral("Bitte Dur, Moll oder beides wählen.");
    case ChoiceProblem::NoKindChosen:
        return QStringLiteral("Bitte Dreiklänge, 7 oder maj7 wählen.");
    case ChoiceProblem::NoInversionChosen:
        return QStringLiteral("Bitte mindestens eine Umkehrung wählen.");
    case ChoiceProblem::ThirdInversionOnly:
        return QStringLiteral("Die 3.Umkehrung gibt es nur bei Septakkorden: bitte 7 oder maj7 "
                              "oder eine weitere Umkehrung wählen.");
    case ChoiceProblem::RoundLengthNotOffered:
        return QStringLiteral("Bitte 5, 10 oder 20 Fragen wählen.");
    }
    return {};
}

} // namespace klanglupe
