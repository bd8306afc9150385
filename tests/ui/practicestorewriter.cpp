// SPDX-License-Identifier: GPL-3.0-or-later
// One instance of the tool storing practice results, for the tests of instances at once:
// practicestorewriter <settings folder> <name> <rounds> <answers> [right|wrong]
// Waits for a line on standard input, so that instances started together begin together, then
// stores <rounds> scores dated "<name> <i>" and <answers> answers to the c major card, each in an
// update of its own, as the practice window does at the end of a round. Each change holds its
// update open for a millisecond, as a slow disk or a busy machine would, so that the other
// instances' updates fall into it unless the updates keep each other out. Updates that found the
// lock held are written by the timer, as in the tool, before the instance ends.
// practicestorewriter hold <lock file>
// Holds the lock file as an instance writing does, says "held" and lets go at a line on input.

#include "practice/carddeck.h"
#include "practice/scorehistory.h"
#include "ui/options/toolsettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLockFile>
#include <QSettings>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    using namespace klanglupe;
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "hold") {
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        if (!lock.tryLock(0)) {
            return 1;
        }
        std::cout << "held" << std::endl;
        std::string done;
        std::getline(std::cin, done);
        return 0;
    }
    if (argc != 6) {
        std::cerr << "usage: practicestorewriter FOLDER NAME ROUNDS ANSWERS right|wrong\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    const std::string name = argv[2];
    const int rounds = std::atoi(argv[3]);
    const int answers = std::atoi(argv[4]);
    const bool right = std::string(argv[5]) == "right";

    std::string go;
    std::getline(std::cin, go);
    const auto slowly = [](std::string changed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return changed;
    };
    ToolSettings settings;
    for (int i = 0; i < rounds || i < answers; ++i) {
        if (i < rounds) {
            const std::vector<ScoreEntry> round = {
                {name + " " + std::to_string(i), PracticeChoice{}, i % 5, 5}};
            settings.updatePracticeHistory([=](const std::string& stored) {
                return slowly(addScoresToStoredHistory(stored, round));
            });
        }
        if (i < answers) {
            const std::vector<CardAnswer> answer = {{{1, false, false, false, 0}, right}};
            settings.updatePracticeCards([=](const std::string& stored) {
                return slowly(addAnswersToStoredDeck(stored, answer));
            });
        }
    }
    while (settings.changesWaiting()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}
