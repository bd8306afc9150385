#include "ui/practicewindow/practiceverdict.h"

#include <QStringList>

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
